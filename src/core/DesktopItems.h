#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class FolderItem;
class RowSink;

// The visibility rule, hiding and showing Desktop items, and the Desktop
// listing. An item is hidden when its file name begins with "."; hiding puts a
// "." in front of the name, showing takes exactly that first byte away.
namespace DesktopItems {

// The visibility rule: the first byte of the file name is ".".
bool IsHiddenName(const QByteArray &name);

// ".$RECYCLE.BIN" or ".DS_Store", letter case ignored: ShowAll never shows them.
bool IsExcludedName(const QByteArray &name);

// Whether the listing shows an entry of this file name: not when the name
// contains ".$", ".DS_" or ".app" (byte-wise, case-sensitive).
bool IsListedName(const QByteArray &name);

// Whether a failed rename (errno error) belongs to the item alone: its new
// name is taken, too long or not valid, or the item may not be renamed. A
// bulk run skips such an item and goes on; any other failure is the file
// system's and ends it.
bool IsItemFailure(int error);

// Puts one item into the wanted state (show = true: visible) when its name
// says it is not there yet; an item that is gone is left alone. True when it
// renamed the item. Throws IOException when the rename fails; the item then
// keeps its name.
bool PutInState(FolderItem &item, bool show);

// Hides (show = false) or shows (show = true) one item. True when the item is
// in the wanted state afterwards or no longer exists; false when item is null
// or the rename failed (the item then keeps its name). When failure is given,
// a false result from a failed rename leaves the reason there.
bool SetShown(const std::shared_ptr<FolderItem> &item, bool show, QString *failure = nullptr);

// Hides every item in order (BulkRename, in one go); items already hidden or
// gone are passed over. An item whose rename is refused for a reason of its
// own is skipped; a failure of the file system ends the run, undoing
// nothing. True when every item was handled; false for an empty array too.
// failure, when given, receives the first problem.
bool HideAll(const std::vector<std::shared_ptr<FolderItem>> &items, QString *failure = nullptr);

// Told the new file name of each item right after hiding renamed it.
using HiddenHandler = std::function<void(const QByteArray &hiddenName)>;

// As above, telling hidden about every item this call renamed (not those it
// skipped), as it happens: when the call stops at a failure, hidden has heard
// of exactly the items hidden before it.
bool HideAll(const std::vector<std::shared_ptr<FolderItem>> &items, const HiddenHandler &hidden,
             QString *failure = nullptr);

// Shows every item in order, never touching ".$RECYCLE.BIN" or ".DS_Store";
// otherwise as HideAll.
bool ShowAll(const std::vector<std::shared_ptr<FolderItem>> &items, QString *failure = nullptr);

// Empties list, then adds one row per listed entry of the user's Desktop
// folder: folders first, then by the name as shown (NameOrder), so that a
// row stays where it is when its item is hidden or shown. A list that wants
// no display names gets empty ones, in the folder's own order (nobody sees
// it). After each entry read, cancelRequested (when given) is asked whether
// to stop; the entries read so far are listed. Throws
// DesktopFolderError when the Desktop folder cannot be used and IOException
// when reading it fails; rows added before the error stay.
void FillList(RowSink &list, const std::function<bool()> &cancelRequested = {});

// As above, for the Desktop folder at desktopFolder (raw bytes).
void FillList(RowSink &list, const QByteArray &desktopFolder,
              const std::function<bool()> &cancelRequested = {});

} // namespace DesktopItems
