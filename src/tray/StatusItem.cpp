#include "tray/StatusItem.h"

#include "platform/drawing/Picture.h"

#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

StatusItem::StatusItem(QObject *parent) : QObject(parent) {}

StatusItem::~StatusItem() = default;

void StatusItem::CreateMenu(float /*length*/) {
    if (mTray)
        return;
    mTray = std::make_unique<QSystemTrayIcon>();
    connect(mTray.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // XEmbed trays report a press as Trigger and a second press as
                // Trigger then DoubleClick; StatusNotifierItem hosts send
                // Trigger for the primary click. A double press thus acts once,
                // on its first press.
                if (reason == QSystemTrayIcon::Trigger)
                    emit Pressed();
            });
    if (!mTitle.isEmpty())
        mTray->setToolTip(mTitle);
    if (!mImage.isNull())
        SetImage(mImage);
}

void StatusItem::SetTitle(const QString &title) {
    mTitle = title;
    if (mTray)
        mTray->setToolTip(title);
}

void StatusItem::SetImage(const QIcon &image) {
    mImage = image;
    if (!mTray)
        return;
    mTray->setIcon(image);
    // The tray shows the item once it has a picture.
    if (!mTray->isVisible())
        mTray->show();
}

void StatusItem::SetContextMenu(QMenu *menu) {
    if (mTray)
        mTray->setContextMenu(menu);
}

float StatusItem::Height() const {
    if (mTray) {
        const QRect geometry = mTray->geometry();
        if (geometry.height() > 0)
            return static_cast<float>(geometry.height());
    }
    return kDefaultHeight;
}

void StatusItem::ShowMessage(const QString &title, const QString &text) {
    constexpr int kShownMs = 8000;
    emit MessageAsked(title, text);
    if (mTray && mTray->isVisible())
        mTray->showMessage(title, text, mImage, kShownMs);
}

void StatusItem::Close() {
    if (mTray) {
        mTray->hide();
        mTray.reset();
    }
}

bool StatusItem::IsShown() const {
    return mTray && mTray->isVisible();
}

QIcon StatusItem::ImageWithMask(const QImage &picture, const QImage &mask) {
    return QIcon(QPixmap::fromImage(Picture::WithMask(picture, mask).ToImage()));
}
