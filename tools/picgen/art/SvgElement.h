#pragma once

#include <QByteArray>
#include <utility>
#include <vector>

// One element of an SVG file, its attributes in the order they are given:
//   SvgElement("circle").Attr("cx", 8.1).Attr("fill", "#000000").Empty(4)
// gives `    <circle cx="8.1" fill="#000000"/>` and a line break.
class SvgElement {
public:
    explicit SvgElement(QByteArray name) : mName(std::move(name)) {}

    SvgElement &Attr(const QByteArray &name, const QByteArray &value);
    SvgElement &Attr(const QByteArray &name, double value);

    // The element without content, or its opening tag, on a line of its own
    // after indent spaces.
    QByteArray Empty(int indent) const;
    QByteArray Open(int indent) const;
    // The closing tag of an element of that name.
    static QByteArray Close(const QByteArray &name, int indent);

private:
    QByteArray Tag(int indent, bool empty) const;

    QByteArray mName;
    std::vector<std::pair<QByteArray, QByteArray>> mAttributes;
};
