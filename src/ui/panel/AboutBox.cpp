/*
 * Builds a single non-modal About dialog, remembered in a function-local QPointer that turns null
 * once the dialog, deleted on close, is destroyed. ShowOrRaise makes a dialog only while that
 * pointer is null, places it beside the window it was opened from, then shows, raises and
 * activates it. Current reads the same pointer. The constructor lays out the icon, name, version,
 * credits and rights labels in a fixed-size column, and Credits and VersionText read back two of
 * those labels.
 */
#include "ui/panel/AboutBox.h"

#include "platform/windowing/WindowPlacement.h"
#include "resources/EmbeddedPictures.h"
#include "resources/PictureDecoder.h"
#include "resources/PictureForms.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// ShowOrRaise and Current share this one pointer; because QPointer clears itself when the dialog
// is destroyed, a closed box is built anew on the next request.
QPointer<AboutBox> &openBox() {
    static QPointer<AboutBox> box;
    return box;
}
} // namespace

AboutBox *AboutBox::Current() {
    return openBox().data();
}

AboutBox::AboutBox(QWidget *parent) : QDialog(parent) {
    setWindowTitle(tr("About %1").arg(QLatin1String(kApplicationName)));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // The panel floats above other windows; the About box must not open
    // behind it.
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    // The icon is decoded each time the panel is built; it keeps its own
    // alpha. On a high-density screen it is the form drawn for its scale.
    const qreal scale = devicePixelRatioF();
    const QImage picture =
        PictureForms::SameScale(scale, 1.0)
            ? PictureDecoder::Decode(QString::fromLatin1(EmbeddedPictures::AboutIconPicture))
            : PictureForms::Exact(QStringLiteral("AboutIconPicture"), scale);
    icon->setPixmap(QPixmap::fromImage(picture));
    // The label stays 128 by 128 whatever the picture's size; centred alignment puts a smaller
    // picture in the middle.
    icon->setFixedSize(128, 128);
    icon->setAlignment(Qt::AlignCenter);

    auto *name = new QLabel(QLatin1String(kApplicationName), this);
    name->setObjectName(QStringLiteral("name"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    name->setFont(bold);
    name->setAlignment(Qt::AlignCenter);

    mVersion = new QLabel(tr("Version %1").arg(QLatin1String(kVersion)), this);
    mVersion->setObjectName(QStringLiteral("version"));
    mVersion->setAlignment(Qt::AlignCenter);

    mCredits = new QLabel(tr("Written by %1").arg(QLatin1String(kAuthor)), this);
    mCredits->setObjectName(QStringLiteral("credits"));
    // Plain text, so the author string is shown exactly as given and is never read as rich text.
    mCredits->setTextFormat(Qt::PlainText);
    mCredits->setAlignment(Qt::AlignCenter);

    auto *rights = new QLabel(tr("Copyright \u00A9 2026 %1").arg(QLatin1String(kAuthor)), this);
    rights->setObjectName(QStringLiteral("rights"));
    rights->setAlignment(Qt::AlignCenter);
    QFont small = rights->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    rights->setFont(small);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(6);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addWidget(name);
    layout->addWidget(mVersion);
    layout->addSpacing(8);
    layout->addWidget(mCredits);
    layout->addWidget(rights);
    // SetFixedSize pins the dialog to the layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString AboutBox::Credits() const {
    return mCredits->text();
}

QString AboutBox::VersionText() const {
    return mVersion->text();
}

void AboutBox::ShowOrRaise(const QWidget *openedFrom) {
    QPointer<AboutBox> &box = openBox();
    if (!box) {
        // It has no parent, so the box stands on its own and deletes itself when closed.
        box = new AboutBox();
        // Beside the window it was opened from, not over its list.
        WindowPlacement::KeepBeside(box, openedFrom);
    }
    box->show();
    box->raise();
    box->activateWindow();
}
