#pragma once

#include "platform/files/DesktopFolder.h"

#include <QElapsedTimer>
#include <QWidget>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CloseButton;
class FolderItem;
class BulkRename;
class FolderWatcher;
class HideAllJournal;
class HidingNotice;
class HudButton;
class QLabel;
class QThread;
class QTimer;
class ItemList;
struct ItemRow;

// The panel: a small dark translucent floating window titled "Hushtray" with
// the Desktop list under four buttons. It draws its own title bar, close
// button and bottom border; the window system moves and resizes it.
//
// By keyboard: the list has the focus when the panel opens or is brought
// back, Tab and Shift+Tab go round the list and the four buttons, Return or
// Space on a row toggles it as a double-click does, Escape closes the panel.
class Panel : public QWidget {
    Q_OBJECT

public:
    // Content size and limits, in pixels.
    static constexpr int kContentWidth = 291;
    static constexpr int kContentHeight = 308;
    static constexpr int kMinimumSize = 64;
    static constexpr int kMaximumSize = 32000;
    static constexpr int kTitleBarHeight = 22;
    static constexpr int kBottomBorder = 4;
    // How close to an outer edge a press resizes the panel.
    static constexpr int kResizeMargin = 3;

    // Builds the panel below a tray item of the given height.
    explicit Panel(float statusItemHeight, QWidget *parent = nullptr);
    ~Panel() override;

    ItemList *List() const { return mList; }
    HudButton *HideAllButton() const { return mHide; }
    HudButton *ShowAllButton() const { return mShow; }
    HudButton *QuitButton() const { return mQuit; }
    HudButton *AboutButton() const { return mAbout; }
    // The area under the title bar that holds the controls.
    QWidget *Content() const { return mContent; }
    // The painted close button as assistive technology sees it.
    CloseButton *CloseTarget() const { return mClose; }

    // Shows the panel in front, makes it the active window and gives the
    // list the keyboard focus: on opening and when the panel is asked for
    // again while open.
    void BringForward();

    // Brings the list in line with the Desktop: reads the folder again on
    // the worker, unless the folder is watched and nothing has changed since
    // the last reading (then the list already shows it; one stat() of the
    // folder tells). The rows are swapped in when the reading is done
    // (ListRefreshed; ReadingPending meanwhile). When the Desktop cannot be
    // read the list is left empty and the panel says why, naming the folder.
    // The row at the top, the current row and the hover mark stay on their
    // items. While "Hide all" or "Show all" runs, the run's end refills.
    // The Desktop's path and the notice line are looked at again on the
    // worker each time.
    void RefillList();
    // The text the panel shows when the Desktop cannot be read, else empty.
    QString ListingError() const;

    // While the panel is open, changes made to the Desktop by other programs
    // show in the list after at most this many milliseconds of quiet (a
    // burst of changes makes one refill).
    static constexpr int kLiveRefillDelayMs = 100;
    // A bulk run renames for about this many milliseconds, then lets the
    // panel paint and answer before it goes on.
    int BulkSliceMs = 15;
    // A bulk run that lasts longer than this many milliseconds shows how far
    // it got.
    int BulkProgressAfterMs = 300;

    // Whether "Hide all" or "Show all" is running.
    // The run counts from the press, while a Hide all writes its record
    // ahead, until the list has been read again after it.
    bool BulkRunning() const { return mBulkPreparing || mBulk || mBulkReading; }
    // How long the record of a Hide all is waited for before the hide goes
    // ahead without it (another program holds its lock), and how long its
    // end is waited for on the worker before it is tried again later.
    int RecordAheadWaitMs = 500;
    int RecordWaitMs = 3000;
    static constexpr int kRecordRetryMs = 5000;
    // Whether some Hide all's record still waits to be written.
    bool RecordPending() const { return !mUnrecorded.empty(); }

    // The message of a run that left items as they were: "Error", then the
    // heading and each item (its file name and why, the first few), then
    // the failure that ended the run, if any.
    static QString ErrorWithItems(const QString &heading,
                                  const std::vector<std::pair<QByteArray, QString>> &items,
                                  const QString &failure);
    // The panel's first reading of the Desktop runs on the worker; the
    // panel waits at most this long for it before it shows, so that a usual
    // Desktop opens with its rows and a very large one opens at once, saying
    // it is being read until its rows come. Tests set it to 0: the first
    // rows then always come from the worker. Read by the constructor.
    static int FirstReadingWaitMs;
    // Whether a reading of the Desktop is running on the worker or is due
    // (a change on disk waits to be shown), or the look at the desktop's
    // settings and the Desktop's path that a refill starts, or the return
    // of the memory a reading freed.
    bool ReadingPending() const;
    // The progress text shown while a long run goes on, else empty.
    QString ProgressText() const;

    // Control handlers.
    void OnListOpened();
    // Hides or shows the item of one row: a double-click (for the pointer's
    // row) and Return or Space (for the cursor row) both come here.
    void OnRowDoubleClicked(std::int64_t row);
    // The same for the row under the pointer (the list's rowIndex).
    void OnRowDoubleClicked();
    void OnListClicked();
    bool OnListContextMenu();
    void OnHideAll();
    void OnShowAll();
    void OnQuit();
    void OnAbout();

    // Window events.
    void OnResized();
    void OnResizing();

signals:
    // The panel was closed; it deletes itself once control returns to the
    // event loop.
    void Closed();
    // A bulk run ended (its "Error", if any, dismissed) and the list was read
    // again.
    void BulkFinished();
    // A reading of the Desktop made away from the event loop is in the list.
    void ListRefreshed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HudButton *AddButton(const QString &caption, int left, int top);
    void BulkAction(bool show);
    // Starts renaming, once a Hide all's record was written ahead (or could
    // not be).
    void StartBulk(std::vector<std::shared_ptr<FolderItem>> items, bool show,
                   std::shared_ptr<HideAllJournal> journal);
    void RunBulkSlice();
    // The message a run that left items or failed ends with: "Error", then
    // the items left as they were and why.
    static QString BulkProblem(const BulkRename &run);
    // Whether the list shows the Desktop as it is now: the Desktop path leads
    // to the folder that was read, which is watched, and nothing changed
    // there since.
    bool ListIsCurrent();
    // As ListIsCurrent, whatever changed in the folder since (the live list
    // shows changes a moment later).
    bool ListReadsTheDesktop();
    // Runs work on the worker thread, then done (if any) on this panel.
    void OnWorker(std::function<void()> work, std::function<void()> done = {});
    // Writes again the records that could not be written, on the worker.
    void RetryRecords();
    // Tells the record that the person hid or showed an item by hand.
    void ForgetInRecord(const QByteArray &folder, const QByteArray &hiddenName);
    void ShowProgress(const BulkRename &run);
    // The reading after a bulk run is in: the run is over.
    void EndBulkReading();
    // Reads the Desktop again, whatever the watcher says.
    void Relist();
    // As Relist, but the reading runs on a worker thread and the rows are put
    // into the list in one go when it is done: over a large Desktop a reading
    // takes longer than the panel may stand still.
    struct Listing;
    void RelistInBackground(std::shared_ptr<Listing> listing = nullptr);
    void TakeListing(const std::shared_ptr<Listing> &listing);
    static void ReadListing(Listing &listing);
    // The watch is set up and marked before a reading begins.
    bool WatchBeforeReading(const QByteArray &location);
    // Whether some row may be a link (see mListingExact).
    static bool AnyLink(const std::vector<ItemRow> &rows);
    // Reads again, on the worker, whether the desktop shows hidden files
    // and where the Desktop folder is; shows what changed.
    void RefreshSurroundings();
    void LayoutContent();
    // Says over the list why the Desktop could not be listed.
    void ShowListingError(const std::exception &error);
    // Which edges a point (window coordinates) lies on, for resizing.
    Qt::Edges EdgesAt(const QPoint &pos) const;
    QRect CloseButtonRect() const;
    void UpdateEdgeCursor(QWidget *widget, const QPoint &windowPos);

    QWidget *mContent = nullptr;
    ItemList *mList = nullptr;
    HudButton *mHide = nullptr;
    HudButton *mShow = nullptr;
    HudButton *mQuit = nullptr;
    HudButton *mAbout = nullptr;
    QLabel *mListingError = nullptr;
    HidingNotice *mNotice = nullptr;
    CloseButton *mClose = nullptr;
    QLabel *mProgress = nullptr;
    bool mTranslucent = false;

    // Watches the Desktop while the panel is open.
    std::unique_ptr<FolderWatcher> mWatcher;
    QTimer *mLiveRefill = nullptr;
    // The last reading shows the whole folder as it was when the watcher
    // was marked: read to the end, no error, and no entry whose kind may
    // change without an event in the folder (a link).
    bool mListingExact = false;

    // The running "Hide all" or "Show all", driven a slice at a time.
    std::unique_ptr<BulkRename> mBulk;
    QTimer *mBulkTimer = nullptr;
    QElapsedTimer mBulkClock;
    // A Hide all's record is being written ahead, on the worker.
    bool mBulkPreparing = false;
    // The record of the running Hide all.
    std::shared_ptr<HideAllJournal> mJournal;
    // Records of Hide all runs that could not be written (another program
    // held the lock): tried again every kRecordRetryMs, and once more when
    // the panel goes.
    std::vector<std::shared_ptr<HideAllJournal>> mUnrecorded;
    QTimer *mRecordRetry = nullptr;
    // Freed rows' pages go back to the system this long after a reading.
    static constexpr int kReturnMemoryDelayMs = 200;
    QTimer *mReturnMemory = nullptr;
    // Rows replaced by a reading, waiting to be freed on the worker.
    std::vector<std::shared_ptr<std::vector<ItemRow>>> mRetiredRows;
    std::vector<std::shared_ptr<HideAllJournal>> mRetiredJournals;
    static void FreeRows(std::vector<std::shared_ptr<std::vector<ItemRow>>> &tables);
    bool mReturningMemory = false;
    // The folder of the run's items, and what a Show all showed so far.
    QByteArray mBulkFolder;
    QByteArray mBulkRecordFolder;
    std::vector<QByteArray> mShown;
    // The run has renamed everything; the list is being read again.
    bool mBulkReading = false;
    // Which folder the Desktop path led to when the list was read, and the
    // path (read again on the worker when the panel comes back).
    DesktopFolder::FolderIdentity mListedFolder;
    QByteArray mDesktopLocation;
    bool mSurroundingsPending = false;

    // The reading running on a worker thread, if any; a reading made since
    // it began makes its result stale.
    std::shared_ptr<Listing> mListing;
    // One worker for every reading the panel makes, started with the first.
    // A thread per reading would leave each one's freed memory in an
    // allocator arena of its own, and the next thread often starts before
    // the last has given its arena back.
    QThread *mListingThread = nullptr;
    QObject *mListingWorker = nullptr;
    bool mListingBusy = false;
    // A change came while the worker was reading: read once more after it.
    bool mRelistAgain = false;
    // The reading that ends a bulk run, waiting for the worker.
    std::shared_ptr<Listing> mPendingListing;
    // The first reading while it is not in yet; a Hide all or Show all
    // pressed meanwhile (true: Show all) runs once it is.
    std::shared_ptr<Listing> mFirstReading;
    std::optional<bool> mBulkWhenRead;
};
