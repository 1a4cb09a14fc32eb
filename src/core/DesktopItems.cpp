#include "core/DesktopItems.h"

#include "core/RowSink.h"
#include "platform/DesktopFolder.h"
#include "platform/FolderItem.h"
#include "platform/FolderListing.h"
#include "platform/IOException.h"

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

enum class Direction { Hide, Show };

// Puts one item into the wanted state when its name says it is not there
// yet; true when it renamed the item. An item that does not exist is left
// alone: the existence test is made when the rename fails, which gives the
// same result as testing first without a system call per item and without a
// moment in which the item can vanish between the test and the rename.
// Throws IOException.
bool Apply(FolderItem &item, Direction direction) {
    const QByteArray &name = item.Name();
    const bool hidden = DesktopItems::IsHiddenName(name);
    if (hidden == (direction == Direction::Hide))
        return false;
    try {
        item.SetName(hidden ? name.mid(1) : hiddenMark + name);
    } catch (const IOException &) {
        if (!item.Exists())
            return false; // gone since it was listed: nothing left to do
        throw;
    }
    return true;
}

bool ApplyAll(const std::vector<std::shared_ptr<FolderItem>> &items, Direction direction,
              QString *failure, const DesktopItems::HiddenHandler &renamed = {}) {
    if (items.empty()) {
        Report(failure, QStringLiteral("There are no items."));
        return false;
    }
    try {
        for (const std::shared_ptr<FolderItem> &item : items) {
            if (!item) {
                Report(failure, QStringLiteral("An item is missing."));
                return false;
            }
            if (direction == Direction::Show && DesktopItems::IsExcludedName(item->Name()))
                continue;
            if (Apply(*item, direction) && renamed)
                renamed(item->Name());
        }
    } catch (const IOException &e) {
        Report(failure, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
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
    return !name.contains(".$") && !name.contains(".DS_") && !name.contains(".app");
}

bool SetShown(const std::shared_ptr<FolderItem> &item, bool show, QString *failure) {
    if (!item) {
        Report(failure, QStringLiteral("There is no item."));
        return false;
    }
    try {
        Apply(*item, show ? Direction::Show : Direction::Hide);
    } catch (const IOException &e) {
        Report(failure, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool HideAll(const std::vector<std::shared_ptr<FolderItem>> &items, QString *failure) {
    return ApplyAll(items, Direction::Hide, failure);
}

bool HideAll(const std::vector<std::shared_ptr<FolderItem>> &items, const HiddenHandler &hidden,
             QString *failure) {
    return ApplyAll(items, Direction::Hide, failure, hidden);
}

bool ShowAll(const std::vector<std::shared_ptr<FolderItem>> &items, QString *failure) {
    return ApplyAll(items, Direction::Show, failure);
}

void FillList(RowSink &list, const std::function<bool()> &cancelRequested) {
    FillList(list, DesktopFolder::Location(), cancelRequested);
}

void FillList(RowSink &list, const QByteArray &desktopFolder,
              const std::function<bool()> &cancelRequested) {
    list.DeleteAllRows();
    const FolderListing desktop = DesktopFolder::Open(desktopFolder);
    const int count = desktop.Count();
    for (int i = 1; i <= count; ++i) {
        const std::shared_ptr<FolderItem> &entry = desktop.Item(i);
        const QByteArray &name = entry->Name();
        if (!IsListedName(name))
            continue;
        const bool visible = !IsHiddenName(name);
        const bool isFolder = entry->Directory();
        list.AddRow(entry->DisplayName(), visible, isFolder, entry);
        if (cancelRequested && cancelRequested())
            break;
    }
}

} // namespace DesktopItems
