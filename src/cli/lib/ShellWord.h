#pragma once

#include <QByteArray>

// A file name written as one word that bash reads back as exactly that name,
// so that a name printed by hushctl can be pasted onto a command line:
//  - as it is when every character is one the shell takes literally
//    (letters, digits, "%+,-./:=@_" and any other printable character that
//    is not ASCII);
//  - in single quotes when it holds spaces or characters the shell would
//    act on ('My File.txt'), in double quotes when it holds a single quote
//    but nothing that double quotes leave active ("it's");
//  - in bash's $'...' quoting when it holds a control character, a character
//    that would turn the text around on a terminal (the bidirectional
//    controls), U+FEFF (which shows nothing) or bytes that are not UTF-8:
//    $'line\nbreak', $'bad\377name'.
//    Backslash and single quote are escaped there; other escapes are C's
//    (\a \b \t \n \v \f \r, \E for ESC) or three octal digits per byte.
// The word never holds a control character itself, so a name always takes
// one line.
class ShellWord {
public:
    static QByteArray Quote(const QByteArray &name);
};
