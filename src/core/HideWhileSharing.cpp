/*
 * Hides the Desktop once when screen sharing starts and undoes exactly that hide after a grace
 * wait once sharing ends. The ScreenShareWatcher's SharingChanged drives OnSharingChanged. A start
 * opens a session and runs SharingAutoHide::Hide, keeping its token. An end starts the single-shot
 * mGrace timer, whose timeout runs RestoreNow. mInSession and mGrace together tell a new session
 * from a share that resumes within the wait.
 */
#include "core/HideWhileSharing.h"

#include "platform/files/DesktopFolder.h"
#include "platform/sharing/ScreenShareWatcher.h"

HideWhileSharing::HideWhileSharing(QByteArray desktopFolder, int graceMs, QObject *parent)
    : QObject(parent), mDesktopFolder(std::move(desktopFolder)),
      mWatcher(std::make_unique<ScreenShareWatcher>()) {
    // Single-shot: one end of sharing gives at most one restore. Another end while waiting
    // restarts the wait.
    mGrace.setSingleShot(true);
    mGrace.setInterval(graceMs);
    connect(&mGrace, &QTimer::timeout, this, &HideWhileSharing::RestoreNow);
    connect(mWatcher.get(), &ScreenShareWatcher::SharingChanged, this,
            &HideWhileSharing::OnSharingChanged);
    connect(mWatcher.get(), &ScreenShareWatcher::WatchingChanged, this,
            &HideWhileSharing::WatchingChanged);
}

HideWhileSharing::~HideWhileSharing() = default;

void HideWhileSharing::Start() {
    mWatcher->Start();
}

bool HideWhileSharing::IsWatching() const {
    return mWatcher->IsWatching();
}

QString HideWhileSharing::Unavailable() const {
    return mWatcher->Unavailable();
}

void HideWhileSharing::OnSharingChanged(bool sharing) {
    if (!sharing) {
        // An end without a session (no start seen, or already restored) starts no wait and emits
        // nothing.
        if (mInSession) {
            mGrace.start();
            emit SharingEnded();
        }
        return;
    }
    // Back within the wait: the session goes on, the Desktop stays as it is.
    if (mGrace.isActive()) {
        mGrace.stop();
        return;
    }
    if (mInSession)
        return;
    // Once per session: what the person shows by hand during the share
    // stays shown.
    mInSession = true;
    // A new SharingAutoHide each session. With no folder given, the Desktop's location is looked
    // up now, when the share starts, not at construction.
    mAutoHide.emplace(mDesktopFolder.isEmpty() ? DesktopFolder::Location() : mDesktopFolder);
    const SharingAutoHide::HideOutcome outcome = mAutoHide->Hide();
    mToken = outcome.token;
    if (outcome.alreadyHidden)
        emit AlreadyHidden();
    else if (!mToken.IsEmpty())
        emit DesktopHidden(int(mToken.hiddenNames.size()));
    // A failure can come with a partial hide, so it is emitted after the hidden or already-hidden
    // signal.
    if (!outcome.failure.isEmpty())
        emit Failed(outcome.failure);
}

void HideWhileSharing::RestoreNow() {
    // The session ends even when there is nothing to restore, so the next share hides again.
    mInSession = false;
    if (!mAutoHide || mToken.IsEmpty())
        return;
    const SharingAutoHide::RestoreOutcome outcome = mAutoHide->Restore(mToken);
    // The token is cleared before the signals, so PendingRestore() reads empty from any slot they
    // reach.
    mToken = {};
    emit DesktopRestored(int(outcome.shown.size()));
    if (!outcome.failure.isEmpty())
        emit Failed(outcome.failure);
}
