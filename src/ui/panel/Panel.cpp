#include "ui/panel/Panel.h"

#include "core/BulkRename.h"
#include "core/DesktopItems.h"
#include "core/HideAllJournal.h"
#include "core/HideRecord.h"
#include "core/HideRecordError.h"
#include "core/HidingWarnings.h"
#include "core/IconPlaceKeeper.h"
#include "platform/files/DesktopFolder.h"
#include "platform/files/DesktopFolderError.h"
#include "platform/files/FileNameText.h"
#include "platform/files/FolderItem.h"
#include "platform/files/FolderWatcher.h"
#include "platform/files/IOException.h"
#include "platform/session/CancelKey.h"
#include "platform/session/FreeMemory.h"
#include "platform/session/MessageBox.h"
#include "platform/windowing/Compositor.h"
#include "ui/button/HudButton.h"
#include "ui/list/ItemList.h"
#include "ui/list/StagedRows.h"
#include "ui/panel/AboutBox.h"
#include "ui/panel/CloseButton.h"
#include "ui/panel/HidingNotice.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace {
constexpr int kCornerRadius = 7;
// The panel's colours: dark, and translucent where a compositor blends it.
constexpr int kPanelGrey = 30;
constexpr int kPanelAlpha = 222;
} // namespace

Panel::Panel(float statusItemHeight, QWidget *parent) : QWidget(parent) {
    // A floating utility panel above the program's other windows, drawn by
    // the program itself: the window system gives it no frame.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Hushtray"));
    setAccessibleName(QStringLiteral("Hushtray"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    mTranslucent = Compositor::IsActive();
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setMinimumSize(kMinimumSize, kMinimumSize + kTitleBarHeight);
    setMaximumSize(kMaximumSize, kMaximumSize + kTitleBarHeight);
    resize(kContentWidth, kContentHeight + kTitleBarHeight);

    mContent = new QWidget(this);
    mContent->setObjectName(QStringLiteral("content"));
    mContent->setGeometry(0, kTitleBarHeight, kContentWidth, kContentHeight);
    mContent->setMouseTracking(true);

    mList = new ItemList(mContent);
    mList->setObjectName(QStringLiteral("itemList"));
    mList->setGeometry(0, 74, kContentWidth, 234);
    mList->setAccessibleName(tr("Desktop items"));
    mList->rowIndex = 0;
    mList->listHeight = 0;
    mList->rowHeight = 32;
    mList->rowAlternated = true;
    mList->rowDivisor = true;
    mList->rowColor = Colour(255, 255, 255);
    mList->rowColorAlternated = Colour(162, 227, 180);
    mList->rowColorSelected = Colour(179, 233, 255);
    mList->rowColorDivisor = Colour(192, 192, 192);
    mList->rowTextColor = Colour(0, 0, 0);
    mList->DoubleClicks = [this](ItemList &list) { OnRowDoubleClicked(list.rowIndex); };
    mList->RowActivated = [this](ItemList &, std::int64_t row) { OnRowDoubleClicked(row); };
    mList->Action = [this](ItemList &) { OnListClicked(); };
    mList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &) { OnListContextMenu(); });

    mHide = AddButton(tr("Hide all"), 20, 14);
    mShow = AddButton(tr("Show all"), 20, 48);
    mQuit = AddButton(tr("Quit"), 179, 14);
    mAbout = AddButton(tr("About"), 179, 48);
    mHide->Action = [this](HudButton &) { OnHideAll(); };
    mShow->Action = [this](HudButton &) { OnShowAll(); };
    mQuit->Action = [this](HudButton &) { OnQuit(); };
    mAbout->Action = [this](HudButton &) { OnAbout(); };
    // Round from the list through the buttons, column by column.
    setTabOrder(mList, mHide);
    setTabOrder(mHide, mShow);
    setTabOrder(mShow, mQuit);
    setTabOrder(mQuit, mAbout);
    // The focus the panel starts with once it is the active window.
    mList->setFocus(Qt::OtherFocusReason);

    mClose = new CloseButton(this);
    mClose->setObjectName(QStringLiteral("closeButton"));
    mClose->setGeometry(CloseButtonRect());
    connect(mClose, &QAbstractButton::clicked, this, &QWidget::close);

    mNotice = new HidingNotice(mContent);

    mListingError = new QLabel(mContent);
    mListingError->setObjectName(QStringLiteral("listingError"));
    mListingError->setWordWrap(true);
    mListingError->setTextFormat(Qt::PlainText);
    mListingError->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    mListingError->setStyleSheet(QStringLiteral("color: rgb(240, 240, 240);"));
    mListingError->setContentsMargins(12, 16, 12, 0);
    mListingError->setAttribute(Qt::WA_TransparentForMouseEvents);
    mListingError->hide();

    // Progress of a long bulk run, in the panel's own look: light text on a
    // dark rounded box over the bottom of the list.
    mProgress = new QLabel(mContent);
    mProgress->setObjectName(QStringLiteral("bulkProgress"));
    mProgress->setTextFormat(Qt::PlainText);
    mProgress->setAlignment(Qt::AlignCenter);
    mProgress->setStyleSheet(QStringLiteral(
        "color: rgb(240, 240, 240); background-color: rgba(0, 0, 0, 170);"
        "border: 1px solid rgba(255, 255, 255, 40); border-radius: 6px; padding: 4px 10px;"));
    mProgress->setAttribute(Qt::WA_TransparentForMouseEvents);
    mProgress->hide();

    mWatcher = std::make_unique<FolderWatcher>();
    mLiveRefill = new QTimer(this);
    mLiveRefill->setSingleShot(true);
    mLiveRefill->setInterval(kLiveRefillDelayMs);
    connect(mLiveRefill, &QTimer::timeout, this, [this] {
        // A bulk run reads the folder at its end, and looks again after.
        if (!BulkRunning() && (!mListingExact || mWatcher->ChangedSinceMark()))
            RelistInBackground();
    });
    // The first change of a burst starts the timer; the rest of the burst
    // falls into the same refill.
    mWatcher->Changed = [this] {
        if (!mLiveRefill->isActive())
            mLiveRefill->start();
    };

    mBulkTimer = new QTimer(this);
    mBulkTimer->setSingleShot(true);
    mBulkTimer->setInterval(0);
    connect(mBulkTimer, &QTimer::timeout, this, [this] { RunBulkSlice(); });

    // Freeing rows and giving their pages back to the system hold the
    // allocator's locks for a while, also the one the panel's thread
    // allocates from: they wait for a quiet moment, never while a run
    // renames, and free a batch at a time.
    mReturnMemory = new QTimer(this);
    mReturnMemory->setSingleShot(true);
    mReturnMemory->setInterval(kReturnMemoryDelayMs);
    connect(mReturnMemory, &QTimer::timeout, this, [this] {
        if (BulkRunning()) {
            mReturnMemory->start();
            return;
        }
        mReturningMemory = true;
        OnWorker(
            [retired = std::exchange(mRetiredRows, {}),
             journals = std::exchange(mRetiredJournals, {})]() mutable {
                journals.clear();
                FreeRows(retired);
                FreeMemory::ReturnToSystem();
            },
            [this] { mReturningMemory = false; });
    });

    mRecordRetry = new QTimer(this);
    mRecordRetry->setSingleShot(true);
    mRecordRetry->setInterval(kRecordRetryMs);
    connect(mRecordRetry, &QTimer::timeout, this, [this] { RetryRecords(); });

    // Presses near the outer edges resize the panel, also over the controls.
    for (QWidget *child : {mContent, static_cast<QWidget *>(mList), static_cast<QWidget *>(mHide),
                           static_cast<QWidget *>(mShow), static_cast<QWidget *>(mQuit),
                           static_cast<QWidget *>(mAbout)})
        child->installEventFilter(this);

    OnListOpened();

    // Under the tray item: 40 below its height, 5 from the left.
    const int top = static_cast<int>(static_cast<double>(statusItemHeight) + 40.0);
    move(5, top);
}

Panel::~Panel() {
    // The worker only touches its own Listing; it must be done before the
    // panel's parts go. A reading it has begun ends first; its result, sent
    // to this panel, goes with it.
    if (mListingThread) {
        mListingThread->quit();
        mListingThread->wait();
    }
    // A Hide all stopped midway (the panel closed, the program quit), and
    // records still to be written: made true for what was renamed, if the
    // record is free this moment. Else what was written ahead stays, which
    // a restore reads right too.
    if (mJournal)
        mUnrecorded.push_back(std::move(mJournal));
    for (const std::shared_ptr<HideAllJournal> &journal : mUnrecorded)
        journal->Finish(0);
}

int Panel::FirstReadingWaitMs = 30;

// A reading of the Desktop made on a worker thread.
struct Panel::Listing {
    // Released by the worker once the reading is done; the panel may take
    // it then, before the worker's word of it arrives (taken).
    QSemaphore read;
    bool taken = false;
    QByteArray location;
    bool watched = false;
    StagedRows rows;
    bool failed = false;
    QString error;
    // Some row may be a link (see mListingExact); found on the worker.
    bool anyLink = false;

    // The reading that ends a bulk run: what to say of the run ("Error" and
    // the items it left), and the record of a Hide all, made true for what
    // it renamed by the worker first (a record of a hundred thousand names
    // takes longer to write than the panel may stand still).
    bool afterBulk = false;
    QString bulkProblem;
    std::shared_ptr<HideAllJournal> journal;
    int recordWaitMs = 0;
    QString notRecorded;
    // The items a Show all showed, whose places go back into the desktop.
    QByteArray placesFolder;
    // The folder the record of that Desktop is kept under (links resolved).
    QByteArray recordFolder;
    std::vector<QByteArray> shown;
};

HudButton *Panel::AddButton(const QString &caption, int left, int top) {
    auto *button = new HudButton(mContent);
    button->setGeometry(left, top, 92, 22);
    button->Pushed = false;
    button->Caption = caption;
    // A translation may be wider than the button: it is set smaller to fit.
    button->setFont(HudButton::FontToFit(button->font(), caption, 92));
    return button;
}

void Panel::RefillList() {
    // Whether the desktop shows hidden files, and where the Desktop folder
    // is, are read again on the worker: finding the desktop program reads
    // every process of the system, and the Desktop's path a settings file.
    // What changed there shows a moment later.
    RefreshSurroundings();
    // The run's end reads the folder; rows replaced under it meanwhile would
    // only cost time. A reading on the worker brings what came before it.
    if (BulkRunning())
        return;
    if (mListingExact && ListIsCurrent())
        return;
    RelistInBackground();
}

void Panel::RefreshSurroundings() {
    if (mSurroundingsPending)
        return;
    mSurroundingsPending = true;
    struct Surroundings {
        QByteArray location;
        QString hiddenFilesShown;
    };
    auto found = std::make_shared<Surroundings>();
    OnWorker(
        [found] {
            found->location = DesktopFolder::Location();
            found->hiddenFilesShown = HidingWarnings::HiddenFilesShown();
        },
        [this, found] {
            mSurroundingsPending = false;
            if (found->hiddenFilesShown != mNotice->toolTip()) {
                mNotice->Show(found->hiddenFilesShown);
                LayoutContent();
            }
            if (found->location == mDesktopLocation)
                return;
            mDesktopLocation = found->location;
            if (!BulkRunning())
                RelistInBackground();
        });
}

bool Panel::ListIsCurrent() {
    return ListReadsTheDesktop() && !mWatcher->EventsSinceMark();
}

bool Panel::ListReadsTheDesktop() {
    // A Desktop that is a link may point elsewhere since; a folder that is
    // not watched may have changed unseen (FUSE and network file systems).
    // The Desktop's path is the one last read (RefreshSurroundings); the
    // look at the folder is the one system call this makes.
    return mWatcher->IsWatching() && mWatcher->Path() == mDesktopLocation &&
           DesktopFolder::IdentityOf(mDesktopLocation) == mListedFolder;
}

bool Panel::WatchBeforeReading(const QByteArray &location) {
    // Watching starts before the reading, so that no change slips between.
    mDesktopLocation = location;
    mListedFolder = DesktopFolder::IdentityOf(location);
    const bool watched = mWatcher->Watch(location);
    if (watched)
        mWatcher->Mark();
    return watched;
}

bool Panel::AnyLink(const std::vector<ItemRow> &rows) {
    return std::ranges::any_of(
        rows, [](const ItemRow &row) { return row.fItem && row.fItem->MayBeLink(); });
}

void Panel::RelistInBackground(std::shared_ptr<Listing> listing) {
    mLiveRefill->stop();
    if (mListingBusy) {
        if (listing) {
            // The run's reading goes next; the one running is older.
            mPendingListing = std::move(listing);
            mListing.reset();
        }
        mRelistAgain = true;
        return;
    }
    mRelistAgain = false;
    if (!listing)
        listing = std::make_shared<Listing>();
    listing->location = mDesktopLocation.isEmpty() ? DesktopFolder::Location() : mDesktopLocation;
    listing->watched = WatchBeforeReading(listing->location);
    mListing = listing;
    mListingBusy = true;
    // The worker reaches nothing but its Listing.
    OnWorker(
        [listing] {
            ReadListing(*listing);
            listing->read.release();
        },
        [this, listing] { TakeListing(listing); });
}

void Panel::OnWorker(std::function<void()> work, std::function<void()> done) {
    if (!mListingThread) {
        mListingThread = new QThread(this);
        mListingThread->setObjectName(QStringLiteral("Desktop listing"));
        mListingWorker = new QObject;
        mListingWorker->moveToThread(mListingThread);
        connect(mListingThread, &QThread::finished, mListingWorker, &QObject::deleteLater);
        mListingThread->start();
    }
    // The panel outlives the work (its destructor waits for the worker), so
    // the result can be sent to it; it is dropped if the panel goes before
    // it is taken.
    QMetaObject::invokeMethod(mListingWorker,
                              [this, work = std::move(work), done = std::move(done)] {
                                  work();
                                  if (done)
                                      QMetaObject::invokeMethod(this, done, Qt::QueuedConnection);
                              });
}

void Panel::ReadListing(Listing &listing) {
    if (listing.journal)
        listing.notRecorded = listing.journal->Finish(listing.recordWaitMs);
    if (!listing.shown.empty()) {
        // What Show all showed is the person's choice, as a double-click's
        // is: the record forgets it, so that it does not grow with every
        // Hide all and Show all, and a later restore has nothing stale.
        try {
            HideRecord(listing.recordFolder).ForgetShown(listing.shown, listing.recordWaitMs);
        } catch (const HideRecordError &) {
            // Said where the record is used: by "Restore Desktop".
        }
        IconPlaceKeeper::AfterShow(listing.placesFolder, std::exchange(listing.shown, {}));
    }
    try {
        DesktopItems::FillList(listing.rows, listing.location);
        listing.anyLink = AnyLink(listing.rows.Rows());
    } catch (const DesktopFolderError &error) {
        listing.failed = true;
        listing.error = QString::fromLocal8Bit(error.what());
    } catch (const IOException &error) {
        listing.failed = true;
        listing.error = QString::fromLocal8Bit(error.what());
    }
}

void Panel::TakeListing(const std::shared_ptr<Listing> &listing) {
    // Taken already, when the panel waited for it.
    if (listing->taken)
        return;
    listing->taken = true;
    mListingBusy = false;
    if (listing->afterBulk) {
        // "Error" and what the run left, then why the record could not be
        // written, then the list as the folder now is. The run still counts
        // meanwhile, so no other reading can come between.
        if (!listing->bulkProblem.isEmpty())
            MessageBox::Show(listing->bulkProblem, this);
        if (listing->journal && listing->journal->Pending()) {
            // Kept to be written later; the hide itself went ahead.
            mUnrecorded.push_back(listing->journal);
            if (listing->journal->Busy())
                mRecordRetry->start();
        }
        if (!listing->notRecorded.isEmpty())
            MessageBox::Show(listing->notRecorded, this);
        // A hundred thousand names: freed with the rows, on the worker.
        if (listing->journal) {
            mRetiredJournals.push_back(std::move(listing->journal));
            mReturnMemory->start();
        }
    }
    // A reading made since, or a bulk run started since, makes this one
    // stale; the run's end reads again.
    if (listing == mListing && !mBulk) {
        mListing.reset();
        const ItemList::Place place = mList->CurrentPlace();
        // The rows shown so far are freed on the worker, a moment later:
        // freeing a hundred thousand of them, and giving their pages back to
        // the system (they were made on the worker, in another arena of the
        // allocator; without this every reading would leave its pages held),
        // takes longer than the panel may stand still.
        mRetiredRows.push_back(std::make_shared<std::vector<ItemRow>>(
            mList->ReplaceRows(std::move(listing->rows.Rows()))));
        mReturnMemory->start();
        if (listing->failed) {
            mListingError->setText(listing->error);
            mListingError->show();
            mListingExact = false;
        } else {
            mListingError->hide();
            mListingExact = listing->watched && !listing->anyLink;
        }
        mList->RestorePlace(place);
        // Fewer rows than before may end above where the list was scrolled to.
        mList->KeepScrollInRange();
        LayoutContent();
        emit ListRefreshed();
    }
    if (listing->afterBulk)
        EndBulkReading();
    if (listing == mFirstReading) {
        mFirstReading.reset();
        if (!BulkRunning())
            mProgress->hide();
        if (mBulkWhenRead)
            BulkAction(*std::exchange(mBulkWhenRead, std::nullopt));
    }
    if (mPendingListing) {
        RelistInBackground(std::move(mPendingListing));
        return;
    }
    if (mRelistAgain && !BulkRunning())
        RelistInBackground();
}

void Panel::Relist() {
    mLiveRefill->stop();
    // A reading still running on the worker is older than this one.
    mListing.reset();
    const ItemList::Place place = mList->CurrentPlace();
    const QByteArray location = DesktopFolder::Location();
    const bool watched = WatchBeforeReading(location);
    mListingExact = false;
    bool cancelled = false;
    try {
        DesktopItems::FillList(*mList, location, [&cancelled] {
            cancelled = CancelKey::IsPressed();
            return cancelled;
        });
        mListingError->hide();
        mListingExact = watched && !cancelled && !AnyLink(mList->rows);
    } catch (const DesktopFolderError &error) {
        ShowListingError(error);
    } catch (const IOException &error) {
        ShowListingError(error);
    }
    mList->RestorePlace(place);
    LayoutContent();
    // Fewer rows than before may end above where the list was scrolled to.
    mList->KeepScrollInRange();
    EndBulkReading();
}

void Panel::EndBulkReading() {
    if (!mBulkReading)
        return;
    mBulkReading = false;
    mProgress->hide();
    // Changes that came during the run's end were left for now.
    if (mWatcher->IsWatching() && mWatcher->ChangedSinceMark())
        mLiveRefill->start();
    emit BulkFinished();
}

void Panel::ShowListingError(const std::exception &error) {
    mListingError->setText(QString::fromLocal8Bit(error.what()));
    mListingError->show();
}

QString Panel::ListingError() const {
    return mListingError->isHidden() ? QString() : mListingError->text();
}

bool Panel::ReadingPending() const {
    return mListingBusy || mLiveRefill->isActive() || mSurroundingsPending ||
           mReturnMemory->isActive() || mReturningMemory;
}

QString Panel::ProgressText() const {
    return mProgress->isHidden() ? QString() : mProgress->text();
}

void Panel::OnListOpened() {
    mNotice->Refresh();
    // Read on the worker: a hundred thousand entries take longer to read
    // and sort than the panel may stand still. A usual Desktop is read
    // within the wait, and its rows are in before the panel first paints.
    RelistInBackground();
    const std::shared_ptr<Listing> first = mListing;
    if (!first)
        return;
    if (FirstReadingWaitMs > 0 && first->read.tryAcquire(1, FirstReadingWaitMs)) {
        TakeListing(first);
        return;
    }
    mFirstReading = first;
    mProgress->setText(tr("Reading the Desktop\u2026"));
    mProgress->show();
    mProgress->raise();
    LayoutContent();
}

void Panel::BringForward() {
    show();
    raise();
    activateWindow();
    mList->setFocus(Qt::ActiveWindowFocusReason);
}

void Panel::OnRowDoubleClicked() {
    OnRowDoubleClicked(mList->rowIndex);
}

void Panel::OnRowDoubleClicked(std::int64_t r) {
    // The running bulk operation holds every row's item.
    if (BulkRunning())
        return;
    if (r < 0)
        return;
    const std::int64_t visible = mList->GetStatusVisible(r);
    if (visible < 0) {
        MessageBox::Show(tr("Error"), this);
        return;
    }
    const auto row = static_cast<std::size_t>(r);
    const std::shared_ptr<FolderItem> &item = mList->rows[row].fItem;
    if (!item)
        return;
    // A Desktop that a sync client keeps without hidden files: asked once.
    if (visible == 1 && !HidingNotice::MayHide(item->FolderPath(), this))
        return;
    // The desktop's place of the item is kept before it goes.
    if (visible == 1)
        IconPlaceKeeper::BeforeHide(item->FolderPath(), {item->Name()});
    const QByteArray before = item->Name();
    const bool ok = DesktopItems::SetShown(item, visible != 1);
    if (!ok) {
        // The item kept its name: the row keeps showing its true state.
        MessageBox::Show(tr("Error"), this);
        return;
    }
    mList->ChangeStatus(r);
    if (item->Name() == before)
        return;
    // Shown: its place goes back into the desktop, which may restart the
    // desktop program; that is the worker's to wait for.
    if (visible != 1) {
        OnWorker([folder = item->FolderPath(), name = item->Name()] {
            IconPlaceKeeper::AfterShow(folder, {name});
        });
    }
    // Hidden or shown by hand: the person's choice stands, a restore leaves
    // the item as it is now.
    ForgetInRecord(item->FolderCanonicalPath(),
                   DesktopItems::IsHiddenName(before) ? before : item->Name());
}

void Panel::ForgetInRecord(const QByteArray &folder, const QByteArray &hiddenName) {
    if (!HideRecord::IsRecordableName(hiddenName))
        return;
    const int waitMs = RecordWaitMs;
    OnWorker([folder, hiddenName, waitMs] {
        try {
            HideRecord(folder).Forget({hiddenName}, waitMs);
        } catch (const HideRecordError &) {
            // A record that cannot be read or changed is said where it is
            // used: by "Restore Desktop".
        }
    });
}

void Panel::OnListClicked() {}

bool Panel::OnListContextMenu() {
    return false;
}

void Panel::BulkAction(bool show) {
    // One run at a time.
    if (BulkRunning())
        return;
    // Over the rows of the first reading, once they are in.
    if (mFirstReading) {
        mBulkWhenRead = show;
        return;
    }
    // The run acts on the rows as they show. Where they may stand for
    // another folder than the Desktop now (a link pointed elsewhere since),
    // or for a folder whose changes are not all seen, it is read first.
    if (!ListReadsTheDesktop())
        Relist();
    if (mList->rows.empty())
        return;
    std::vector<std::shared_ptr<FolderItem>> items;
    items.reserve(mList->rows.size());
    for (const ItemRow &row : mList->rows)
        items.push_back(row.fItem);
    if (show) {
        StartBulk(std::move(items), true, nullptr);
        return;
    }
    // A Desktop that a sync client keeps without hidden files: asked once.
    if (!HidingNotice::MayHide(items.front()->FolderPath(), this))
        return;
    // What a Hide all is about to rename is recorded before the first
    // rename, on the worker (the record's lock may be held by another
    // program, and a large record takes a while), so that "Restore Desktop"
    // gives exactly those items back whatever ends the run. The record names
    // the folder the items are in, wherever the Desktop path leads now. The
    // desktop's places of the items are kept there first.
    mBulkPreparing = true;
    auto journal = std::make_shared<std::shared_ptr<HideAllJournal>>();
    // The items go to the worker and back once, not copied on the way.
    auto planned = std::make_shared<std::vector<std::shared_ptr<FolderItem>>>(std::move(items));
    const int waitMs = RecordAheadWaitMs;
    OnWorker(
        [planned, journal, waitMs] {
            const std::vector<std::shared_ptr<FolderItem>> &toHide = *planned;
            std::vector<QByteArray> visible;
            for (const std::shared_ptr<FolderItem> &item : toHide) {
                if (!DesktopItems::IsHiddenName(item->Name()))
                    visible.push_back(item->Name());
            }
            IconPlaceKeeper::BeforeHide(toHide.front()->FolderPath(), visible);
            *journal = std::make_shared<HideAllJournal>(QStringLiteral("hide-all"), toHide);
            (*journal)->WriteAhead(waitMs);
        },
        [this, planned, journal] {
            mBulkPreparing = false;
            StartBulk(std::move(*planned), false, *journal);
        });
}

void Panel::StartBulk(std::vector<std::shared_ptr<FolderItem>> items, bool show,
                      std::shared_ptr<HideAllJournal> journal) {
    mBulkFolder = items.front()->FolderPath();
    mBulkRecordFolder = items.front()->FolderCanonicalPath();
    mBulk = std::make_unique<BulkRename>(std::move(items), show ? BulkRename::Direction::Show
                                                                : BulkRename::Direction::Hide);
    mJournal = std::move(journal);
    if (mJournal)
        mJournal->Follow(*mBulk);
    // The places of what a Show all shows go back once it ends.
    mShown.clear();
    if (show)
        mBulk->Renamed = [this](const FolderItem &item) { mShown.push_back(item.Name()); };
    mBulkClock.start();
    RunBulkSlice();
}

QString Panel::ErrorWithItems(const QString &heading,
                              const std::vector<std::pair<QByteArray, QString>> &items,
                              const QString &failure) {
    // "Error" first, as ever; then what the person needs to act on.
    QString text = tr("Error");
    if (!items.empty()) {
        constexpr std::size_t kNamed = 8;
        text += QStringLiteral("\n\n") + heading;
        for (std::size_t i = 0; i < std::min(items.size(), kNamed); ++i) {
            // The reason's last part says why ("File exists"); the name is
            // said as the list shows it.
            const QString &reason = items[i].second;
            const qsizetype colon = reason.lastIndexOf(QStringLiteral(": "));
            text += QStringLiteral("\n\u2022 %1: %2")
                        .arg(FileNameText::Decode(items[i].first),
                             colon < 0 ? reason : reason.mid(colon + 2));
        }
        if (items.size() > kNamed)
            text += tr("\n\u2026 and %n more.", nullptr, int(items.size() - kNamed));
    }
    if (!failure.isEmpty())
        text += QStringLiteral("\n\n") + failure;
    return text;
}

QString Panel::BulkProblem(const BulkRename &run) {
    if (run.Succeeded())
        return QString();
    std::vector<std::pair<QByteArray, QString>> items;
    for (const BulkRename::Skipped &skipped : run.SkippedItems())
        items.emplace_back(skipped.name, skipped.reason);
    return ErrorWithItems(tr("These items were left as they were:"), items, run.Failure());
}

void Panel::FreeRows(std::vector<std::shared_ptr<std::vector<ItemRow>>> &tables) {
    constexpr std::size_t kBatch = 4096;
    for (const std::shared_ptr<std::vector<ItemRow>> &table : tables) {
        while (!table->empty()) {
            const std::size_t keep = table->size() > kBatch ? table->size() - kBatch : 0;
            table->erase(table->begin() + static_cast<std::ptrdiff_t>(keep), table->end());
            // The panel's thread gets the allocator's lock between batches.
            QThread::yieldCurrentThread();
        }
        table->shrink_to_fit();
    }
    tables.clear();
}

void Panel::RunBulkSlice() {
    if (!mBulk)
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(BulkSliceMs);
    if (!mBulk->Step(deadline)) {
        if (mBulkClock.elapsed() >= BulkProgressAfterMs)
            ShowProgress(*mBulk);
        // The event loop paints and answers before the next slice.
        mBulkTimer->start();
        return;
    }
    const std::unique_ptr<BulkRename> run = std::move(mBulk);
    // Until the list is read again the run is not over: no second run, no
    // double-click, also while "Error" is up. The record is made true and
    // the folder read on the worker, the progress (now at its end, if it
    // shows) staying until the rows are in.
    mBulkReading = true;
    if (!mProgress->isHidden())
        ShowProgress(*run);
    auto listing = std::make_shared<Listing>();
    listing->afterBulk = true;
    listing->bulkProblem = BulkProblem(*run);
    listing->journal = std::move(mJournal);
    listing->recordWaitMs = RecordWaitMs;
    // The places of what a Show all showed go back into the desktop first.
    if (run->Kind() == BulkRename::Direction::Show) {
        listing->placesFolder = mBulkFolder;
        listing->recordFolder = mBulkRecordFolder;
        listing->shown = std::exchange(mShown, {});
    }
    RelistInBackground(std::move(listing));
}

void Panel::RetryRecords() {
    if (mUnrecorded.empty())
        return;
    std::vector<std::shared_ptr<HideAllJournal>> journals = std::move(mUnrecorded);
    mUnrecorded.clear();
    auto stillBusy = std::make_shared<std::vector<std::shared_ptr<HideAllJournal>>>();
    const int waitMs = RecordWaitMs;
    OnWorker(
        [journals, stillBusy, waitMs] {
            for (const std::shared_ptr<HideAllJournal> &journal : journals) {
                if (!journal->Finish(waitMs).isEmpty() && journal->Busy())
                    stillBusy->push_back(journal);
            }
        },
        [this, stillBusy] {
            for (const std::shared_ptr<HideAllJournal> &journal : *stillBusy)
                mUnrecorded.push_back(journal);
            if (!mUnrecorded.empty())
                mRecordRetry->start();
        });
}

void Panel::ShowProgress(const BulkRename &run) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString progress = run.Kind() == BulkRename::Direction::Hide
                                 ? tr("Hiding %1 of %2\u2026")
                                 : tr("Showing %1 of %2\u2026");
    mProgress->setText(progress.arg(english.toString(qulonglong(run.Done())),
                                    english.toString(qulonglong(run.Total()))));
    if (mProgress->isHidden()) {
        mProgress->show();
        mProgress->raise();
    }
    LayoutContent();
}

void Panel::OnHideAll() {
    BulkAction(false);
}

void Panel::OnShowAll() {
    BulkAction(true);
}

void Panel::OnQuit() {
    // A running bulk operation stops here, between two renames; its record
    // is made true for what it renamed as the panel goes.
    mBulkTimer->stop();
    mBulk.reset();
    mBulkReading = false;
    QCoreApplication::exit(0);
}

void Panel::OnAbout() {
    AboutBox::ShowOrRaise(this);
}

void Panel::OnResized() {}

void Panel::OnResizing() {
    // The list builds a scroll bar fitted to its new size at its next use.
    mList->SetScrollBarY(nullptr);
}

void Panel::LayoutContent() {
    const int contentHeight = std::max(0, height() - kTitleBarHeight);
    mContent->setGeometry(0, kTitleBarHeight, width(), contentHeight);
    // The list is locked to all four sides; the buttons keep their place.
    // The notice line, when it shows, stands between them.
    const int listTop = mNotice->isHidden() ? 74 : 74 + HidingNotice::kHeight;
    mNotice->setGeometry(0, 73, width(), HidingNotice::kHeight);
    mList->setGeometry(0, listTop, width(), std::max(0, contentHeight - listTop));
    mListingError->setGeometry(mList->geometry());
    if (mClose)
        mClose->setGeometry(CloseButtonRect());
    if (!mProgress->isHidden()) {
        const QRect list = mList->geometry();
        const int w = std::min(list.width() - 16, mProgress->sizeHint().width() + 8);
        const int h = mProgress->sizeHint().height();
        mProgress->setGeometry(list.left() + (list.width() - w) / 2, list.bottom() - h - 10, w, h);
    }
}

void Panel::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    LayoutContent();
    OnResizing();
    OnResized();
}

void Panel::closeEvent(QCloseEvent *event) {
    emit Closed();
    event->accept();
}

QRect Panel::CloseButtonRect() const {
    return QRect(width() - 20, 4, 14, 14);
}

Qt::Edges Panel::EdgesAt(const QPoint &pos) const {
    Qt::Edges edges;
    if (pos.x() < kResizeMargin)
        edges |= Qt::LeftEdge;
    if (pos.x() >= width() - kResizeMargin)
        edges |= Qt::RightEdge;
    if (pos.y() < kResizeMargin)
        edges |= Qt::TopEdge;
    if (pos.y() >= height() - kResizeMargin)
        edges |= Qt::BottomEdge;
    return edges;
}

static Qt::CursorShape cursorForEdges(Qt::Edges edges) {
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        return Qt::SizeBDiagCursor;
    if (edges & (Qt::LeftEdge | Qt::RightEdge))
        return Qt::SizeHorCursor;
    return Qt::SizeVerCursor;
}

void Panel::UpdateEdgeCursor(QWidget *widget, const QPoint &windowPos) {
    const Qt::Edges edges = EdgesAt(windowPos);
    if (edges)
        widget->setCursor(cursorForEdges(edges));
    else
        widget->unsetCursor();
}

void Panel::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (CloseButtonRect().contains(pos)) {
        close();
        return;
    }
    QWindow *handle = windowHandle();
    if (!handle)
        return;
    if (const Qt::Edges edges = EdgesAt(pos))
        handle->startSystemResize(edges);
    else if (pos.y() < kTitleBarHeight)
        handle->startSystemMove();
}

void Panel::mouseMoveEvent(QMouseEvent *event) {
    if (event->buttons() == Qt::NoButton)
        UpdateEdgeCursor(this, event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void Panel::keyPressEvent(QKeyEvent *event) {
    // Escape does what the close button does, from wherever the focus is.
    if (event->key() == Qt::Key_Escape &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Panel::eventFilter(QObject *watched, QEvent *event) {
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = widget->mapTo(this, mouse->position().toPoint());
        const Qt::Edges edges = EdgesAt(pos);
        if (mouse->button() == Qt::LeftButton && edges && windowHandle()) {
            windowHandle()->startSystemResize(edges);
            return true;
        }
    } else if (event->type() == QEvent::MouseMove) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() == Qt::NoButton)
            UpdateEdgeCursor(widget, widget->mapTo(this, mouse->position().toPoint()));
    }
    return false;
}

void Panel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    QPainterPath shape;
    if (mTranslucent) {
        shape.addRoundedRect(outer, kCornerRadius, kCornerRadius);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(rect(), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        // Without a compositor transparent pixels show as black: stay square
        // and opaque.
        shape.addRect(QRectF(rect()));
    }
    const int alpha = mTranslucent ? kPanelAlpha : 255;
    p.fillPath(shape, QColor(kPanelGrey, kPanelGrey, kPanelGrey + 2, alpha));

    p.save();
    p.setClipPath(shape);
    // Title bar: a faint sheen, a dark rule under it.
    QLinearGradient sheen(0, 0, 0, kTitleBarHeight);
    sheen.setColorAt(0, QColor(255, 255, 255, 34));
    sheen.setColorAt(1, QColor(255, 255, 255, 12));
    p.fillRect(QRect(0, 0, width(), kTitleBarHeight), sheen);
    p.fillRect(QRect(0, kTitleBarHeight - 1, width(), 1), QColor(0, 0, 0, 110));
    // The 4-pixel border along the bottom of the content.
    p.fillRect(QRect(0, height() - kBottomBorder, width(), kBottomBorder),
               QColor(255, 255, 255, 16));
    p.fillRect(QRect(0, height() - kBottomBorder, width(), 1), QColor(0, 0, 0, 90));
    p.restore();

    // Title.
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPixelSize(11);
    p.setFont(titleFont);
    p.setPen(QColor(230, 230, 230));
    p.drawText(QRect(24, 0, width() - 48, kTitleBarHeight), Qt::AlignCenter, windowTitle());

    // Close button: a soft disc with a cross.
    const QRectF close = QRectF(CloseButtonRect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 46));
    p.drawEllipse(close);
    QPen cross(QColor(235, 235, 235), 1.4);
    cross.setCapStyle(Qt::RoundCap);
    p.setPen(cross);
    const QPointF c = close.center();
    const qreal arm = 3.0;
    p.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    p.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));

    // A thin rim keeps the panel apart from dark desktops.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 38), 1));
    p.drawPath(shape);
}
