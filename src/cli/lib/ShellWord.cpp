#include "cli/lib/ShellWord.h"

#include <cstdint>
#include <vector>

namespace {

// One character of the name: its bytes, and how the shell must see it.
struct Piece {
    enum class Kind { Plain, Special, Escaped };
    static constexpr char32_t kNoCharacter = 0xffffffff;
    Kind kind = Kind::Plain;
    qsizetype at = 0;
    qsizetype length = 1;
    // The code point; none for bytes that are not UTF-8.
    char32_t code = kNoCharacter;
};

// The length of the UTF-8 sequence at `at` and its code point, or 0 when the
// bytes there are no valid sequence (a stray continuation byte, a sequence
// cut short, an overlong form, a surrogate or a value beyond U+10FFFF).
qsizetype DecodeUtf8(const QByteArray &bytes, qsizetype at, char32_t &code) {
    const auto byte = [&](qsizetype i) { return std::uint8_t(bytes[at + i]); };
    const std::uint8_t lead = byte(0);
    qsizetype length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if ((lead & 0xe0) == 0xc0) {
        length = 2;
        code = lead & 0x1f;
        minimum = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        code = lead & 0x0f;
        minimum = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    if (code < minimum || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return 0;
    return length;
}

// Characters a terminal does not show as themselves: the C0 and C1 controls,
// DEL, the line and paragraph separators, the bidirectional controls, which
// reorder the text around them (the Arabic letter mark among them), and
// U+FEFF, which shows nothing: "\ufeffnotes.txt" would look like notes.txt.
bool IsUnprintable(char32_t code) {
    return code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == 0x2028 || code == 0x2029 ||
           code == 0x061c || code == 0x200e || code == 0x200f ||
           (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069) ||
           code == 0xfeff;
}

// ASCII the shell reads as itself anywhere in a word.
bool IsLiteralAscii(char32_t code) {
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
           (code >= '0' && code <= '9') || code == '%' || code == '+' || code == ',' ||
           code == '-' || code == '.' || code == '/' || code == ':' || code == '=' || code == '@' ||
           code == '_';
}

void AppendOctal(QByteArray &out, std::uint8_t byte) {
    out += '\\';
    out += char('0' + (byte >> 6));
    out += char('0' + ((byte >> 3) & 7));
    out += char('0' + (byte & 7));
}

QByteArray AnsiC(const QByteArray &name, const std::vector<Piece> &pieces) {
    QByteArray out("$'");
    for (const Piece &piece : pieces) {
        if (piece.kind != Piece::Kind::Escaped) {
            if (piece.code == '\\' || piece.code == '\'')
                out += '\\';
            out += name.mid(piece.at, piece.length);
            continue;
        }
        switch (piece.code) {
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\v':
            out += "\\v";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        case 0x1b:
            out += "\\E";
            break;
        default:
            // Octal per byte reads back the same whatever the locale.
            for (qsizetype i = 0; i < piece.length; ++i)
                AppendOctal(out, std::uint8_t(name[piece.at + i]));
        }
    }
    out += '\'';
    return out;
}

} // namespace

QByteArray ShellWord::Quote(const QByteArray &name) {
    if (name.isEmpty())
        return "''";
    std::vector<Piece> pieces;
    bool special = false;
    bool escaped = false;
    bool singleQuote = false;
    bool activeInDoubleQuotes = false;
    for (qsizetype at = 0; at < name.size();) {
        Piece piece;
        piece.at = at;
        char32_t code = 0;
        const qsizetype length = DecodeUtf8(name, at, code);
        if (length > 0)
            piece.code = code;
        if (length == 0 || IsUnprintable(code)) {
            piece.kind = Piece::Kind::Escaped;
            piece.length = length == 0 ? 1 : length;
            escaped = true;
        } else {
            piece.length = length;
            if (piece.code < 0x80 && !IsLiteralAscii(piece.code)) {
                piece.kind = Piece::Kind::Special;
                special = true;
                singleQuote = singleQuote || piece.code == '\'';
                activeInDoubleQuotes = activeInDoubleQuotes || piece.code == '"' ||
                                       piece.code == '$' || piece.code == '`' ||
                                       piece.code == '\\' || piece.code == '!';
            }
        }
        at += piece.length;
        pieces.push_back(piece);
    }
    if (escaped || (singleQuote && activeInDoubleQuotes))
        return AnsiC(name, pieces);
    if (!special)
        return name;
    if (!singleQuote)
        return '\'' + name + '\'';
    return '"' + name + '"';
}
