#pragma once

#include "update/AppcastItem.h"
#include "update/UpdateEngine.h"
#include "update/UpdateEngineEvents.h"
#include "update/UpdaterOptions.h"
#include "update/engine/BoundedFetch.h"
#include "update/engine/UpdateSettings.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class ExclusiveFile;
class UpdateDialog;

// The updater that the module provides: reads the feed named in the
// application's settings, offers a newer version in its own window, and on
// request downloads it, keeping the file only when its length and its Ed25519
// signature match the feed. A kept file is handed to the desktop (its folder
// is shown in the file manager); nothing downloaded is ever run.
class FeedUpdater final : public QObject, public UpdateEngine {
    Q_OBJECT
public:
    static constexpr qint64 kMaxFeedBytes = qint64(1024) * 1024;
    static constexpr qint64 kMaxReleaseNotesBytes = qint64(256) * 1024;
    static constexpr qint64 kMaxDownloadBytes = qint64(1024) * 1024 * 1024;

    FeedUpdater(UpdateEngineEvents &events, UpdaterOptions options);
    ~FeedUpdater() override;

    void checkForUpdates() override;
    UpdateState state() const override { return mState; }
    QString statusText() const override { return mStatus; }
    QString releaseNotesText() const override;
    QString downloadedFile() const override { return mDownloaded; }
    void acceptDownload() override;
    QWidget *window() override;

private:
    void onFeed(const BoundedFetch::Result &result);
    void offer(const AppcastItem &item);
    void loadReleaseNotes();
    void onReleaseNotes(const BoundedFetch::Result &result);
    void onDownload(const BoundedFetch::Result &result);
    void keepDownload(const QString &folder);
    bool createPartial(const QString &name, QString *error);
    void refuseDownload(const QString &message);
    void fail(const QString &heading, const QString &message);
    void onCloseRequested();
    void stopAll();
    QString currentVersion() const;
    QString downloadFolder() const;
    std::chrono::milliseconds downloadDeadline(qint64 length) const;
    std::unique_ptr<BoundedFetch> makeFetch(const QUrl &origin, const QUrl &url, qint64 maxBytes,
                                            std::chrono::milliseconds deadline, QIODevice *sink,
                                            const QString &what);

    UpdateEngineEvents &mEvents;
    const UpdaterOptions mOptions;
    std::optional<UpdateSettings> mSettings;
    std::optional<AppcastItem> mOffered;
    UpdateState mState = UpdateState::Idle;
    QString mStatus;
    QString mDownloaded;
    QString mDownloadFolder;
    // Declared before the transfers that use them, so they outlive them.
    QNetworkAccessManager mNetwork;
    std::unique_ptr<UpdateDialog> mDialog;
    std::unique_ptr<ExclusiveFile> mPartial;
    std::unique_ptr<BoundedFetch> mFeedFetch;
    std::unique_ptr<BoundedFetch> mNotesFetch;
    std::unique_ptr<BoundedFetch> mDownloadFetch;
};
