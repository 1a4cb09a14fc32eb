#include "cli/lib/WatchSharing.h"

#include "core/HideWhileSharing.h"
#include "platform/DesktopFolder.h"
#include "platform/DesktopFolderError.h"
#include "platform/IOException.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

const char *const programName = "hushctl";

void Say(std::FILE *stream, const QString &text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// An event, for the person and for scripts reading the output.
void Event(const QString &text) {
    Say(stdout, text);
}

void Note(const QString &text) {
    Say(stderr, QStringLiteral("%1: %2").arg(QLatin1String(programName), text));
}

QString Items(int count) {
    return count == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(count);
}

} // namespace

int WatchSharing::Run(const QByteArray &desktop) {
    // The folder is checked now, as every command does, so that a mistake
    // shows at once and not at the first share.
    try {
        DesktopFolder::Open(desktop);
    } catch (const DesktopFolderError &e) {
        Note(QString::fromUtf8(e.what()));
        return 2;
    } catch (const IOException &e) {
        Note(QString::fromUtf8(e.what()));
        return 2;
    }

    HideWhileSharing watch(desktop);
    QObject::connect(&watch, &HideWhileSharing::DesktopHidden, [](int count) {
        Event(QStringLiteral("sharing started: hid %1").arg(Items(count)));
    });
    QObject::connect(&watch, &HideWhileSharing::AlreadyHidden, [] {
        Event(QStringLiteral("sharing started: nothing is shown on the Desktop, nothing hidden"));
    });
    QObject::connect(&watch, &HideWhileSharing::SharingEnded, [&watch] {
        if (!watch.PendingRestore().IsEmpty())
            Event(QStringLiteral("sharing ended: the Desktop comes back in %1 s unless another "
                                 "share starts")
                      .arg(HideWhileSharing::kGraceMs / 1000));
        else
            Event(QStringLiteral("sharing ended"));
    });
    QObject::connect(&watch, &HideWhileSharing::DesktopRestored, [](int count) {
        Event(QStringLiteral("restored: showed %1").arg(Items(count)));
    });
    QObject::connect(&watch, &HideWhileSharing::Failed, [](const QString &reason) {
        Say(stderr, QStringLiteral("Error: ") + reason);
    });

    watch.Start();
    if (!watch.IsWatching()) {
        Say(stderr,
            QStringLiteral("Error: cannot watch for screen sharing: ") + watch.Unavailable());
        return 1;
    }
    // From now on PipeWire may go and come back; the watch goes on.
    QObject::connect(&watch, &HideWhileSharing::WatchingChanged, [&watch](bool watching) {
        if (watching)
            Note(QStringLiteral("PipeWire is back: watching for screen sharing again."));
        else
            Note(watch.Unavailable());
    });
    Note(QStringLiteral("watching for screen sharing (Desktop folder \"%1\")")
             .arg(QFile::decodeName(desktop)));
    return QCoreApplication::exec();
}
