#include "cli/lib/WatchSharing.h"

#include "core/HideWhileSharing.h"
#include "platform/files/DesktopFolder.h"
#include "platform/files/DesktopFolderError.h"
#include "platform/files/FileNameText.h"
#include "platform/files/IOException.h"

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
        // English has no catalog, so its singular is a text of its own; the
        // plural is a counted text for the languages that have more forms.
        Event(count == 1 ? WatchSharing::tr("sharing started: hid 1 item")
                         : WatchSharing::tr("sharing started: hid %n items", nullptr, count));
    });
    QObject::connect(&watch, &HideWhileSharing::AlreadyHidden, [] {
        Event(WatchSharing::tr("sharing started: nothing is shown on the Desktop, nothing hidden"));
    });
    QObject::connect(&watch, &HideWhileSharing::SharingEnded, [&watch] {
        if (!watch.PendingRestore().IsEmpty())
            Event(WatchSharing::tr("sharing ended: the Desktop comes back in %1 s unless another "
                                   "share starts")
                      .arg(HideWhileSharing::kGraceMs / 1000));
        else
            Event(WatchSharing::tr("sharing ended"));
    });
    QObject::connect(&watch, &HideWhileSharing::DesktopRestored, [](int count) {
        Event(count == 1 ? WatchSharing::tr("restored: showed 1 item")
                         : WatchSharing::tr("restored: showed %n items", nullptr, count));
    });
    QObject::connect(&watch, &HideWhileSharing::Failed, [](const QString &reason) {
        Say(stderr, WatchSharing::tr("Error: %1").arg(reason));
    });

    watch.Start();
    if (!watch.IsWatching()) {
        Say(stderr, WatchSharing::tr("Error: cannot watch for screen sharing: %1")
                        .arg(watch.Unavailable()));
        return 1;
    }
    // From now on PipeWire may go and come back; the watch goes on.
    QObject::connect(&watch, &HideWhileSharing::WatchingChanged, [&watch](bool watching) {
        if (watching)
            Note(WatchSharing::tr("PipeWire is back: watching for screen sharing again."));
        else
            Note(watch.Unavailable());
    });
    Note(WatchSharing::tr("watching for screen sharing (Desktop folder \"%1\")")
             .arg(FileNameText::Decode(desktop)));
    return QCoreApplication::exec();
}
