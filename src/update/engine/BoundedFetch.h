#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

// One GET with limits: at most maxBytes of body, abandoned when nothing
// arrives for idleTimeout or when the whole transfer takes longer than
// deadline (zero: no deadline). At most kMaxRedirects redirects are followed,
// and only to addresses that UrlPolicy allows coming from the requested
// address. The body goes into memory, or into sink when one is given.
class BoundedFetch : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRedirects = 5;

    enum class Outcome {
        Finished,
        Refused,
        TooLarge,
        TimedOut, // nothing arrived for idleTimeout
        TooSlow,  // the deadline passed while data was still arriving
        NetworkError,
        HttpError,
        WriteError
    };

    struct Result {
        Outcome outcome = Outcome::NetworkError;
        QString message; // a sentence for the user; empty when Finished
        QByteArray body; // the body when no sink was given
        qint64 received = 0;
        QString contentType;
    };

    struct Limits {
        qint64 maxBytes = 0;
        std::chrono::milliseconds idleTimeout{30000};
        std::chrono::milliseconds deadline{0};
    };

    // origin is the address that led to url (the feed, for its links); the
    // same rule applies to it and to every redirect.
    BoundedFetch(QNetworkAccessManager &manager, QUrl origin, QUrl url, Limits limits,
                 QIODevice *sink, QObject *parent = nullptr);
    ~BoundedFetch() override;

    // Starts the transfer; done is called once, later, from the event loop
    // (also for a refused address). progress, when set, gets the bytes so far.
    void start(std::function<void(const Result &)> done,
               std::function<void(qint64 received, qint64 total)> progress = {});
    // Stops without calling done.
    void cancel();

    // Used in messages: "the update feed", "the release notes", "the update".
    void setWhat(const QString &what) { mWhat = what; }

private:
    void request();
    void onReadyRead();
    void onFinished();
    // When the finished reply is a redirect: follows it (or fails, for too
    // many or a refused target) and returns true.
    bool followRedirect(int status);
    // Whether the finished reply failed in decompressing its body; message
    // then says so.
    bool decompressionFailed(QString *message) const;
    void fail(Outcome outcome, const QString &message);
    void finish(Result result);
    void detach();

    QNetworkAccessManager &mManager;
    QUrl mOrigin;
    QUrl mUrl;
    QUrl mCurrent; // mUrl, or where the server redirected it
    Limits mLimits;
    QIODevice *mSink;
    QString mWhat;
    QPointer<QNetworkReply> mReply;
    QTimer mIdle;
    QTimer mDeadline;
    Result mResult;
    int mRedirects = 0;
    bool mFailed = false;
    bool mDone = false;
    std::function<void(const Result &)> mOnDone;
    std::function<void(qint64, qint64)> mOnProgress;
};
