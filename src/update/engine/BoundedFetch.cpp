#include "update/engine/BoundedFetch.h"

#include "update/engine/UrlPolicy.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

constexpr int kMaxRedirects = 5;
constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1024 * kKiB;

QString sizeText(qint64 bytes) {
    if (bytes >= kMiB && bytes % kMiB == 0)
        return QStringLiteral("%1 MiB").arg(bytes / kMiB);
    if (bytes >= kKiB && bytes % kKiB == 0)
        return QStringLiteral("%1 KiB").arg(bytes / kKiB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString capitalised(const QString &text) {
    return text.isEmpty() ? text : text.front().toUpper() + text.mid(1);
}

} // namespace

BoundedFetch::BoundedFetch(QNetworkAccessManager &manager, QUrl origin, QUrl url, Limits limits,
                           QIODevice *sink, QObject *parent)
    : QObject(parent), mManager(manager), mOrigin(std::move(origin)), mUrl(std::move(url)),
      mLimits(limits), mSink(sink), mWhat(QStringLiteral("the file")) {
    mIdle.setSingleShot(true);
    mDeadline.setSingleShot(true);
    connect(&mIdle, &QTimer::timeout, this, [this] {
        fail(Outcome::TimedOut,
             QStringLiteral("The server did not answer in time while sending %1.").arg(mWhat));
    });
    connect(&mDeadline, &QTimer::timeout, this, [this] {
        fail(Outcome::TimedOut, QStringLiteral("Loading %1 took too long.").arg(mWhat));
    });
}

BoundedFetch::~BoundedFetch() {
    detach();
}

void BoundedFetch::detach() {
    mIdle.stop();
    mDeadline.stop();
    if (QNetworkReply *reply = mReply.data()) {
        mReply.clear();
        // No signal of the reply may reach a fetch that has given it up.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void BoundedFetch::start(std::function<void(const Result &)> done,
                         std::function<void(qint64, qint64)> progress) {
    mOnDone = std::move(done);
    mOnProgress = std::move(progress);
    if (!UrlPolicy::IsAllowedFrom(mOrigin, mUrl)) {
        // Refused before any connection; reported from the event loop like
        // every other outcome.
        QMetaObject::invokeMethod(
            this, [this] { fail(Outcome::Refused, UrlPolicy::RefusalMessage(mUrl)); },
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(mUrl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("%1/%2").arg(QCoreApplication::applicationName(),
                                                  QCoreApplication::applicationVersion()));
    mReply = mManager.get(request);
    connect(mReply, &QNetworkReply::readyRead, this, &BoundedFetch::onReadyRead);
    connect(mReply, &QNetworkReply::redirected, this, &BoundedFetch::onRedirected);
    connect(mReply, &QNetworkReply::finished, this, &BoundedFetch::onFinished);
    connect(mReply, &QNetworkReply::downloadProgress, this,
            [this](qint64, qint64) { mIdle.start(mLimits.idleTimeout); });
    mIdle.start(mLimits.idleTimeout);
    if (mLimits.deadline.count() > 0)
        mDeadline.start(mLimits.deadline);
}

void BoundedFetch::cancel() {
    mDone = true;
    detach();
}

void BoundedFetch::onRedirected(const QUrl &target) {
    if (!UrlPolicy::IsAllowedFrom(mOrigin, target) || !UrlPolicy::IsAllowedFrom(mUrl, target)) {
        fail(Outcome::Refused, UrlPolicy::RefusalMessage(target));
        return;
    }
    emit mReply->redirectAllowed();
}

void BoundedFetch::onReadyRead() {
    if (mFailed || !mReply)
        return;
    mIdle.start(mLimits.idleTimeout);
    // A declared size over the limit is refused before the body is read.
    const QVariant declared = mReply->header(QNetworkRequest::ContentLengthHeader);
    const int status = mReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool success = status == 0 || (status >= 200 && status < 300);
    if (success && declared.isValid() && declared.toLongLong() > mLimits.maxBytes) {
        fail(Outcome::TooLarge, QStringLiteral("%1 is too large (over %2).")
                                    .arg(capitalised(mWhat), sizeText(mLimits.maxBytes)));
        return;
    }
    const QByteArray chunk = mReply->readAll();
    if (!success)
        return; // error bodies are not kept; onFinished reports the status
    if (mResult.received + chunk.size() > mLimits.maxBytes) {
        fail(Outcome::TooLarge, QStringLiteral("%1 is too large (over %2).")
                                    .arg(capitalised(mWhat), sizeText(mLimits.maxBytes)));
        return;
    }
    mResult.received += chunk.size();
    if (mSink != nullptr) {
        if (mSink->write(chunk) != chunk.size()) {
            fail(Outcome::WriteError, QStringLiteral("%1 could not be saved: %2")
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
    onReadyRead();
    if (mFailed)
        return;
    QNetworkReply *reply = mReply.data();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300) {
        const QString reason =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        const QString code = reason.isEmpty()
                                 ? QString::number(status)
                                 : QStringLiteral("%1 %2").arg(status).arg(reason.simplified());
        fail(Outcome::HttpError,
             QStringLiteral("The server could not deliver %1 (HTTP %2).").arg(mWhat, code));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        fail(Outcome::NetworkError, QStringLiteral("The update server could not be reached "
                                                   "for %1: %2")
                                        .arg(mWhat, reply->errorString()));
        return;
    }
    mResult.outcome = Outcome::Finished;
    mResult.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    detach();
    finish(std::move(mResult));
}

void BoundedFetch::fail(Outcome outcome, const QString &message) {
    if (mFailed || mDone)
        return;
    mFailed = true;
    detach();
    Result result;
    result.outcome = outcome;
    result.message = message;
    result.received = mResult.received;
    finish(std::move(result));
}

// By value on purpose: done may delete this fetch, and mResult with it, while
// it still reads the result.
void BoundedFetch::finish(Result result) { // NOLINT(performance-unnecessary-value-param)
    if (mDone)
        return;
    mDone = true;
    // done may delete this fetch: nothing of it is used afterwards.
    auto done = std::move(mOnDone);
    if (done)
        done(result);
}
