/*
 * Serves canned HTTP answers from a table of routes filled by route(). Each accepted socket
 * gathers its bytes until the blank line that ends the request head. It then gets exactly one
 * answer: the route's response, or a 404 for an unknown path. Every answered request's path is
 * appended to the list that hits() counts. trickle() lets a timer owned by the socket send the
 * body in pieces and close the connection.
 */
#include "TestHttpServer.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>

TestHttpServer::TestHttpServer(QObject *parent) : QObject(parent) {
    connect(&mServer, &QTcpServer::newConnection, this, &TestHttpServer::onNewConnection);
}

bool TestHttpServer::listen(const QHostAddress &address) {
    mAddress = address;
    return mServer.listen(address, 0);
}

QUrl TestHttpServer::url(const QString &path, const QString &host) const {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host.isEmpty() ? mAddress.toString() : host);
    url.setPort(port());
    url.setPath(path);
    return url;
}

void TestHttpServer::route(const QString &path, const Response &response) {
    mRoutes.insert(path, response);
}

int TestHttpServer::hits(const QString &path) const {
    return path.isEmpty() ? int(mRequests.size()) : int(mRequests.count(path));
}

void TestHttpServer::onNewConnection() {
    // A single newConnection signal can stand for several queued sockets, so the loop takes
    // pending connections until none is left.
    while (QTcpSocket *socket = mServer.nextPendingConnection()) {
        ++mConnections;
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void TestHttpServer::onReadyRead(QTcpSocket *socket) {
    // A request head may arrive over several readyRead calls, so the bytes pile up in the socket's
    // "request" property.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    // The "answered" flag stops later bytes on the same connection from producing a second
    // response. Any request body is never looked at.
    if (socket->property("answered").toBool() || !request.contains("\r\n\r\n"))
        return;
    socket->setProperty("answered", true);

    // The path is the request line's second word: "GET /feed.json HTTP/1.1" yields "/feed.json". A
    // request line with only one word yields an empty path, which is recorded and gets the 404
    // unless that path was routed.
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = line.size() >= 2 ? QString::fromLatin1(line.at(1)) : QString();
    mRequests.append(path);

    Response response;
    if (mRoutes.contains(path)) {
        response = mRoutes.value(path);
    } else {
        response.status = 404;
        response.reason = "Not Found";
        response.body = "no such file";
    }
    // A hanging route is still counted, but the socket stays open and nothing is written to it.
    if (response.hang)
        return;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason +
                      "\r\nConnection: close\r\nContent-Type: " + response.contentType + "\r\n";
    // Any contentLength below -1, such as -2, adds no Content-Length header, so the client reads
    // the body until the connection closes.
    if (response.contentLength >= 0)
        head += "Content-Length: " + QByteArray::number(response.contentLength) + "\r\n";
    else if (response.contentLength == -1)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto &header : response.headers)
        head += header.first + ": " + header.second + "\r\n";
    if (response.trickleMs > 0) {
        socket->write(head + "\r\n");
        trickle(socket, response.body, response.trickleMs);
        return;
    }
    socket->write(head + "\r\n" + response.body);
    socket->disconnectFromHost();
}

void TestHttpServer::trickle(QTcpSocket *socket, const QByteArray &body, int intervalMs) {
    // Giving the timer the socket as parent means it goes away with the socket when the socket is
    // deleted on disconnect. The lambda's captures are const, so the shared counter is what lets
    // it advance. For a body of "abc" at 10 ms, one byte goes out on each of the first three
    // ticks, and the fourth tick closes the connection.
    auto *timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
        if (*sent >= body.size() || socket->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
    });
    timer->start(intervalMs);
}
