#include "platform/desktops/linux/DingIcons.h"

#include "platform/desktops/linux/DesktopProcess.h"

#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

DingIcons::DingIcons(std::unique_ptr<DesktopProcess> process) : mProcess(std::move(process)) {}

DingIcons::~DingIcons() = default;

std::unique_ptr<DingIcons> DingIcons::Running() {
    // The extension runs its ding.js as a program; gjs runs it.
    const auto isDing = [](const QList<QByteArray> &arguments) {
        return std::ranges::any_of(arguments, [](const QByteArray &argument) {
            return argument.endsWith("/ding@rastersoft.com/ding.js");
        });
    };
    for (const QByteArray program : {"gjs", "gjs-console"}) {
        if (std::unique_ptr<DesktopProcess> process = DesktopProcess::Find(program, isDing))
            return std::make_unique<DingIcons>(std::move(process));
    }
    return nullptr;
}

bool DingIcons::ShowsHiddenFiles() const {
    // GSettings as the desktop sees them: its environment says where the
    // settings are (dconf's database in its configuration folder).
    // Found on this process's PATH: the desktop's environment says where
    // its settings are, not which program reads them.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (program.isEmpty())
        return false;
    QProcess gsettings;
    gsettings.setProgram(program);
    gsettings.setArguments({QStringLiteral("get"), QStringLiteral("org.gtk.Settings.FileChooser"),
                            QStringLiteral("show-hidden")});
    if (mProcess)
        gsettings.setProcessEnvironment(mProcess->Environment());
    gsettings.setStandardInputFile(QProcess::nullDevice());
    gsettings.setStandardErrorFile(QProcess::nullDevice());
    gsettings.start();
    if (!gsettings.waitForFinished(3000)) {
        gsettings.kill();
        gsettings.waitForFinished(1000);
        return false;
    }
    return gsettings.exitStatus() == QProcess::NormalExit && gsettings.exitCode() == 0 &&
           gsettings.readAllStandardOutput().trimmed() == "true";
}
