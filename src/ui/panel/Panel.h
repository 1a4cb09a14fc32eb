#pragma once

#include <QWidget>
#include <cstdint>
#include <exception>

class CloseButton;
class HudButton;
class QLabel;
class ItemList;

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

    // Refills the list from the Desktop. When the Desktop cannot be read the
    // list is left empty and the panel says why, naming the folder.
    void RefillList();
    // The text the panel shows when the Desktop cannot be read, else empty.
    QString ListingError() const;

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
    CloseButton *mClose = nullptr;
    bool mTranslucent = false;
};
