#include "platform/session/SystemLog.h"

#include <QCoreApplication>
#include <syslog.h>

namespace SystemLog {

namespace {
std::function<void(const QString &)> &testSink() {
    static std::function<void(const QString &)> sink;
    return sink;
}
} // namespace

void Write(const QString &entry) {
    if (testSink()) {
        testSink()(entry);
        return;
    }
    // Qt's own journald and syslog output are switched off in Debian's build,
    // so the entry goes to syslog(3) directly. "%s" keeps a '%' in the text
    // from being read as a format.
    static const QByteArray ident = [] {
        QByteArray name = QCoreApplication::applicationName().toUtf8();
        return name.isEmpty() ? QByteArray("hushtray") : name;
    }();
    openlog(ident.constData(), LOG_PID, LOG_USER);
    syslog(LOG_INFO, "%s", entry.toUtf8().constData());
}

void SetSinkForTesting(std::function<void(const QString &)> sink) {
    testSink() = std::move(sink);
}

} // namespace SystemLog
