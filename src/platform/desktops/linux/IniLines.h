#pragma once

#include <QByteArray>
#include <QHash>
#include <functional>
#include <optional>
#include <vector>

// The text of an INI-style settings file as its lines, for changing a few
// values and leaving every other byte as it was (comments, order, spacing,
// groups and keys Hushtray knows nothing of).
//
// A group starts at a line whose first character after spaces and tabs is
// "[", and its header name is what lies between that "[" and the next "]".
// Programs write header names in their own escaping; the decoder given to
// the constructor turns a header name into the name it stands for, so that
// one group is found however it was spelt. A line "key=value" belongs to the
// group above it; key and value are taken without the spaces around them.
class IniLines {
public:
    using HeaderDecoder = std::function<QByteArray(const QByteArray &headerName)>;

    IniLines(const QByteArray &text, const HeaderDecoder &decoder);

    // The value text of key in the group of that name (the last one when
    // the key is there twice), or nothing when there is none.
    std::optional<QByteArray> Value(const QByteArray &group, const QByteArray &key) const;

    // Sets key to value in the group of that name: the key's lines there
    // are changed in place, else the key is added after the group's last
    // line that is not blank. A missing group is added at the end, with headerName between
    // its brackets, after an empty line.
    void SetValue(const QByteArray &group, const QByteArray &headerName, const QByteArray &key,
                  const QByteArray &value);

    // The whole text with the changes made.
    QByteArray Text() const;

private:
    struct Line {
        QByteArray text; // without its line end
        QByteArray end;  // "\n", "\r\n" or "" for a last line without one
        bool isHeader = false;
        QByteArray group; // decoded name, for header lines
    };
    // A line of text ending in "\n", no header.
    static Line PlainLine(const QByteArray &text);
    // The index of each header line of the group name.
    std::vector<std::size_t> HeadersOf(const QByteArray &group) const;
    // The key of a "key=value" line, else nothing.
    static std::optional<QByteArray> KeyOf(const QByteArray &line);

    std::vector<Line> mLines;
    // Header lines by group name, in order.
    QHash<QByteArray, std::vector<std::size_t>> mHeaders;
};
