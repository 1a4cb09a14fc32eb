#include "ui/panel/Panel.h"

#include "core/DesktopItems.h"
#include "core/HideRecord.h"
#include "core/HideRecordError.h"
#include "platform/CancelKey.h"
#include "platform/Compositor.h"
#include "platform/DesktopFolderError.h"
#include "platform/FolderItem.h"
#include "platform/IOException.h"
#include "platform/MessageBox.h"
#include "ui/button/HudButton.h"
#include "ui/list/ItemList.h"
#include "ui/panel/AboutBox.h"
#include "ui/panel/CloseButton.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>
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
    mList->setAccessibleName(QStringLiteral("Desktop items"));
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

    mHide = AddButton(QStringLiteral("Hide all"), 20, 14);
    mShow = AddButton(QStringLiteral("Show all"), 20, 48);
    mQuit = AddButton(QStringLiteral("Quit"), 179, 14);
    mAbout = AddButton(QStringLiteral("About"), 179, 48);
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

    mListingError = new QLabel(mContent);
    mListingError->setObjectName(QStringLiteral("listingError"));
    mListingError->setWordWrap(true);
    mListingError->setTextFormat(Qt::PlainText);
    mListingError->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    mListingError->setStyleSheet(QStringLiteral("color: rgb(240, 240, 240);"));
    mListingError->setContentsMargins(12, 16, 12, 0);
    mListingError->setAttribute(Qt::WA_TransparentForMouseEvents);
    mListingError->hide();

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

Panel::~Panel() = default;

HudButton *Panel::AddButton(const QString &caption, int left, int top) {
    auto *button = new HudButton(mContent);
    button->setGeometry(left, top, 92, 22);
    button->Pushed = false;
    button->Caption = caption;
    return button;
}

void Panel::RefillList() {
    try {
        DesktopItems::FillList(*mList, [] { return CancelKey::IsPressed(); });
        mListingError->hide();
    } catch (const DesktopFolderError &error) {
        ShowListingError(error);
    } catch (const IOException &error) {
        ShowListingError(error);
    }
    LayoutContent();
    // Fewer rows than before may end above where the list was scrolled to.
    mList->KeepScrollInRange();
}

void Panel::ShowListingError(const std::exception &error) {
    mListingError->setText(QString::fromLocal8Bit(error.what()));
    mListingError->show();
}

QString Panel::ListingError() const {
    return mListingError->isHidden() ? QString() : mListingError->text();
}

void Panel::OnListOpened() {
    RefillList();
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
    if (r < 0)
        return;
    const std::int64_t visible = mList->GetStatusVisible(r);
    if (visible < 0) {
        MessageBox::Show(QStringLiteral("Error"), this);
        return;
    }
    const auto row = static_cast<std::size_t>(r);
    const bool ok = DesktopItems::SetShown(mList->rows[row].fItem, visible != 1);
    if (!ok) {
        // The item kept its name: the row keeps showing its true state.
        MessageBox::Show(QStringLiteral("Error"), this);
        return;
    }
    mList->ChangeStatus(r);
}

void Panel::OnListClicked() {}

bool Panel::OnListContextMenu() {
    return false;
}

void Panel::BulkAction(bool show) {
    if (mList->rows.empty())
        return;
    std::vector<std::shared_ptr<FolderItem>> items;
    items.reserve(mList->rows.size());
    for (const ItemRow &row : mList->rows)
        items.push_back(row.fItem);
    bool ok = false;
    QString notRecorded;
    if (show) {
        ok = DesktopItems::ShowAll(items);
    } else {
        // What this Hide all renames is recorded, also when it stops at a
        // failure, so that "Restore Desktop" gives exactly those items back.
        std::vector<QByteArray> hidden;
        ok = DesktopItems::HideAll(items,
                                   [&hidden](const QByteArray &name) { hidden.push_back(name); });
        try {
            HideRecord(items.front()->FolderPath()).Add(hidden);
        } catch (const HideRecordError &error) {
            notRecorded = QString::fromUtf8(error.what());
        }
    }
    if (!ok)
        MessageBox::Show(QStringLiteral("Error"), this);
    if (!notRecorded.isEmpty())
        MessageBox::Show(notRecorded, this);
    RefillList();
}

void Panel::OnHideAll() {
    BulkAction(false);
}

void Panel::OnShowAll() {
    BulkAction(true);
}

void Panel::OnQuit() {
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
    mList->setGeometry(0, 74, width(), std::max(0, contentHeight - 74));
    mListingError->setGeometry(mList->geometry());
    if (mClose)
        mClose->setGeometry(CloseButtonRect());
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
