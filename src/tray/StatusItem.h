#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <memory>

class QMenu;
class QSystemTrayIcon;

// The program's item in the system tray: the eye. A press is reported through
// Pressed(); whoever set the item up decides what it opens.
class StatusItem : public QObject {
    Q_OBJECT

public:
    // The usual height of a status bar, for trays that do not report a
    // geometry (StatusNotifierItem hosts never do).
    static constexpr float kDefaultHeight = 22.0f;

    explicit StatusItem(QObject *parent = nullptr);
    ~StatusItem() override;

    // Puts the item into the tray. A tray icon is always square, so the
    // length the status bar would take is not used.
    void CreateMenu(float length);
    void SetTitle(const QString &title);
    QString Title() const { return mTitle; }
    void SetHighlightMode(bool on) { mHighlightMode = on; }
    bool HighlightMode() const { return mHighlightMode; }
    void SetImage(const QIcon &image);
    QIcon Image() const { return mImage; }
    void SetAlternateImage(const QIcon &image) { mAlternateImage = image; }
    QIcon AlternateImage() const { return mAlternateImage; }
    // Which mouse events send the action; 2 is the left button going down.
    void SendActionOn(int mask) { mActionMask = mask; }
    int ActionMask() const { return mActionMask; }
    void SetContextMenu(QMenu *menu);

    // The item's height in points; the tray's icon size where it reports
    // one, else the usual height of a status bar.
    float Height() const;
    // A short notification from the item: the desktop's notifications where
    // the tray speaks StatusNotifierItem, else a balloon beside the icon.
    // Nothing shows while the item is not in a tray.
    void ShowMessage(const QString &title, const QString &text);
    // Takes the item out of the tray.
    void Close();
    bool IsShown() const;
    QSystemTrayIcon *TrayIcon() const { return mTray.get(); }

    // Builds the tray picture from a colour picture and a grey mask (black
    // opaque, white transparent).
    static QIcon ImageWithMask(const QImage &picture, const QImage &mask);

signals:
    // The primary button pressed the icon.
    void Pressed();
    // ShowMessage was asked to show this, whether or not a tray shows it.
    void MessageAsked(const QString &title, const QString &text);

private:
    std::unique_ptr<QSystemTrayIcon> mTray;
    QString mTitle;
    QIcon mImage;
    QIcon mAlternateImage;
    bool mHighlightMode = false;
    int mActionMask = 0;
};
