#pragma once

#include "core/SharingAutoHide.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

class ScreenShareWatcher;

// Hides the Desktop while the screen is shared and brings it back after:
// the first share that starts hides it (a "Hide all" with its record),
// unless nothing is shown on it; a few seconds after the last share ended,
// what that hide hid comes back, and nothing else. A share that starts
// within those seconds (switching between two shares in a meeting) keeps
// the Desktop hidden without a second hide. Used by the tray program and by
// hushctl watch-sharing.
class HideWhileSharing : public QObject {
    Q_OBJECT

public:
    // The wait between the end of the last share and the restore.
    static constexpr int kGraceMs = 4000;

    // desktopFolder (raw bytes) empty: the user's Desktop folder, as it is
    // when a share starts.
    explicit HideWhileSharing(QByteArray desktopFolder = {}, int graceMs = kGraceMs,
                              QObject *parent = nullptr);
    ~HideWhileSharing() override;

    // Starts watching for shares; one already running counts as started.
    void Start();

    // Whether shares can be seen now, and why not.
    bool IsWatching() const;
    QString Unavailable() const;
    // Between the start of the first share and the end of the wait after
    // the last one.
    bool InSharingSession() const { return mInSession; }
    // The hide of this session, which the restore will undo; empty when it
    // hid nothing.
    const SharingAutoHide::Token &PendingRestore() const { return mToken; }

signals:
    // A share started and the Desktop's shown items were hidden.
    void DesktopHidden(int count);
    // A share started while the Desktop showed nothing: nothing to do.
    void AlreadyHidden();
    // The last share ended; the restore follows after the wait unless
    // another share starts.
    void SharingEnded();
    // The wait is over and the items of the hide were shown again.
    void DesktopRestored(int count);
    // A hide or restore went wrong (the reason); what could be done was.
    void Failed(const QString &reason);
    // Watching began, or stopped (Unavailable() says why).
    void WatchingChanged(bool watching);

private:
    void OnSharingChanged(bool sharing);
    void RestoreNow();

    QByteArray mDesktopFolder;
    std::unique_ptr<ScreenShareWatcher> mWatcher;
    std::optional<SharingAutoHide> mAutoHide;
    SharingAutoHide::Token mToken;
    bool mInSession = false;
    QTimer mGrace;
};
