/*
 * Hides and shows desktop items by renaming them: a name beginning with a dot counts as hidden,
 * hiding prepends that dot and showing drops the first byte. ShowHide handles one item, while
 * HideAll and ShowAll run a list through Apply and stop at the first null item or IOException,
 * putting its text in the optional failure string. PopulateListBox clears the sink, then adds one
 * row per listed folder item with its visibility and folder flag, polling the cancel callback
 * after each row.
 */
#include "core/ModuleGlobals.h"

#include "core/RowSink.h"
#include "platform/DesktopFolder.h"
#include "platform/FolderItem.h"
#include "platform/FolderListing.h"
#include "platform/IOException.h"

namespace {

constexpr char hiddenMark = '.';

// Byte-wise comparison ignoring ASCII letter case.
bool EqualsIgnoringCase(const QByteArray &name, const char *reference) {
    // Only ASCII A to Z are folded. A shorter name fails at the size check and a longer one at the
    // final comparison; ".ds_store" against ".DS_Store" matches all nine bytes, then i equals 9,
    // the name's size, so it is true.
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

// A null failure means the caller wants only the returned bool.
void Report(QString *failure, const QString &reason) {
    if (failure != nullptr)
        *failure = reason;
}

enum class Direction { Hide, Show };

// One step of a bulk operation: an item already in the wanted state or gone
// is skipped, otherwise renamed. Throws IOException.
void Apply(FolderItem &item, Direction direction) {
    const QByteArray &name = item.Name();
    if (direction == Direction::Hide) {
        // Hiding "notes" gives ".notes"; showing strips one byte only, so "..x" becomes ".x" and
        // stays hidden.
        if (!Module_Globals::IsHiddenName(name) && item.Exists())
            item.SetName(hiddenMark + name);
    } else {
        if (Module_Globals::IsHiddenName(name) && item.Exists())
            item.SetName(name.mid(1));
    }
}

bool ApplyAll(const std::vector<std::shared_ptr<FolderItem>> &items, Direction direction,
              QString *failure) {
    // An empty list is reported as a failure.
    if (items.empty()) {
        Report(failure, QStringLiteral("There are no items."));
        return false;
    }
    try {
        // Items renamed before a null item or exception stay renamed; the loop only stops.
        for (const std::shared_ptr<FolderItem> &item : items) {
            if (!item) {
                Report(failure, QStringLiteral("An item is missing."));
                return false;
            }
            // Excluded names are skipped only when showing in bulk; ShowHide has no such check.
            if (direction == Direction::Show && Module_Globals::IsExcludedName(item->Name()))
                continue;
            Apply(*item, direction);
        }
    } catch (const IOException &e) {
        Report(failure, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

} // namespace

namespace Module_Globals {

bool IsHiddenName(const QByteArray &name) {
    return name.startsWith(hiddenMark);
}

bool IsExcludedName(const QByteArray &name) {
    return EqualsIgnoringCase(name, ".$RECYCLE.BIN") || EqualsIgnoringCase(name, ".DS_Store");
}

bool IsListedName(const QByteArray &name) {
    // These are substring tests, so "my.apple" is left out as well.
    return !name.contains(".$") && !name.contains(".DS_") && !name.contains(".app");
}

bool ShowHide(const std::shared_ptr<FolderItem> &item, bool show, QString *failure) {
    if (!item) {
        Report(failure, QStringLiteral("There is no item."));
        return false;
    }
    try {
        if (!item->Exists())
            return true; // gone since it was listed: nothing left to do
        const QByteArray &name = item->Name();
        if (show && IsHiddenName(name))
            item->SetName(name.mid(1));
        else if (!show && !IsHiddenName(name))
            item->SetName(hiddenMark + name);
    } catch (const IOException &e) {
        Report(failure, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool HideAll(const std::vector<std::shared_ptr<FolderItem>> &items, QString *failure) {
    return ApplyAll(items, Direction::Hide, failure);
}

bool ShowAll(const std::vector<std::shared_ptr<FolderItem>> &items, QString *failure) {
    return ApplyAll(items, Direction::Show, failure);
}

void PopulateListBox(RowSink &list, const std::function<bool()> &cancelRequested) {
    PopulateListBox(list, DesktopFolder::Location(), cancelRequested);
}

void PopulateListBox(RowSink &list, const QByteArray &desktopFolder,
                     const std::function<bool()> &cancelRequested) {
    list.DeleteAllRows();
    const FolderListing desktop = DesktopFolder::Open(desktopFolder);
    const int count = desktop.Count();
    // The listing is indexed from 1 to count.
    for (int i = 1; i <= count; ++i) {
        const std::shared_ptr<FolderItem> &entry = desktop.Item(i);
        const QByteArray &name = entry->Name();
        if (!IsListedName(name))
            continue;
        const bool visible = !IsHiddenName(name);
        const bool isFolder = entry->Directory();
        list.AddRow(entry->DisplayName(), visible, isFolder, entry);
        // Rows already added remain when cancelled, so the list may be partial.
        if (cancelRequested && cancelRequested())
            break;
    }
}

} // namespace Module_Globals
