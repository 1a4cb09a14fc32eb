#include "platform/files/FileNameText.h"

#include <QStringDecoder>

QString FileNameText::Decode(QByteArrayView bytes) {
    // Only a leading U+FEFF needs the decoder that keeps it; fromUtf8 is
    // twice as fast for every other name, and gives the same text.
    if (!bytes.startsWith("\xef\xbb\xbf"))
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool FileNameText::IsUtf8(QByteArrayView bytes) {
    return Decode(bytes).toUtf8() == bytes;
}
