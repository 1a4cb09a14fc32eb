#include "platform/files/FileNameText.h"

#include <QStringDecoder>

QString FileNameText::Decode(QByteArrayView bytes) {
    // A leading U+FEFF is a character of the name, decoded as such.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool FileNameText::IsUtf8(QByteArrayView bytes) {
    return Decode(bytes).toUtf8() == bytes;
}
