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
// deadline (zero: no deadline). Redirects are followed only to addresses that
// UrlPolicy allows coming from the requested address. The body goes into memory, or into sink when
// one is given.
class BoundedFetch : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Finished,
        Refused,
        TooLarge,
        TimedOut,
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
    void onReadyRead();
    void onRedirected(const QUrl &target);
    void onFinished();
    void fail(Outcome outcome, const QString &message);
    void finish(Result result);
    void detach();

    QNetworkAccessManager &mManager;
    QUrl mOrigin;
    QUrl mUrl;
    Limits mLimits;
    QIODevice *mSink;
    QString mWhat;
    QPointer<QNetworkReply> mReply;
    QTimer mIdle;
    QTimer mDeadline;
    Result mResult;
    bool mFailed = false;
    bool mDone = false;
    std::function<void(const Result &)> mOnDone;
    std::function<void(qint64, qint64)> mOnProgress;
};
