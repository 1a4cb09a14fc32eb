// Renders the item list, filled from a real folder by the Desktop listing,
// over the panel's dark translucent background at 1x and 2x:
//   list_screenshot <output folder>
// writes list-1x.png and list-2x.png there (the pictures in docs/), and
// list-keyboard-1x.png and list-keyboard-2x.png: the list with the keyboard
// focus, its cursor row moved by the arrow keys while the pointer marks
// another row.

#include "core/DesktopItems.h"
#include "ui/list/ItemList.h"
#include "ui/scrollbar/OverlayScrollBar.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>

namespace {

bool MakeDesktop(const QString &path) {
    QDir dir(path);
    const char *const folders[] = {"Photos", "Screenshots", ".Old drafts", "Projects"};
    for (const char *name : folders)
        if (!dir.mkdir(QString::fromUtf8(name)))
            return false;
    const char *const files[] = {
        "Meeting notes.txt", ".Tax return 2023.pdf",
        "Budget.ods",        "Résumé.odt",
        "holiday-video.mp4", ".todo.md",
        "שלום עולם.txt",     "Invoice 0042.pdf",
        "Archive.tar.gz",    "A rather long file name that does not fit the panel.txt"};
    for (const char *name : files) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

// What shows through the panel: a desktop picture under the panel's dark,
// translucent fill.
void PaintPanelBackground(QPainter &painter, const QSize &size) {
    QLinearGradient desktop(0, 0, size.width(), size.height());
    desktop.setColorAt(0.0, QColor(38, 84, 124));
    desktop.setColorAt(1.0, QColor(120, 64, 96));
    painter.fillRect(QRect(QPoint(0, 0), size), desktop);
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(24, 24, 24, 215));
}

QImage Shot(ItemList &list, qreal dpr) {
    QImage image(qRound(list.width() * dpr), qRound(list.height() * dpr),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    QPainter painter(&image);
    PaintPanelBackground(painter, list.size());
    list.Paint(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: list_screenshot <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));

    QTemporaryDir desktop;
    if (!desktop.isValid() || !MakeDesktop(desktop.path())) {
        std::fprintf(stderr, "cannot make the sample Desktop folder\n");
        return 1;
    }

    // The panel's list and its settings.
    ItemList list;
    list.resize(291, 234);
    list.rowAlternated = true;
    list.rowDivisor = true;
    list.rowColor = Colour(255, 255, 255);
    list.rowColorAlternated = Colour(162, 227, 180);
    list.rowColorSelected = Colour(179, 233, 255);
    list.rowColorDivisor = Colour(192, 192, 192);
    list.rowTextColor = Colour(0, 0, 0);
    DesktopItems::FillList(list, QFile::encodeName(desktop.path()));

    // A first paint measures the rows; the pointer then enters (the scroll
    // bar shows), the wheel scrolls one row, and the pointer rests on a row.
    QImage scratch(list.size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&scratch);
        list.Paint(painter);
    }
    const QPointF at(120, 80);
    QEnterEvent enter(at, at, at);
    QCoreApplication::sendEvent(&list, &enter);
    // A notch scrolls wheelScrollLines rows: turn the wheel by one row's part.
    const int oneRow = -120 / std::max(1, QApplication::wheelScrollLines());
    QWheelEvent wheel(at, at, QPoint(), QPoint(0, oneRow), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&list, &wheel);
    QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&list, &move);

    bool ok = true;
    ok = Shot(list, 1.0).save(out.filePath("list-1x.png")) && ok;
    ok = Shot(list, 2.0).save(out.filePath("list-2x.png")) && ok;

    // The keyboard: the list gets the focus as in the opened panel, the
    // cursor goes down three rows, the pointer rests two rows further.
    list.show();
    list.activateWindow();
    const QDeadlineTimer deadline(5000);
    while (QApplication::activeWindow() != &list && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    list.setFocus(Qt::TabFocusReason);
    if (!list.hasFocus()) {
        std::fprintf(stderr, "the list did not get the focus\n");
        return 1;
    }
    for (int i = 0; i < 3; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(&list, &down);
    }
    const QPointF below(120, 32 * 4 + 16);
    QMouseEvent rest(QEvent::MouseMove, below, below, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&list, &rest);
    ok = Shot(list, 1.0).save(out.filePath("list-keyboard-1x.png")) && ok;
    ok = Shot(list, 2.0).save(out.filePath("list-keyboard-2x.png")) && ok;
    if (!ok) {
        std::fprintf(stderr, "cannot write the pictures to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
