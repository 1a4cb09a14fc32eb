/*
 * Reads and puts back the places of desktop icons in plasmashell's Folder View containments. Each
 * containment's settings (url, sortMode, showHiddenFiles, positions) come from the running shell
 * through its evaluateScript D-Bus call when it answers, else from the applets file read with
 * PlasmaAppletsFile. Read turns each name's entries, per containment and screen grid, into a JSON
 * list, and PutBack parses that list again with KeptPlaces. PutBack merges the entries into each
 * containment's positions with PlasmaPositions and hands the result to the shell by script. When
 * the shell does not answer or the write fails, it stops the shell, edits the file and starts it
 * again.
 */
#include "platform/desktops/linux/PlasmaFolderViewIcons.h"

#include "platform/desktops/linux/DesktopProcess.h"
#include "platform/desktops/linux/PlasmaAppletsFile.h"
#include "platform/desktops/linux/PlasmaPositions.h"
#include "platform/files/posix/OtherProgramFile.h"
#include "platform/session/SystemLog.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QThread>
#include <QUrl>
#include <cstdlib>

namespace {

// Only containments of this plugin are handled: the read script matches it against each desktop's
// type, FromFile against each group's plugin key.
const QString folderViewPlugin = QStringLiteral("org.kde.plasma.folder");

// What the shell gives for each Folder View containment, as JSON.
const QString readScript = QStringLiteral(R"(
var text = function (value) { return value === undefined || value === null ? "" : String(value); };
var out = [];
var all = desktops();
for (var i = 0; i < all.length; ++i) {
    var d = all[i];
    if (d.type != "%1") continue;
    d.currentConfigGroup = ["General"];
    out.push({id: text(d.id), url: text(d.readConfig("url")),
              sortMode: text(d.readConfig("sortMode")),
              showHiddenFiles: text(d.readConfig("showHiddenFiles")),
              positions: text(d.readConfig("positions"))});
}
print(JSON.stringify(out));
)");

// Sets the containments' places and has each read them again; "wanted" is
// a JSON object by containment id. The places go as a list of one item, as
// Folder View keeps them: a plain string is stored but not taken up.
const QString writeScript = QStringLiteral(R"(
var wanted = %1;
var all = desktops();
for (var i = 0; i < all.length; ++i) {
    var d = all[i];
    var w = wanted[String(d.id)];
    if (w === undefined) continue;
    d.currentConfigGroup = ["General"];
    d.writeConfig("positions", [w.positions]);
    if (w.manual) d.writeConfig("sortMode", -1);
    d.reloadConfig();
}
print("done");
)");

QByteArray Canonical(const QByteArray &path) {
    // realpath resolves symbolic links and "." and ".." parts, so two spellings of one folder
    // compare equal; a path it cannot resolve, such as a missing one, is compared as given.
    char *resolved = ::realpath(path.constData(), nullptr);
    if (resolved == nullptr)
        return path;
    QByteArray result(resolved);
    // realpath with a null buffer returns memory from malloc, so it is released with free.
    std::free(resolved);
    return result;
}

// JSON as a JavaScript expression: the two line separators JSON allows in
// a string end a line in older JavaScript.
QString AsScript(const QJsonObject &object) {
    QString text = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    text.replace(QChar(0x2028), QLatin1String("\\u2028"));
    text.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return text;
}

// One kept place of an item: in which containment and grid, and the entry.
struct KeptPlace {
    // Containment id, as the shell or the applets file reports it.
    QString containment;
    // Key of the screen grid in PlasmaPositions' Grids().
    QString screen;
    // The grid's header as Grids() gives it, handed back to PlasmaPositions::Put.
    QStringList header;
    PlasmaPositions::Entry entry;
    // Whether the containment sorted by hand (sortMode "-1") when the place was read.
    bool manual = false;
};

// All kept places of one name go into one compact JSON array; this is the text Read returns for a
// name and KeptPlaces parses.
QByteArray PlaceText(const std::vector<KeptPlace> &kept) {
    QJsonArray list;
    for (const KeptPlace &place : kept) {
        list.append(
            QJsonObject{{QStringLiteral("containment"), place.containment},
                        {QStringLiteral("screen"), place.screen},
                        {QStringLiteral("header"), QJsonArray::fromStringList(place.header)},
                        {QStringLiteral("url"), place.entry.url},
                        {QStringLiteral("row"), place.entry.row},
                        {QStringLiteral("cell"), place.entry.cell},
                        {QStringLiteral("manual"), place.manual}});
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

std::vector<KeptPlace> KeptPlaces(const QByteArray &text) {
    std::vector<KeptPlace> kept;
    // Text that is no JSON array gives an empty list. Missing row, cell or header become empty,
    // and missing manual becomes false.
    for (const auto &value : QJsonDocument::fromJson(text).array()) {
        const QJsonObject object = value.toObject();
        KeptPlace place;
        place.containment = object.value(QStringLiteral("containment")).toString();
        place.screen = object.value(QStringLiteral("screen")).toString();
        for (const auto &number : object.value(QStringLiteral("header")).toArray())
            place.header.append(number.toString());
        place.entry = {object.value(QStringLiteral("url")).toString(),
                       object.value(QStringLiteral("row")).toString(),
                       object.value(QStringLiteral("cell")).toString()};
        place.manual = object.value(QStringLiteral("manual")).toBool();
        // An entry without containment, screen or url is dropped, since PutBack could not place
        // it.
        if (!place.containment.isEmpty() && !place.screen.isEmpty() && !place.entry.url.isEmpty())
            kept.push_back(place);
    }
    return kept;
}

} // namespace

PlasmaFolderViewIcons::PlasmaFolderViewIcons(QByteArray configHome, QByteArray desktopFolder,
                                             std::unique_ptr<DesktopProcess> process)
    : mConfigHome(std::move(configHome)), mDesktopFolder(std::move(desktopFolder)),
      mProcess(std::move(process)) {}

PlasmaFolderViewIcons::~PlasmaFolderViewIcons() = default;

std::unique_ptr<PlasmaFolderViewIcons> PlasmaFolderViewIcons::Running() {
    std::unique_ptr<DesktopProcess> process = DesktopProcess::Find("plasmashell");
    if (!process)
        return nullptr;
    const QByteArray configHome = process->ConfigHome();
    // The config and Desktop folders come from the process found, not from this program.
    const QByteArray desktopFolder = process->DesktopFolder();
    return std::make_unique<PlasmaFolderViewIcons>(configHome, desktopFolder, std::move(process));
}

QByteArray PlasmaFolderViewIcons::AppletsFile() const {
    return mConfigHome + "/plasma-org.kde.plasma.desktop-appletsrc";
}

std::optional<QString> PlasmaFolderViewIcons::Evaluate(const QString &script) const {
    // With no process there is no shell to ask, and callers fall back to the file.
    if (!mProcess)
        return std::nullopt;
    // The shell's own session bus, which is this process's in a session.
    const QString address = QString::fromLocal8Bit(mProcess->Variable("DBUS_SESSION_BUS_ADDRESS"));
    const QString ours = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    // When the shell's bus address is unknown or equals ours, the shared session connection is
    // used; otherwise a separate connection named "plasmashell" is opened to the shell's bus.
    QDBusConnection bus =
        address.isEmpty() || address == ours
            ? QDBusConnection::sessionBus()
            : QDBusConnection::connectToBus(address, QStringLiteral("plasmashell"));
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
        QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
    call << script;
    // Blocks for up to 5000 ms; an error reply, a timeout or a reply without arguments counts as
    // no answer.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    // What the script printed comes back as the first reply argument.
    return reply.arguments().constFirst().toString();
}

std::optional<std::vector<PlasmaFolderViewIcons::Containment>>
PlasmaFolderViewIcons::FromShell() const {
    // The plugin id fills the script's %1, and the script prints a JSON array of objects whose
    // fields are all strings.
    const std::optional<QString> printed = Evaluate(readScript.arg(folderViewPlugin));
    if (!printed)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(printed->trimmed().toUtf8(), &error);
    // Output that is no JSON array gives nothing, the same as no shell, so Containments falls back
    // to the file.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    std::vector<Containment> containments;
    for (const auto &value : document.array()) {
        const QJsonObject object = value.toObject();
        // Missing fields become empty strings; an array item that is no object gives a containment
        // with every field empty.
        containments.push_back({object.value(QStringLiteral("id")).toString(),
                                object.value(QStringLiteral("url")).toString(),
                                object.value(QStringLiteral("sortMode")).toString(),
                                object.value(QStringLiteral("showHiddenFiles")).toString(),
                                object.value(QStringLiteral("positions")).toString()});
    }
    return containments;
}

std::vector<PlasmaFolderViewIcons::Containment> PlasmaFolderViewIcons::FromFile() const {
    std::vector<Containment> containments;
    const std::optional<QByteArray> text = OtherProgramFile::Read(AppletsFile());
    // An unreadable applets file gives no containments.
    if (!text)
        return containments;
    const PlasmaAppletsFile file(*text);
    for (const QString &id : file.ContainmentIds()) {
        const QByteArray group = "[Containments][" + id.toUtf8() + ']';
        // Only groups whose plugin key is the Folder View plugin are kept; their folder settings
        // sit in the nested "[General]" group.
        if (file.Value(group, "plugin").value_or(QString()) != folderViewPlugin)
            continue;
        const QByteArray general = group + "[General]";
        // A missing key reads as an empty string, as the read script gives one.
        const auto value = [&](const QByteArray &key) {
            return file.Value(general, key).value_or(QString());
        };
        containments.push_back(
            {id, value("url"), value("sortMode"), value("showHiddenFiles"), value("positions")});
    }
    return containments;
}

std::vector<PlasmaFolderViewIcons::Containment> PlasmaFolderViewIcons::Containments() const {
    // The shell's answer is used whenever it parses, even when it lists no containments; only a
    // failed call or bad output leads to the file.
    if (std::optional<std::vector<Containment>> live = FromShell())
        return *live;
    return FromFile();
}

std::optional<QString> PlasmaFolderViewIcons::FolderPathIn(const Containment &containment,
                                                           const QByteArray &folder) const {
    const QString url = containment.url.trimmed();
    // An empty url or "desktop:" means the Desktop folder, shown at path "/", so the folder must
    // resolve to the same place as mDesktopFolder.
    if (url.isEmpty() || url == QLatin1String("desktop:/") || url == QLatin1String("desktop:")) {
        if (Canonical(folder) != Canonical(mDesktopFolder))
            return std::nullopt;
        return QStringLiteral("/");
    }
    const QUrl shown(url);
    // Remote and other non-file URLs never match a local folder.
    if (!shown.isLocalFile())
        return std::nullopt;
    if (Canonical(folder) != Canonical(QFile::encodeName(shown.toLocalFile())))
        return std::nullopt;
    return shown.path(QUrl::FullyDecoded);
}

bool PlasmaFolderViewIcons::ShowsHiddenFiles() const {
    try {
        // True as soon as one containment with showHiddenFiles "true", in any case, shows the
        // Desktop folder; an exception while gathering counts as false.
        for (const Containment &containment : Containments()) {
            if (containment.showHiddenFiles.compare(QLatin1String("true"), Qt::CaseInsensitive) ==
                    0 &&
                FolderPathIn(containment, mDesktopFolder))
                return true;
        }
    } catch (const std::exception &) {
        return false;
    }
    return false;
}

DesktopIcons::Places PlasmaFolderViewIcons::Read(const QByteArray &folder,
                                                 const std::vector<QByteArray> &names) const {
    std::map<QByteArray, std::vector<KeptPlace>> found;
    for (const Containment &containment : Containments()) {
        const std::optional<QString> folderPath = FolderPathIn(containment, folder);
        if (!folderPath)
            continue;
        // A containment whose positions PlasmaPositions cannot parse is skipped, so none of its
        // items gets a place from it.
        const std::optional<PlasmaPositions> positions =
            PlasmaPositions::FromSetting(containment.positions);
        if (!positions)
            continue;
        // One item may stand in several containments and screens; each hit is appended, so
        // found[name] lists every place.
        for (const auto &[screen, grid] : positions->Grids()) {
            const QHash<QString, PlasmaPositions::Entry> entries =
                positions->EntriesByName(screen, *folderPath);
            if (entries.isEmpty())
                continue;
            for (const QByteArray &name : names) {
                const QString fileName = QString::fromUtf8(name);
                // Folder View's URLs are text: a name that is no UTF-8 has none.
                const auto entry = entries.constFind(fileName);
                // fileName.toUtf8() != name catches names whose bytes change when decoded, so such
                // a name is never matched to another name's entry.
                if (entry == entries.constEnd() || fileName.toUtf8() != name)
                    continue;
                // manual records whether the containment sorted by hand ("-1") when the place was
                // read.
                found[name].push_back({containment.id, screen, grid.header, *entry,
                                       containment.sortMode == QLatin1String("-1")});
            }
        }
    }
    Places places;
    // A name with no entry anywhere is left out of the result rather than given empty text.
    for (const auto &[name, kept] : found)
        places.emplace(name, PlaceText(kept));
    return places;
}

void PlasmaFolderViewIcons::PutBack(const QByteArray &folder, const Places &places) {
    std::map<QString, std::vector<KeptPlace>> byContainment;
    // Places are regrouped by containment id, since one name's text can hold entries for several
    // containments.
    for (const auto &[name, text] : places) {
        for (const KeptPlace &place : KeptPlaces(text))
            byContainment[place.containment].push_back(place);
    }
    // When no text gives a usable place, nothing is written and the shell is never asked.
    if (byContainment.empty())
        return;
    // The shell gives an item it finds anew the first free cell and writes
    // that: the places go in after it has listed every item shown (its
    // entry is in the grid again), or after a while.
    const auto listed = [&](const std::vector<Containment> &containments) {
        for (const Containment &containment : containments) {
            const auto kept = byContainment.find(containment.id);
            if (kept == byContainment.end())
                continue;
            const std::optional<PlasmaPositions> positions =
                PlasmaPositions::FromSetting(containment.positions);
            if (!positions)
                continue;
            std::map<QString, QSet<QString>> urls;
            for (const auto &[screen, grid] : positions->Grids()) {
                for (const PlasmaPositions::Entry &entry : grid.entries)
                    urls[screen].insert(entry.url);
            }
            for (const KeptPlace &place : kept->second) {
                const auto grid = urls.find(place.screen);
                // One missing url is enough to keep waiting.
                if (grid == urls.end() || !grid->second.contains(place.entry.url))
                    return false;
            }
        }
        return true;
    };
    std::optional<std::vector<Containment>> live = FromShell();
    const bool shellAnswers = live.has_value();
    if (shellAnswers) {
        QElapsedTimer waited;
        waited.start();
        // Polls every 25 ms until the shell lists every item or kListingWaitMs has passed; a
        // failed poll keeps the previous answer, and the loop goes on with it.
        while (!listed(*live) && waited.elapsed() < kListingWaitMs) {
            QThread::msleep(25);
            std::optional<std::vector<Containment>> again = FromShell();
            if (again)
                live = std::move(again);
        }
    }
    // After the wait the last live list is used even if not every item was listed; without a shell
    // the file is read instead.
    const std::vector<Containment> containments = shellAnswers ? *live : FromFile();
    // Per containment: its new places and whether they need sortMode -1.
    std::map<QString, std::pair<QString, bool>> settings;
    for (const Containment &containment : containments) {
        const auto kept = byContainment.find(containment.id);
        // Only containments that have kept places and show the given folder are changed.
        if (kept == byContainment.end() || !FolderPathIn(containment, folder))
            continue;
        // The id names the containment's group in the file.
        bool number = false;
        // Ids that are not unsigned numbers are skipped, so only numeric ids are put into a group
        // header.
        containment.id.toUInt(&number);
        if (!number)
            continue;
        std::optional<PlasmaPositions> positions =
            PlasmaPositions::FromSetting(containment.positions);
        if (!positions) {
            SystemLog::Write(QStringLiteral("plasmashell's icon places of containment %1 are no "
                                            "list Hushtray knows; left as they are.")
                                 .arg(containment.id));
            continue;
        }
        bool manual = false;
        // Each kept entry is put into its screen's grid. sortMode -1 is asked for only when some
        // place was read in manual mode and the containment is not in it now: manual=true with a
        // current sortMode "0" sets it.
        for (const KeptPlace &place : kept->second) {
            positions->Put(place.screen, place.header, place.entry);
            manual = manual || (place.manual && containment.sortMode != QLatin1String("-1"));
        }
        // The whole rebuilt positions value is kept, after all Puts for this containment.
        settings[containment.id] = {positions->Json(), manual};
    }
    // With no containment left to change there is no write and no restart.
    if (settings.empty())
        return;
    if (shellAnswers) {
        QJsonObject wanted;
        // Each id maps to its positions text and manual flag, which the write script reads as
        // w.positions and w.manual.
        for (const auto &[id, setting] : settings)
            wanted.insert(id, QJsonObject{{QStringLiteral("positions"), setting.first},
                                          {QStringLiteral("manual"), setting.second}});
        // Any printed answer counts as success; only a failed call leads on to the restart.
        if (Evaluate(writeScript.arg(AsScript(wanted))))
            return;
        SystemLog::Write(QStringLiteral("plasmashell did not take the icon places; it is "
                                        "started again with them."));
    }
    // Reached when the shell did not answer at the start, or when the write script failed.
    PutBackByRestart(settings);
}

void PlasmaFolderViewIcons::PutBackByRestart(
    const std::map<QString, std::pair<QString, bool>> &settings) {
    // The shell writes its settings when it ends: the file is written after.
    const bool wasRunning = mProcess && mProcess->IsRunning();
    // If the shell does not stop, the failure is only logged and the file is edited all the same.
    if (wasRunning && !mProcess->Terminate(10000))
        SystemLog::Write(QStringLiteral("plasmashell did not stop; its icons keep the places "
                                        "it gave them."));
    const QByteArray path = AppletsFile();
    try {
        // A missing file is edited as empty text, so each group is added new.
        const QByteArray before = OtherProgramFile::Read(path).value_or(QByteArray());
        PlasmaAppletsFile file(before);
        for (const auto &[id, setting] : settings) {
            const QByteArray general = "[Containments][" + id.toUtf8() + "][General]";
            // The positions text is written as a one-item list with ListEscaped, the list form the
            // write script uses.
            file.SetValue(general, "positions", PlasmaPositions::ListEscaped(setting.first));
            if (setting.second)
                file.SetValue(general, "sortMode", QStringLiteral("-1"));
        }
        const QByteArray after = file.Text();
        // The file is replaced only when the edit changed at least one byte.
        if (after != before)
            OtherProgramFile::Replace(path, after);
    } catch (...) {
        // On any failure the shell is started again before the exception goes on, so a shell that
        // was stopped here is not left down.
        if (wasRunning)
            mProcess->StartAgain();
        throw;
    }
    // A failed restart is only logged, and the file change stays.
    if (wasRunning && !mProcess->StartAgain())
        SystemLog::Write(QStringLiteral("plasmashell could not be started again."));
}
