#pragma once

#include <QWidget>
#include <exception>

class HUDButton;
class QLabel;
class tmListBox2;

// The panel: a small dark translucent floating window titled "Hushtray" with
// the Desktop list under four buttons. It draws its own title bar, close
// button and bottom border; the window system moves and resizes it.
class HUDwindow : public QWidget {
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
    explicit HUDwindow(float statusItemHeight, QWidget *parent = nullptr);
    ~HUDwindow() override;

    tmListBox2 *tmLista() const { return mList; }
    HUDButton *HUDButtonHide() const { return mHide; }
    HUDButton *HUDButtonShow() const { return mShow; }
    HUDButton *HUDButtonQuit() const { return mQuit; }
    HUDButton *HUDButtonAbout() const { return mAbout; }
    // The area under the title bar that holds the controls.
    QWidget *Content() const { return mContent; }

    // Refills the list from the Desktop. When the Desktop cannot be read the
    // list is left empty and the panel says why, naming the folder.
    void RefillList();
    // The text the panel shows when the Desktop cannot be read, else empty.
    QString ListingError() const;

    // Control handlers.
    void tmLista_Open();
    void tmLista_DoubleClicks();
    void tmLista_Action();
    bool tmLista_ConstructContextualMenu();
    void HUDButtonHide_Action();
    void HUDButtonShow_Action();
    void HUDButtonQuit_Action();
    void HUDButtonAbout_Action();

    // Window events.
    void Event_Close();
    void Event_Resized();
    void Event_Resizing();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Constructor(float statusItemHeight);
    HUDButton *AddButton(const QString &caption, int left, int top);
    void BulkAction(bool show);
    void LayoutContent();
    // Says over the list why the Desktop could not be listed.
    void ShowListingError(const std::exception &error);
    // Which edges a point (window coordinates) lies on, for resizing.
    Qt::Edges EdgesAt(const QPoint &pos) const;
    QRect CloseButtonRect() const;
    void UpdateEdgeCursor(QWidget *widget, const QPoint &windowPos);

    QWidget *mContent = nullptr;
    tmListBox2 *mList = nullptr;
    HUDButton *mHide = nullptr;
    HUDButton *mShow = nullptr;
    HUDButton *mQuit = nullptr;
    HUDButton *mAbout = nullptr;
    QLabel *mListingError = nullptr;
    bool mTranslucent = false;
};
