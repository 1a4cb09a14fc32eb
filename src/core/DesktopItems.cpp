#include "core/DesktopItems.h"

#include "core/BulkRename.h"
#include "core/NameOrder.h"
#include "core/RowSink.h"
#include "platform/files/DesktopFolder.h"
#include "platform/files/FileNameText.h"
#include "platform/files/FolderItem.h"
#include "platform/files/FolderListing.h"
#include "platform/files/IOException.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

constexpr char hiddenMark = '.';

// Byte-wise comparison ignoring ASCII letter case.
bool EqualsIgnoringCase(const QByteArray &name, const char *reference) {
    qsizetype i = 0;
    for (; reference[i] != '\0'; ++i) {
        if (i == name.size())
            return false;
        char a = name[i];
        char b = reference[i];
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = static_cast<char>(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return i == name.size();
}

void Report(QString *failure, const QString &reason) {
    if (failure != nullptr)
        *failure = reason;
}

} // namespace

namespace DesktopItems {

bool IsHiddenName(const QByteArray &name) {
    return name.startsWith(hiddenMark);
}

bool IsExcludedName(const QByteArray &name) {
    return EqualsIgnoringCase(name, ".$RECYCLE.BIN") || EqualsIgnoringCase(name, ".DS_Store");
}

bool IsListedName(const QByteArray &name) {
    // One pass over the name: each of ".$", ".DS_" and ".app" starts with a
    // dot, and most names hold one dot or two.
    const char *p = name.constData();
    const char *const end = p + name.size();
    while (p != end) {
        p = static_cast<const char *>(std::memchr(p, '.', static_cast<std::size_t>(end - p)));
        if (p == nullptr)
            return true;
        const auto left = end - p;
        if (left >= 2 && p[1] == '$')
            return false;
        if (left >= 4 && p[1] == 'D' && p[2] == 'S' && p[3] == '_')
            return false;
        if (left >= 4 && p[1] == 'a' && p[2] == 'p' && p[3] == 'p')
            return false;
        ++p;
    }
    return true;
}

bool IsItemFailure(int error) {
    switch (error) {
    case EEXIST:
    case ENOTEMPTY:
    case ENAMETOOLONG:
    case EINVAL:
    case EACCES:
    case EPERM:
    case EBUSY:
    case ENOENT:
    case ENOTDIR:
    case EISDIR:
    case ELOOP:
    case EMLINK:
    // An overlay (a live system, a container) cannot rename a folder of its
    // lower layer in place: that folder's own trouble, not the Desktop's.
    case EXDEV:
        return true;
    default:
        // Input or output errors, a full or read-only disk, a mount that went
        // away, and whatever else: the next item would fare no better.
        return false;
    }
}

bool PutInState(FolderItem &item, bool show) {
    const QByteArray &name = item.Name();
    const bool hidden = IsHiddenName(name);
    if (hidden == !show)
        return false;
    // An item that does not exist is left alone: the existence test is made
    // when the rename fails, which gives the same result as testing first
    // without a system call per item and without a moment in which the item
    // can vanish between the test and the rename.
    try {
        item.SetName(hidden ? name.mid(1) : hiddenMark + name);
    } catch (const IOException &) {
        if (!item.Exists())
            return false; // gone since it was listed: nothing left to do
        throw;
    }
    return true;
}

bool SetShown(const std::shared_ptr<FolderItem> &item, bool show, QString *failure) {
    if (!item) {
        Report(failure, QCoreApplication::translate("DesktopItems", "There is no item."));
        return false;
    }
    try {
        PutInState(*item, show);
    } catch (const IOException &e) {
        Report(failure, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool HideAll(const std::vector<std::shared_ptr<FolderItem>> &items, QString *failure) {
    return HideAll(items, HiddenHandler(), failure);
}

bool HideAll(const std::vector<std::shared_ptr<FolderItem>> &items, const HiddenHandler &hidden,
             QString *failure) {
    BulkRename run(items, BulkRename::Direction::Hide);
    if (hidden)
        run.Renamed = [&hidden](const FolderItem &item) { hidden(item.Name()); };
    run.Run();
    if (!run.Succeeded())
        Report(failure, run.FirstProblem());
    return run.Succeeded();
}

bool ShowAll(const std::vector<std::shared_ptr<FolderItem>> &items, QString *failure) {
    BulkRename run(items, BulkRename::Direction::Show);
    run.Run();
    if (!run.Succeeded())
        Report(failure, run.FirstProblem());
    return run.Succeeded();
}

void FillList(RowSink &list, const std::function<bool()> &cancelRequested) {
    FillList(list, DesktopFolder::Location(), cancelRequested);
}

void FillList(RowSink &list, const QByteArray &desktopFolder,
              const std::function<bool()> &cancelRequested) {
    // The sink hears of the end however the listing ends.
    struct Filling {
        explicit Filling(RowSink &filled) : sink(filled) { sink.BeginFill(); }
        ~Filling() { sink.EndFill(); }
        Filling(const Filling &) = delete;
        Filling &operator=(const Filling &) = delete;
        RowSink &sink;
    } filling(list);

    list.DeleteAllRows();
    const FolderListing desktop = DesktopFolder::Open(desktopFolder);
    const int count = desktop.Count();
    const bool names = list.WantsDisplayNames();
    if (!list.WantsOrder()) {
        // Nobody reads these rows in order: they go in the folder's own.
        for (int i = 1; i <= count; ++i) {
            const std::shared_ptr<FolderItem> &entry = desktop.Item(i);
            const QByteArray &name = entry->Name();
            if (!IsListedName(name))
                continue;
            list.AddRow(names ? entry->DisplayName() : QString(), !IsHiddenName(name),
                        entry->Directory(), entry);
            if (cancelRequested && cancelRequested())
                break;
        }
        return;
    }

    // Rows are listed in the order people expect (NameOrder), so every row
    // is read before the first one is added. Each keeps what its row needs,
    // so that adding it touches nothing else.
    struct Listed {
        std::shared_ptr<FolderItem> item;
        QString name;
        bool visible;
        bool isFolder;
    };
    std::vector<Listed> listed;
    listed.reserve(static_cast<std::size_t>(count));
    const NameOrder order;
    NameOrder::Sorter sorter(order, static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const std::shared_ptr<FolderItem> &entry = desktop.Item(i);
        const QByteArray &name = entry->Name();
        if (!IsListedName(name))
            continue;
        Listed row{entry, names ? entry->DisplayName() : QString(), !IsHiddenName(name),
                   entry->Directory()};
        // Without display names the order goes by the file names.
        sorter.Add(names ? row.name : FileNameText::Decode(name), row.isFolder, name);
        listed.push_back(std::move(row));
        if (cancelRequested && cancelRequested())
            break;
    }
    // Rows are visited in an order unlike the one they lie in memory in:
    // each row, and its name, is asked for from memory a few rows ahead.
    const std::vector<std::uint32_t> sorted = sorter.Sorted();
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (i + kAhead < sorted.size())
            __builtin_prefetch(&listed[sorted[i + kAhead]]);
        if (i + kAhead / 2 < sorted.size())
            __builtin_prefetch(listed[sorted[i + kAhead / 2]].name.constData());
        Listed &row = listed[sorted[i]];
        list.AddRow(row.name, row.visible, row.isFolder, std::move(row.item));
    }
}

} // namespace DesktopItems
