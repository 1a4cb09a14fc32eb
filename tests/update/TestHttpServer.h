#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A tiny HTTP/1.1 server for the updater's tests: canned answers by path, one
// request per connection. A route can also never answer, or answer very
// slowly, to test timeouts.
class TestHttpServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray contentType = "application/octet-stream";
        QByteArray body;
        // Content-Length to announce; -1: the body's size; -2: none (the end of
        // the body is the end of the connection).
        qint64 contentLength = -1;
        QList<QPair<QByteArray, QByteArray>> headers;
        // Read the request, then say nothing and keep the connection open.
        bool hang = false;
        // When above zero: send the head at once, then the body one byte
        // every trickleMs milliseconds.
        int trickleMs = 0;
    };

    explicit TestHttpServer(QObject *parent = nullptr);

    bool listen(const QHostAddress &address = QHostAddress::LocalHost);
    quint16 port() const { return mServer.serverPort(); }
    // http://<host>:<port><path>; host defaults to the listening address.
    QUrl url(const QString &path, const QString &host = QString()) const;

    void route(const QString &path, const Response &response);
    // Forgets the routes and the requests seen so far.
    void reset() {
        mRoutes.clear();
        mRequests.clear();
    }
    // Requests seen for path (or for any path with an empty string).
    int hits(const QString &path = QString()) const;
    // Connections accepted so far.
    int connections() const { return mConnections; }

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void trickle(QTcpSocket *socket, const QByteArray &body, int intervalMs);

    QTcpServer mServer;
    QHostAddress mAddress;
    QHash<QString, Response> mRoutes;
    QList<QString> mRequests;
    int mConnections = 0;
};
