/*
 * Runs the update flow as a state machine driven by BoundedFetch callbacks. checkForUpdates reads
 * the settings and fetches the feed, onFeed picks the highest version above the running one and
 * offers it while its release notes load, and acceptDownload streams the file into an exclusively
 * created ".part" file. onDownload checks the length and the Ed25519 signature before keepDownload
 * renames the partial file to a free name. mState, mStatus and the dialog are updated together at
 * each step, and fail and stopAll cancel every transfer and delete the partial file, so a later
 * check starts clean.
 */
#include "update/engine/FeedUpdater.h"

#include "HushtrayVersion.h"
#include "platform/files/ExclusiveFile.h"
#include "platform/files/IOException.h"
#include "update/engine/AppcastParser.h"
#include "update/engine/DownloadNaming.h"
#include "update/engine/Ed25519Verifier.h"
#include "update/engine/UpdateDialog.h"
#include "update/engine/UrlPolicy.h"
#include "update/engine/VersionComparator.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <system_error>

namespace {

// The product name put into every message shown to the user.
const QString kProduct = QStringLiteral("Hushtray");

// How many numbered names ("name (n).ext") are tried before giving up.
constexpr int kMaxNames = 1000;

// Transfers are given up from inside their own callbacks: they are deleted
// once control has left them.
void discard(std::unique_ptr<BoundedFetch> &fetch) {
    // An empty pointer is left alone, so stopAll may run in any state.
    if (!fetch)
        return;
    // cancel keeps done from being called for this transfer; deletion is left to the event loop
    // because this may run inside the transfer's own callback.
    fetch->cancel();
    fetch.release()->deleteLater();
}

bool isHtml(const QString &contentType) {
    // Any content type containing "html", such as "text/html; charset=utf-8", marks the notes as
    // markup.
    return contentType.contains(QLatin1String("html"), Qt::CaseInsensitive);
}

} // namespace

FeedUpdater::FeedUpdater(UpdateEngineEvents &events, UpdaterOptions options)
    : mEvents(events), mOptions(std::move(options)), mDialog(std::make_unique<UpdateDialog>()) {
    // The dialog drives the engine: Download leads to acceptDownload, and Close, Cancel or Escape
    // lead to onCloseRequested.
    connect(mDialog.get(), &UpdateDialog::downloadRequested, this, &FeedUpdater::acceptDownload);
    connect(mDialog.get(), &UpdateDialog::closeRequested, this, &FeedUpdater::onCloseRequested);
}

FeedUpdater::~FeedUpdater() {
    // Transfers stop before the file they write and the manager they use go.
    mFeedFetch.reset();
    mNotesFetch.reset();
    mDownloadFetch.reset();
    // The partial file goes after the transfers that write into it; resetting it deletes the file
    // unless it was kept.
    mPartial.reset();
    mDialog.reset();
}

QWidget *FeedUpdater::window() {
    return mDialog.get();
}

QString FeedUpdater::releaseNotesText() const {
    return mDialog->releaseNotesText();
}

QString FeedUpdater::currentVersion() const {
    // An explicit option wins, then the application's version, then the compiled-in version.
    if (!mOptions.currentVersion.isEmpty())
        return mOptions.currentVersion;
    const QString running = QCoreApplication::applicationVersion();
    return running.isEmpty() ? QStringLiteral(HUSHTRAY_VERSION) : running;
}

QString FeedUpdater::downloadFolder() const {
    // Empty when the platform has no Downloads location; acceptDownload then refuses.
    if (!mOptions.downloadFolder.isEmpty())
        return mOptions.downloadFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

std::chrono::milliseconds FeedUpdater::downloadDeadline(qint64 length) const {
    // A server that sends a byte now and then never trips the idle timeout:
    // the whole file must arrive at no less than the floor rate.
    const qint64 floor = std::max<qint64>(1, mOptions.downloadFloorBytesPerSecond);
    // Whole seconds and the remainder are computed separately: 150,001 bytes at a floor of 100,000
    // B/s gives 1 × 1000 + 50,001 × 1000 / 100,000 = 1000 + 500 = 1500 ms.
    const std::chrono::milliseconds atFloor{length / floor * 1000 + length % floor * 1000 / floor};
    // Small files still get at least downloadMinimumTime.
    return std::max(mOptions.downloadMinimumTime, atFloor);
}

std::unique_ptr<BoundedFetch> FeedUpdater::makeFetch(const QUrl &origin, const QUrl &url,
                                                     qint64 maxBytes,
                                                     std::chrono::milliseconds deadline,
                                                     QIODevice *sink, const QString &what) {
    BoundedFetch::Limits limits;
    limits.maxBytes = maxBytes;
    limits.idleTimeout = mOptions.idleTimeout;
    limits.deadline = deadline;
    // No Qt parent: the caller's unique_ptr owns the transfer, and every transfer shares the idle
    // timeout from the options.
    auto fetch = std::make_unique<BoundedFetch>(mNetwork, origin, url, limits, sink);
    fetch->setWhat(what);
    return fetch;
}

void FeedUpdater::stopAll() {
    // Only stops work; the state is left for the caller to set.
    discard(mFeedFetch);
    discard(mNotesFetch);
    discard(mDownloadFetch);
    mPartial.reset(); // deletes the partial file
}

void FeedUpdater::fail(const QString &heading, const QString &message) {
    // Everything stops first, so no later callback can overwrite the Failed state.
    stopAll();
    mState = UpdateState::Failed;
    mStatus = message;
    mDialog->showError(heading, message);
}

void FeedUpdater::checkForUpdates() {
    // A new check drops any running transfer, earlier offer and downloaded path.
    stopAll();
    mOffered.reset();
    mDownloaded.clear();
    mState = UpdateState::Checking;
    mStatus = tr("Looking for a newer version of %1…").arg(kProduct);
    mDialog->showChecking(mStatus);
    mDialog->show();
    mDialog->raise();
    mDialog->activateWindow();

    const QString checkFailed = tr("The update check failed.");
    QString error;
    // The settings are read again at each check, so changes take effect at the next one.
    mSettings = UpdateSettings::Read(mOptions.settingsFile, &error);
    if (!mSettings) {
        fail(checkFailed, error);
        return;
    }
    // Refused here, before any connection is made.
    if (!UrlPolicy::IsAllowed(mSettings->feedUrl)) {
        fail(checkFailed, UrlPolicy::RefusalMessage(mSettings->feedUrl));
        return;
    }
    // The feed is its own origin, so the same policy judges its redirects; the body is kept in
    // memory, capped at kMaxFeedBytes.
    mFeedFetch = makeFetch(
        mSettings->feedUrl, mSettings->feedUrl, kMaxFeedBytes, mOptions.fetchDeadline, nullptr,
        //: Fills the %1 of the download's messages ("The server could not deliver %1").
        tr("the update feed"));
    mFeedFetch->start([this](const BoundedFetch::Result &result) { onFeed(result); });
}

void FeedUpdater::onFeed(const BoundedFetch::Result &result) {
    // The pointer is cleared first, while the transfer is still on the stack; deletion waits for
    // the event loop.
    discard(mFeedFetch);
    const QString checkFailed = tr("The update check failed.");
    if (result.outcome != BoundedFetch::Outcome::Finished) {
        fail(checkFailed, result.message);
        return;
    }
    QString error;
    const std::optional<Appcast> appcast =
        AppcastParser::Parse(result.body, mSettings->feedUrl, &error);
    if (!appcast) {
        fail(checkFailed, tr("The update feed is malformed: %1").arg(error));
        return;
    }
    // Listeners hear of every feed that parsed, whether or not it holds an update.
    mEvents.didFinishLoadingAppcast(*appcast);

    const QString running = currentVersion();
    const AppcastItem *best = nullptr;
    // Keeps the highest version strictly above the running one; on a tie the first item stays, so
    // running 1.2 with items 1.1, 1.3, 1.3 offers the first 1.3.
    for (const AppcastItem &item : appcast->items) {
        if (VersionComparator::Compare(item.versionString, running) <= 0)
            continue;
        if (best == nullptr ||
            VersionComparator::Compare(item.versionString, best->versionString) > 0)
            best = &item;
    }
    if (best == nullptr) {
        mEvents.updaterDidNotFindUpdate();
        mState = UpdateState::UpToDate;
        mStatus = tr("%1 %2 is the newest version available.").arg(kProduct, running);
        mDialog->showUpToDate(mStatus);
        return;
    }
    offer(*best);
}

void FeedUpdater::offer(const AppcastItem &item) {
    // The item is copied out of the local appcast, which dies when onFeed returns; later steps
    // read mOffered.
    mOffered = item;
    mEvents.didFindValidUpdate(item);
    mState = UpdateState::UpdateAvailable;
    mStatus = tr("%1 %2 is available; you have %3. Would you like to download it?")
                  .arg(kProduct, item.displayVersionString(), currentVersion());
    mDialog->showUpdate(tr("A new version of %1 is available.").arg(kProduct), mStatus);
    // The notes load alongside the offer; Download can be pressed before they arrive.
    loadReleaseNotes();
}

void FeedUpdater::loadReleaseNotes() {
    const QUrl link = mOffered->releaseNotesURL;
    if (link.isEmpty()) {
        // Without a link the inline description is shown, cut to kMaxReleaseNotesBytes UTF-16
        // units by left().
        if (!mOffered->itemDescription.trimmed().isEmpty())
            mDialog->showReleaseNotes(mOffered->itemDescription.left(kMaxReleaseNotesBytes), false);
        else
            mDialog->showReleaseNotesMessage(tr("No release notes were given for this version."));
        return;
    }
    // A refused link only changes the notes panel; the offer stands.
    if (!UrlPolicy::IsAllowedFrom(mSettings->feedUrl, link)) {
        mDialog->showReleaseNotesMessage(
            tr("The release notes were not loaded. %1").arg(UrlPolicy::RefusalMessage(link)));
        return;
    }
    mDialog->showReleaseNotesMessage(tr("Loading the release notes…"));
    mNotesFetch =
        makeFetch(mSettings->feedUrl, link, kMaxReleaseNotesBytes, mOptions.fetchDeadline, nullptr,
                  //: Fills the %1 of the download's messages ("The server could not deliver %1").
                  tr("the release notes"));
    // Failures of the notes are shown in their panel and never change mState.
    mNotesFetch->start([this](const BoundedFetch::Result &result) { onReleaseNotes(result); });
}

void FeedUpdater::onReleaseNotes(const BoundedFetch::Result &result) {
    discard(mNotesFetch);
    if (result.outcome != BoundedFetch::Outcome::Finished) {
        mDialog->showReleaseNotesMessage(
            tr("The release notes could not be loaded. %1").arg(result.message));
        return;
    }
    // The HTML flag comes from the content type; ReleaseNotesDocument also looks at the text
    // itself.
    mDialog->showReleaseNotes(QString::fromUtf8(result.body), isHtml(result.contentType));
}

void FeedUpdater::acceptDownload() {
    // Presses outside the UpdateAvailable state are ignored.
    if (mState != UpdateState::UpdateAvailable || !mOffered)
        return;
    const QString refused = tr("The update was not downloaded.");
    const AppcastItem &item = *mOffered;
    // Every check below runs before anything is written or fetched, so a refusal leaves nothing on
    // disk.
    if (!Ed25519Verifier::IsPublicKey(mSettings->publicEDKey)) {
        fail(refused, tr("No valid key for checking update signatures is set up, "
                         "so downloads cannot be trusted."));
        return;
    }
    if (item.fileURL.isEmpty()) {
        fail(refused, tr("The update feed names no file for this version."));
        return;
    }
    if (!UrlPolicy::IsAllowedFrom(mSettings->feedUrl, item.fileURL)) {
        fail(refused, UrlPolicy::RefusalMessage(item.fileURL));
        return;
    }
    // The stated length becomes the download's byte limit, so a missing length or one above 1 GiB
    // is refused up front.
    if (item.contentLength <= 0 || item.contentLength > kMaxDownloadBytes) {
        fail(refused, tr("The update feed gives no usable size for the file, so "
                         "the download could not be checked."));
        return;
    }
    if (item.edSignature.isEmpty()) {
        fail(refused, tr("The update feed gives no signature for the file, so the "
                         "download could not be checked."));
        return;
    }
    const QString folder = downloadFolder();
    // mkpath creates a missing folder and also succeeds when it already exists.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        fail(refused, tr("There is no Downloads folder to save the update in."));
        return;
    }
    // Stored absolute, so keepDownload and the messages name the same folder.
    mDownloadFolder = QDir(folder).absolutePath();
    // Written under a temporary name beside its final one, renamed only once
    // verified.
    QString error;
    if (!createPartial(DownloadNaming::SafeFileName(item.fileURL), &error)) {
        fail(refused, tr("The update could not be saved in %1: %2")
                          .arg(QDir::toNativeSeparators(mDownloadFolder), error));
        return;
    }

    mState = UpdateState::Downloading;
    mStatus = tr("Downloading %1 %2…").arg(kProduct, item.displayVersionString());
    mDialog->showDownloading(mStatus);
    // The limit is the exact stated length, so a single extra byte ends as TooLarge; the body goes
    // into the partial file, not into memory.
    mDownloadFetch =
        makeFetch(mSettings->feedUrl, item.fileURL, item.contentLength,
                  downloadDeadline(item.contentLength), &mPartial->File(),

                  //: Fills the %1 of the download's messages ("The server could not deliver %1").
                  tr("the update"));
    mDownloadFetch->start([this](const BoundedFetch::Result &result) { onDownload(result); },
                          [this](qint64 received, qint64) {
                              // The bar uses the feed's length, not the server's total; -1 leaves
                              // it as it is, since setProgress ignores totals of zero or less.
                              mDialog->setProgress(received,
                                                   mOffered ? mOffered->contentLength : -1);
                          });
}

bool FeedUpdater::createPartial(const QString &name, QString *error) {
    // The first free name of "name.part", "name (1).part"... : whatever
    // already has one of those names, a link above all, is left alone.
    for (int n = 0; n < kMaxNames; ++n) {
        try {
            mPartial = ExclusiveFile::Create(mDownloadFolder, DownloadNaming::Candidate(name, n) +
                                                                  QStringLiteral(".part"));
            return true;
        } catch (const IOException &e) {
            if (e.ErrorNumber() != EEXIST) {
                *error = QString::fromStdString(std::generic_category().message(e.ErrorNumber()));
                return false;
            }
        }
    }
    *error = tr("no free file name was found");
    return false;
}

void FeedUpdater::refuseDownload(const QString &message) {
    // fail goes through stopAll, which deletes the partial file, so the message holds.
    fail(tr("The download was refused."), tr("%1 The downloaded file was deleted.").arg(message));
}

void FeedUpdater::onDownload(const BoundedFetch::Result &result) {
    discard(mDownloadFetch);
    const AppcastItem &item = *mOffered;
    if (result.outcome == BoundedFetch::Outcome::TooLarge) {
        refuseDownload(tr("The file is longer than the update feed states (%1 "
                          "bytes).")
                           .arg(item.contentLength));
        return;
    }
    if (result.outcome == BoundedFetch::Outcome::TooSlow) {
        // Rounded up to whole seconds: a 1500 ms deadline is reported as 2 seconds.
        const qint64 seconds = (downloadDeadline(item.contentLength).count() + 999) / 1000;
        fail(tr("The update was not downloaded."),
             tr("The download was too slow and was stopped: %1 of %2 bytes arrived "
                "in %3 seconds. Try again later.")
                 .arg(result.received)
                 .arg(item.contentLength)
                 .arg(seconds));
        return;
    }
    if (result.outcome != BoundedFetch::Outcome::Finished) {
        fail(tr("The update was not downloaded."), result.message);
        return;
    }
    QFile &partial = mPartial->File();
    // The fetch's count, then a flush so buffered bytes reach the file, then the size on disk; the
    // flush must come before the size is read.
    if (result.received != item.contentLength || !partial.flush() ||
        partial.size() != item.contentLength) {
        refuseDownload(tr("The file has the wrong length: %1 bytes where the update "
                          "feed states %2.")
                           .arg(result.received)
                           .arg(item.contentLength));
        return;
    }
    // Read back through the open file: what was written is what is checked.
    const auto verdict =
        Ed25519Verifier::VerifyFile(mSettings->publicEDKey, item.edSignature, partial);
    switch (verdict) {
    case Ed25519Verifier::Result::Valid:
        keepDownload(mDownloadFolder);
        return;
    case Ed25519Verifier::Result::BadSignature:
        refuseDownload(tr("The update feed's signature for the file is malformed."));
        return;
    case Ed25519Verifier::Result::BadPublicKey:
        refuseDownload(tr("The key for checking update signatures is malformed."));
        return;
    case Ed25519Verifier::Result::Unreadable:
        refuseDownload(tr("The downloaded file could not be read back."));
        return;
    // Mismatch leaves the switch and falls through to the refusal below.
    case Ed25519Verifier::Result::Mismatch:
        break;
    }
    refuseDownload(tr("The file's signature does not match the update feed: it "
                      "may have been damaged or altered."));
}

void FeedUpdater::keepDownload(const QString &folder) {
    // A copy serves the messages and the event below.
    const AppcastItem item = *mOffered;
    const QString name = DownloadNaming::SafeFileName(item.fileURL);
    // The file takes the first free name beside it, with a rename that never
    // replaces an entry: a file, folder or link of that name stays as it is.
    QString kept;
    // Stops at the first successful rename; the kept name has no ".part" suffix.
    for (int n = 0; n < kMaxNames && kept.isEmpty(); ++n) {
        const QString candidate = DownloadNaming::Candidate(name, n);
        try {
            mPartial->Keep(candidate);
            kept = folder + QLatin1Char('/') + candidate;
        } catch (const IOException &e) {
            if (e.ErrorNumber() == EEXIST)
                continue;
            // fail then resets mPartial, as on every failure.
            fail(tr("The update was not saved."), QString::fromUtf8(e.what()));
            return;
        }
    }
    if (kept.isEmpty()) {
        fail(tr("The update was not saved."),
             tr("No free file name for the update was found in %1.")
                 .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    mPartial.reset(); // kept: closed, not deleted
    mDownloaded = kept;
    mState = UpdateState::Downloaded;
    // The event fires once the file is in place; this class itself only shows the folder.
    mEvents.willInstallUpdate(item);
    mStatus = tr("%1 %2 was saved as \"%3\" in %4 and its signature was checked. "
                 "Open it from there to install it.")
                  .arg(kProduct, item.displayVersionString(), QFileInfo(kept).fileName(),
                       QDir::toNativeSeparators(folder));
    mDialog->showDownloaded(mStatus);
    // A reveal hook from the options replaces opening the folder through the desktop.
    if (mOptions.revealInFileManager)
        mOptions.revealInFileManager(folder);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void FeedUpdater::onCloseRequested() {
    // The notes transfer is stopped on every close, so no late result fills a closed dialog.
    discard(mNotesFetch);
    // Other states stay as they are: an offer remains available, and a failure or finished
    // download is kept.
    if (mState != UpdateState::Checking && mState != UpdateState::Downloading)
        return;
    // Taken before stopAll to choose the message.
    const bool downloading = mState == UpdateState::Downloading;
    stopAll();
    mState = UpdateState::Cancelled;
    mStatus = downloading ? tr("The download was cancelled and its file deleted.")
                          : tr("The update check was cancelled.");
    mDialog->showCancelled(mStatus);
}
