/*
 * Runs a PipeWire daemon of the test's own from a temporary runtime folder and drives it with
 * pw-cli. The constructor writes the configuration into the folder, makes the folder owner-only
 * and points XDG_RUNTIME_DIR at it for the whole process. Start launches pipewire with that
 * configuration and polls pw-cli until the daemon answers. MakeNode and StartShare add lingering
 * nodes, and RemoveNode finds a node's id by its name and destroys it. Each pw-cli call is a
 * process of its own, bounded by kCommandMs.
 */
#include "PrivatePipeWire.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace {

// The native protocol, nodes made from SPA factories (a null sink stands
// in for a compositor's video stream: only a node's properties matter
// here), the metadata pw-cli asks for, and access for every client.
const char *const configuration = R"(context.properties = {
    core.daemon = true
    core.name   = pipewire-0
    log.level   = 1
}
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.*       = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-spa-node-factory }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-access }
]
)";

// The bound for each wait: the daemon's launch, each pw-cli run, Start's polling as a whole and
// Stop's wait for the end.
constexpr int kCommandMs = 10000;

} // namespace

PrivatePipeWire::PrivatePipeWire() {
    // Without the folder the environment is left as it was, and IsValid reports false.
    if (!mRuntime.isValid())
        return;
    // Owner-only (0700), as a runtime folder is expected to be.
    QFile::setPermissions(mRuntime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile conf(mRuntime.path() + QStringLiteral("/pipewire.conf"));
    if (conf.open(QIODevice::WriteOnly))
        conf.write(configuration);
    // Every client this process starts or is, pipewire, pw-cli and the watcher under test alike,
    // looks for the socket here; the two PipeWire variables are unset so an inherited value cannot
    // take precedence.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(mRuntime.path()));
    qunsetenv("PIPEWIRE_RUNTIME_DIR");
    qunsetenv("PIPEWIRE_REMOTE");
    // The daemon's errors show in the test's output, and its ordinary output is dropped.
    mDaemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mDaemon.setStandardOutputFile(QProcess::nullDevice());
}

PrivatePipeWire::~PrivatePipeWire() {
    Stop();
}

bool PrivatePipeWire::Start() {
    if (IsRunning())
        return true;
    mDaemon.start(QStringLiteral("pipewire"),
                  {QStringLiteral("-c"), mRuntime.path() + QStringLiteral("/pipewire.conf")});
    // A launched process may not have made its socket yet, hence the polling below; the worst case
    // is about 10 s here plus 10 s of polling.
    if (!mDaemon.waitForStarted(kCommandMs))
        return false;
    const QDeadlineTimer deadline(kCommandMs);
    while (!deadline.hasExpired()) {
        // Object 0 is the core, so any answer means the socket is up; a single pw-cli run may
        // itself take up to kCommandMs.
        if (PwCli({QStringLiteral("info"), QStringLiteral("0")}))
            return true;
        QThread::msleep(50);
    }
    return false;
}

void PrivatePipeWire::Stop(bool kill) {
    if (!IsRunning())
        return;
    // kill sends SIGKILL and terminate sends SIGTERM; the destructor uses the latter.
    if (kill)
        mDaemon.kill();
    else
        mDaemon.terminate();
    mDaemon.waitForFinished(kCommandMs);
}

bool PrivatePipeWire::MakeNode(const QString &name, const QString &properties) {
    // For example, MakeNode("share", "media.class=Video/Source") runs create-node adapter "{
    // factory.name=support.null-audio-sink node.name=share object.linger=true
    // media.class=Video/Source }"; object.linger keeps the node after pw-cli ends.
    return PwCli({QStringLiteral("create-node"), QStringLiteral("adapter"),
                  QStringLiteral("{ factory.name=support.null-audio-sink node.name=%1 "
                                 "object.linger=true %2 }")
                      .arg(name, properties)});
}

bool PrivatePipeWire::StartShare(const QString &name) {
    return MakeNode(name,
                    QStringLiteral("media.class=Video/Source media.name=meta-screen-cast-src"));
}

bool PrivatePipeWire::RemoveNode(const QString &name) {
    QByteArray listing;
    // False when the listing cannot be had or no node carries the name; only the first match is
    // destroyed.
    if (!PwCli({QStringLiteral("ls"), QStringLiteral("Node")}, &listing))
        return false;
    // "\tid 42, type PipeWire:Interface:Node/3" and below it the properties.
    QString id;
    // Each id line sets the current id, and the node.name line below it belongs to that id.
    const QRegularExpression idLine(QStringLiteral("^\\s*id (\\d+),"));
    const QString wanted = QStringLiteral("node.name = \"%1\"").arg(name);
    for (const QString &line : QString::fromUtf8(listing).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = idLine.match(line);
        if (match.hasMatch())
            id = match.captured(1);
        else if (line.contains(wanted) && !id.isEmpty())
            return PwCli({QStringLiteral("destroy"), id});
    }
    return false;
}

bool PrivatePipeWire::PwCli(const QStringList &arguments, QByteArray *output) {
    QProcess cli;
    cli.setProcessChannelMode(QProcess::SeparateChannels);
    cli.start(QStringLiteral("pw-cli"), arguments);
    // On a timeout the run is killed and reaped, so no pw-cli stays behind, and any output is
    // dropped.
    if (!cli.waitForFinished(kCommandMs)) {
        cli.kill();
        cli.waitForFinished();
        return false;
    }
    if (output != nullptr)
        *output = cli.readAllStandardOutput();
    // A crash or a nonzero exit code counts as a failure.
    return cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0;
}
