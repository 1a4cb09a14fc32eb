#include "tray/TrayIcon.h"

#include "resources/EmbeddedPictures.h"
#include "resources/PictureDecoder.h"
#include "resources/PictureForms.h"
#include "tray/StatusItem.h"

#include <QPixmap>

QIcon TrayIcon::ByName() {
    QIcon themed = QIcon::fromTheme(QLatin1String(kThemeName));
    // The theme falls back on shorter names ("hushtray", the program's own
    // icon) where it has no hushtray-status: that is not the eye.
    if (themed.isNull() || themed.name() != QLatin1String(kThemeName))
        return BuiltIn();
    return themed;
}

QIcon TrayIcon::BuiltIn() {
    QIcon icon = StatusItem::ImageWithMask(
        PictureDecoder::Decode(QString::fromLatin1(EmbeddedPictures::StatusEyePicture)),
        PictureDecoder::Decode(QString::fromLatin1(EmbeddedPictures::StatusEyeMask)));
    // Each larger form as a picture of its own size: the icon picks the one
    // that fits the tray's size and density, never enlarging a small one.
    for (QImage form : PictureForms::All(QStringLiteral("StatusEye"))) {
        if (PictureForms::SameScale(form.devicePixelRatio(), 1.0))
            continue;
        form.setDevicePixelRatio(1.0);
        icon.addPixmap(QPixmap::fromImage(form));
    }
    return icon;
}
