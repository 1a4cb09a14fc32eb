#include "platform/windowing/FloatingWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace FloatingWindow {

namespace {

// How long after the first expose the fixed size is kept: the compositor
// decides on floating when the window's first picture arrives, which follows
// the expose at once; the rest is a safety margin.
constexpr int kReleaseAfterMs = 300;

// Gives the window its own size limits back after its first expose.
class SizeRelease : public QObject {
public:
    SizeRelease(QWidget *window, QSize minimum, QSize maximum)
        : QObject(window), mWindow(window), mMinimum(minimum), mMaximum(maximum) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == mWindow && event->type() == QEvent::Expose && !mPending) {
            mPending = true;
            QTimer::singleShot(kReleaseAfterMs, this, [this] {
                if (mWindow) {
                    mWindow->setMinimumSize(mMinimum);
                    mWindow->setMaximumSize(mMaximum);
                }
                deleteLater();
            });
        }
        return false;
    }

private:
    QPointer<QWidget> mWindow;
    QSize mMinimum;
    QSize mMaximum;
    bool mPending = false;
};

} // namespace

void AskToFloat(QWidget *window) {
    if (window == nullptr || window->isVisible())
        return;
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    auto *release = new SizeRelease(window, window->minimumSize(), window->maximumSize());
    window->installEventFilter(release);
    window->setFixedSize(window->size());
}

} // namespace FloatingWindow
