#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

// One request to an xdg-desktop-portal: the portal answers a call with the
// path of a request object and later sends that object's Response signal.
// The receiver listens on the path the portal will use (made from the
// connection's name and a token of ours) before the call is made, so that
// no answer is missed, and deletes itself after the one answer.
class PortalRequest : public QObject {
    Q_OBJECT

public:
    using Answer = std::function<void(uint response, const QVariantMap &results)>;

    // A token not used before by this program.
    static QString NewToken();

    // Listens for the answer to the request with handle_token token; answer
    // runs once with it.
    PortalRequest(QDBusConnection bus, const QString &token, Answer answer,
                  QObject *parent = nullptr);

    // The portal named another path than expected (an old portal): listens
    // there instead.
    void Follow(const QString &path);

private slots:
    void OnResponse(uint response, const QVariantMap &results);

private:
    void Listen(const QString &path);

    QDBusConnection mBus;
    QString mPath;
    Answer mAnswer;
};
