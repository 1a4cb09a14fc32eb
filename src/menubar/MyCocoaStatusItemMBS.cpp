#include "menubar/MyCocoaStatusItemMBS.h"

#include "app/lib/WindowSlot.h"
#include "platform/Picture.h"
#include "ui/hud_window/HUDwindow.h"

#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace {
// The usual height of a status bar, for trays that do not report a geometry
// (StatusNotifierItem hosts never do).
constexpr float kDefaultHeight = 22.0f;
} // namespace

MyCocoaStatusItemMBS::MyCocoaStatusItemMBS(QObject *parent) : QObject(parent) {}

MyCocoaStatusItemMBS::~MyCocoaStatusItemMBS() = default;

void MyCocoaStatusItemMBS::CreateMenu(float /*length*/) {
    if (mTray)
        return;
    mTray = std::make_unique<QSystemTrayIcon>();
    connect(mTray.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // XEmbed trays report a press as Trigger and a second press as
                // Trigger then DoubleClick; StatusNotifierItem hosts send
                // Trigger for the primary click.
                if (reason == QSystemTrayIcon::Trigger)
                    Event_Action();
                else if (reason == QSystemTrayIcon::DoubleClick)
                    Event_DoubleAction();
            });
    if (!mTitle.isEmpty())
        mTray->setToolTip(mTitle);
    if (!mImage.isNull())
        SetImage(mImage);
}

void MyCocoaStatusItemMBS::SetTitle(const QString &title) {
    mTitle = title;
    if (mTray)
        mTray->setToolTip(title);
}

void MyCocoaStatusItemMBS::SetImage(const QIcon &image) {
    mImage = image;
    if (!mTray)
        return;
    mTray->setIcon(image);
    // The tray shows the item once it has a picture.
    if (!mTray->isVisible())
        mTray->show();
}

void MyCocoaStatusItemMBS::SetContextMenu(QMenu *menu) {
    if (mTray)
        mTray->setContextMenu(menu);
}

float MyCocoaStatusItemMBS::Height() const {
    if (mTray) {
        const QRect geometry = mTray->geometry();
        if (geometry.height() > 0)
            return static_cast<float>(geometry.height());
    }
    return kDefaultHeight;
}

void MyCocoaStatusItemMBS::Close() {
    if (mTray) {
        mTray->hide();
        mTray.reset();
    }
}

bool MyCocoaStatusItemMBS::IsShown() const {
    return mTray && mTray->isVisible();
}

void MyCocoaStatusItemMBS::run() {
    if (Module_Globals::w)
        return;
    auto *window = new HUDwindow(Height());
    Module_Globals::w = window;
    window->show();
    emit PanelOpened();
}

void MyCocoaStatusItemMBS::Event_Action() {
    run();
}

void MyCocoaStatusItemMBS::Event_DoubleAction() {}

QIcon MyCocoaStatusItemMBS::ImageWithMask(const QImage &picture, const QImage &mask) {
    return QIcon(QPixmap::fromImage(Picture::WithMask(picture, mask).ToImage()));
}
