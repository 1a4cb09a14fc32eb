/*
 * Builds the text of one SVG tag. Attr() appends name and value pairs in call order, with numbers
 * shortened by SvgPath::number, Empty() or Open() writes them on one indented line, and Close()
 * gives the matching end tag.
 */
#include "SvgElement.h"

#include "SvgPath.h"

SvgElement &SvgElement::Attr(const QByteArray &name, const QByteArray &value) {
    // A repeated name is appended again, not replaced.
    mAttributes.emplace_back(name, value);
    return *this;
}

SvgElement &SvgElement::Attr(const QByteArray &name, double value) {
    return Attr(name, SvgPath::number(value));
}

QByteArray SvgElement::Tag(int indent, bool empty) const {
    QByteArray out(indent, ' ');
    out += '<' + mName;
    for (const auto &[name, value] : mAttributes) {
        out += ' ' + name + '=';
        out += '"' + value + '"';
    }
    out += empty ? "/>\n" : ">\n";
    return out;
}

QByteArray SvgElement::Empty(int indent) const {
    return Tag(indent, true);
}

QByteArray SvgElement::Open(int indent) const {
    return Tag(indent, false);
}

QByteArray SvgElement::Close(const QByteArray &name, int indent) {
    return QByteArray(indent, ' ') + "</" + name + ">\n";
}
