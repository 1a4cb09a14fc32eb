/*
 * Fetches one address through a QNetworkAccessManager within set limits. An idle timer is
 * restarted on every sign of data, and a single deadline covers the whole fetch. Declared and
 * received sizes are checked against a byte cap. Redirects are followed by hand: each hop is
 * checked with UrlPolicy and counted against kMaxRedirects. The body is written to mSink when one
 * is given and otherwise gathered in the result. start stores the callbacks and sends the first
 * request. onReadyRead enforces the cap and stores data, and onFinished follows a redirect or
 * sorts the reply into an outcome. Every outcome goes through fail or finish, whose mFailed and
 * mDone flags make done run at most once. cancel sets mDone so done never runs.
 */
#include "update/engine/BoundedFetch.h"

#include "update/engine/UrlPolicy.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <iterator>
#include <limits>

namespace {

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1024 * kKiB;

// Uses the largest unit that divides the size exactly: 16777216 gives "16 MiB", 2048 gives "2
// KiB", and 1536 gives "1536 bytes".
QString sizeText(qint64 bytes) {
    if (bytes >= kMiB && bytes % kMiB == 0)
        return QStringLiteral("%1 MiB").arg(bytes / kMiB);
    if (bytes >= kKiB && bytes % kKiB == 0)
        return QStringLiteral("%1 KiB").arg(bytes / kKiB);
    return QCoreApplication::translate("BoundedFetch", "%1 bytes").arg(bytes);
}

// Upper-cases only the first character so mWhat can start a sentence: "the file" becomes "The
// file".
QString capitalised(const QString &text) {
    return text.isEmpty() ? text : text.front().toUpper() + text.mid(1);
}

// A redirect that is not followed because its target is not an https address
// (nor a local one reached from a local one).
QString redirectRefusal(const QString &what, const QUrl &target) {
    return QCoreApplication::translate(
               "BoundedFetch", "The request for %1 was redirected to an address that is not https "
                               "(\"%2\"), so it was not followed.")
        .arg(what, target.toDisplayString());
}

} // namespace

BoundedFetch::BoundedFetch(QNetworkAccessManager &manager, QUrl origin, QUrl url, Limits limits,
                           QIODevice *sink, QObject *parent)
    : QObject(parent), mManager(manager), mOrigin(std::move(origin)), mUrl(std::move(url)),
      mLimits(limits), mSink(sink), mWhat(
                                        //: Fills the %1 of the fetch's messages.
                                        tr("the file")) {
    // Both timers fire once. The idle timer is restarted by hand on each sign of data. The
    // deadline is started once in start and keeps running across redirects.
    mIdle.setSingleShot(true);
    mDeadline.setSingleShot(true);
    connect(&mIdle, &QTimer::timeout, this, [this] {
        fail(Outcome::TimedOut,
             QCoreApplication::translate("BoundedFetch",
                                         "The server did not answer in time while sending %1.")
                 .arg(mWhat));
    });
    // The seconds are rounded up, so a 1500 ms deadline is reported as 2 seconds.
    connect(&mDeadline, &QTimer::timeout, this, [this] {
        fail(Outcome::TooSlow,
             QCoreApplication::translate(
                 "BoundedFetch", "Loading %1 took too long: it did not arrive within %2 seconds.")
                 .arg(mWhat)
                 .arg((mLimits.deadline.count() + 999) / 1000));
    });
}

// Aborts any reply still in flight so that none of its signals can reach the destroyed fetch.
BoundedFetch::~BoundedFetch() {
    detach();
}

// Stops only the idle timer. The deadline is stopped by the callers that end the fetch, because a
// redirect also calls detach but must keep the deadline running.
void BoundedFetch::detach() {
    mIdle.stop();
    if (QNetworkReply *reply = mReply.data()) {
        // mReply is cleared first, so the handlers' !mReply checks ignore anything that still
        // arrives.
        mReply.clear();
        // No signal of the reply may reach a fetch that has given it up.
        reply->disconnect(this);
        reply->abort();
        // deleteLater rather than delete, because detach may run inside one of this reply's own
        // signals.
        reply->deleteLater();
    }
}

void BoundedFetch::start(std::function<void(const Result &)> done,
                         std::function<void(qint64, qint64)> progress) {
    mOnDone = std::move(done);
    mOnProgress = std::move(progress);
    // The refusal is queued, so done never runs from inside start. The caller's code after start
    // completes before it hears of the outcome.
    if (!UrlPolicy::IsAllowedFrom(mOrigin, mUrl)) {
        // Refused before any connection; reported from the event loop like
        // every other outcome.
        QMetaObject::invokeMethod(
            this, [this] { fail(Outcome::Refused, UrlPolicy::RefusalMessage(mUrl)); },
            Qt::QueuedConnection);
        return;
    }
    // mCurrent holds the latest hop's address; redirect targets are checked against it as well as
    // against mOrigin.
    mCurrent = mUrl;
    request();
    // A timer counts at most INT_MAX milliseconds (24 days): a longer
    // deadline is as good as none.
    if (mLimits.deadline.count() > 0)
        mDeadline.start(
            std::min(mLimits.deadline, std::chrono::milliseconds(std::numeric_limits<int>::max())));
}

void BoundedFetch::request() {
    QNetworkRequest request(mCurrent);
    // Redirects are followed here, not by the network layer: so each one is
    // checked against the address rule and counted, and a loop or a refused
    // target is reported as what it is.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // Sends the application's name and version as "name/version".
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("%1/%2").arg(QCoreApplication::applicationName(),
                                                  QCoreApplication::applicationVersion()));
    mReply = mManager.get(request);
    connect(mReply, &QNetworkReply::readyRead, this, &BoundedFetch::onReadyRead);
    connect(mReply, &QNetworkReply::finished, this, &BoundedFetch::onFinished);
    connect(mReply, &QNetworkReply::downloadProgress, this,
            [this](qint64, qint64) { mIdle.start(mLimits.idleTimeout); });
    mIdle.start(mLimits.idleTimeout);
}

// mDone is set before detaching, so fail and finish ignore everything that follows and done is
// never called.
void BoundedFetch::cancel() {
    mDone = true;
    detach();
    mDeadline.stop();
}

// Returns true when it has dealt with the status, either by following the redirect or by reporting
// a failure, and onFinished then stops. A redirect status without a Location header returns false
// and is reported by onFinished as an HTTP error.
bool BoundedFetch::followRedirect(int status) {
    static constexpr int kRedirects[] = {301, 302, 303, 307, 308};
    if (std::find(std::begin(kRedirects), std::end(kRedirects), status) == std::end(kRedirects) ||
        !mReply->hasRawHeader("Location"))
        return false;
    // The Location value is resolved against the reply's own address, so relative targets work.
    const QUrl target = mReply->url().resolved(
        QUrl::fromEncoded(mReply->rawHeader("Location").trimmed(), QUrl::TolerantMode));
    // The count goes up before the check: with kMaxRedirects at N, N redirects are followed and
    // the next one is refused.
    if (++mRedirects > kMaxRedirects) {
        fail(Outcome::Refused, QCoreApplication::translate(
                                   "BoundedFetch", "The server sent the request for %1 through too "
                                                   "many redirects (more than %2).")
                                   .arg(mWhat)
                                   .arg(kMaxRedirects));
        return true;
    }
    // The target must pass against both the origin and the previous hop. A chain therefore cannot
    // reach, through one allowed hop, an address the origin would not be allowed to reach
    // directly.
    if (!UrlPolicy::IsAllowedFrom(mOrigin, target) || !UrlPolicy::IsAllowedFrom(mCurrent, target)) {
        fail(Outcome::Refused, redirectRefusal(mWhat, target));
        return true;
    }
    // The received count and any stored body carry over to the new request. Bodies of redirect
    // replies were never counted, because onReadyRead drops chunks that come with a non-2xx
    // status.
    detach();
    mCurrent = target;
    request();
    return true;
}

// Returns true and fills *message only for unknown-content errors on a reply whose
// Content-Encoding is set and is not "identity".
bool BoundedFetch::decompressionFailed(QString *message) const {
    // The network layer unpacks compressed bodies itself and reports a
    // failure as unknown content, often without saying why.
    const QByteArray encoding = mReply->rawHeader("Content-Encoding").trimmed();
    if (mReply->error() != QNetworkReply::UnknownContentError || encoding.isEmpty() ||
        encoding.compare("identity", Qt::CaseInsensitive) == 0)
        return false;
    const QString said = mReply->errorString();
    // Keeps what follows the first colon of the network layer's message as the reason. If there is
    // no colon, or nothing after it, the generic reason below is used.
    const qsizetype colon = said.indexOf(QLatin1Char(':'));
    QString reason = colon < 0 ? QString() : said.mid(colon + 1).trimmed();
    if (reason.isEmpty())
        reason =
            QCoreApplication::translate(
                "BoundedFetch", "the server marked it as compressed with \"%1\", but it is not "
                                "valid data of that kind")
                .arg(QString::fromLatin1(encoding));
    *message = QCoreApplication::translate("BoundedFetch", "%1 could not be decompressed: %2.")
                   .arg(capitalised(mWhat), reason);
    return true;
}

void BoundedFetch::onReadyRead() {
    // Calls made after a failure or after detach are ignored.
    if (mFailed || !mReply)
        return;
    mIdle.start(mLimits.idleTimeout);
    // A declared size over the limit is refused before the body is read.
    const QVariant declared = mReply->header(QNetworkRequest::ContentLengthHeader);
    const int status = mReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means the reply has no HTTP status and is treated as a success.
    const bool success = status == 0 || (status >= 200 && status < 300);
    // With maxBytes at 1 MiB, a Content-Length of 2000000 fails here before any of the body is
    // read.
    if (success && declared.isValid() && declared.toLongLong() > mLimits.maxBytes) {
        fail(Outcome::TooLarge,
             QCoreApplication::translate("BoundedFetch", "%1 is too large (over %2).")
                 .arg(capitalised(mWhat), sizeText(mLimits.maxBytes)));
        return;
    }
    const QByteArray chunk = mReply->readAll();
    // Chunks of an error status are read and discarded.
    if (!success)
        return; // error bodies are not kept; onFinished reports the status
    // Checked before counting, so received never goes over maxBytes; exactly maxBytes is allowed.
    if (mResult.received + chunk.size() > mLimits.maxBytes) {
        fail(Outcome::TooLarge,
             QCoreApplication::translate("BoundedFetch", "%1 is too large (over %2).")
                 .arg(capitalised(mWhat), sizeText(mLimits.maxBytes)));
        return;
    }
    mResult.received += chunk.size();
    if (mSink != nullptr) {
        // A short write counts as a failure, like a write error.
        if (mSink->write(chunk) != chunk.size()) {
            fail(Outcome::WriteError,
                 QCoreApplication::translate("BoundedFetch", "%1 could not be saved: %2")
                     .arg(capitalised(mWhat), mSink->errorString()));
            return;
        }
    } else {
        mResult.body.append(chunk);
    }
    if (mOnProgress)
        mOnProgress(mResult.received, declared.isValid() ? declared.toLongLong() : -1);
}

void BoundedFetch::onFinished() {
    if (mFailed || !mReply)
        return;
    // Handles any data still buffered before the reply is judged; this may itself fail the fetch
    // on size or on writing.
    onReadyRead();
    if (mFailed)
        return;
    QNetworkReply *reply = mReply.data();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (followRedirect(status))
        return;
    if (status != 0 && (status < 200 || status >= 300)) {
        const QString reason =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        // A 404 with the phrase "Not Found" gives "404 Not Found"; runs of whitespace in the
        // phrase are collapsed.
        const QString code = reason.isEmpty()
                                 ? QString::number(status)
                                 : QStringLiteral("%1 %2").arg(status).arg(reason.simplified());
        fail(Outcome::HttpError, QCoreApplication::translate(
                                     "BoundedFetch", "The server could not deliver %1 (HTTP %2).")
                                     .arg(mWhat, code));
        return;
    }
    QString decompression;
    // Checked before the general network error, because that error would report only unknown
    // content.
    if (decompressionFailed(&decompression)) {
        fail(Outcome::NetworkError, decompression);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        fail(Outcome::NetworkError,
             QCoreApplication::translate("BoundedFetch", "The update server could not be reached "
                                                         "for %1: %2")
                 .arg(mWhat, reply->errorString()));
        return;
    }
    // On success the content type is recorded, the reply is dropped and the deadline stopped
    // before done runs.
    mResult.outcome = Outcome::Finished;
    mResult.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    detach();
    mDeadline.stop();
    finish(std::move(mResult));
}

void BoundedFetch::fail(Outcome outcome, const QString &message) {
    // The first failure wins: later timer firings or reply signals do nothing, and nothing happens
    // after cancel.
    if (mFailed || mDone)
        return;
    mFailed = true;
    detach();
    mDeadline.stop();
    Result result;
    result.outcome = outcome;
    result.message = message;
    // A failed result carries the byte count but no body.
    result.received = mResult.received;
    finish(std::move(result));
}

// By value on purpose: done may delete this fetch, and mResult with it, while
// it still reads the result.
void BoundedFetch::finish(Result result) { // NOLINT(performance-unnecessary-value-param)
    // Together with cancel, this keeps done from running more than once.
    if (mDone)
        return;
    mDone = true;
    // done may delete this fetch: nothing of it is used afterwards.
    auto done = std::move(mOnDone);
    if (done)
        done(result);
}
