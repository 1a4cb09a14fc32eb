// Renders the panel over a sample Desktop at 1x, 1.5x and 2x, with the
// pointer resting on a row and the keyboard cursor on another:
//   panel_screenshot <output folder>
// writes panel-1x.png, panel-1.5x.png and panel-2x.png there (the pictures
// in docs/);
//   panel_screenshot <output folder> <language>
// writes the panel in that language at 1x as panel-<language>.png.

#include "ScratchHome.h"
#include "i18n/Translations.h"
#include "ui/list/ItemList.h"
#include "ui/panel/Panel.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

bool MakeDesktop(const ScratchHome &home) {
    const QDir desktop(home.Desktop());
    const QStringList folders{QStringLiteral("Photos"), QStringLiteral("Projects"),
                              QStringLiteral(".Old drafts")};
    const QStringList files{
        QStringLiteral("Meeting notes.txt"),
        QStringLiteral("A rather long file name that does not fit the panel.txt"),
        QStringLiteral("Budget.ods"), QStringLiteral(".todo.md"),
        QStringLiteral("Invoice 0042.pdf")};
    return std::all_of(folders.begin(), folders.end(),
                       [&desktop](const QString &folder) { return desktop.mkdir(folder); }) &&
           std::all_of(files.begin(), files.end(),
                       [&home](const QString &file) { return home.Touch(file); });
}

QImage Shot(Panel &panel, qreal dpr) {
    // A desktop picture around the panel, as on a screen.
    constexpr int kMargin = 12;
    const QSize logical = panel.size() + QSize(2 * kMargin, 2 * kMargin);
    QImage image(int(std::ceil(logical.width() * dpr)), int(std::ceil(logical.height() * dpr)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    {
        QPainter painter(&image);
        QLinearGradient ground(0, 0, logical.width(), logical.height());
        ground.setColorAt(0.0, QColor(38, 84, 124));
        ground.setColorAt(1.0, QColor(120, 64, 96));
        painter.fillRect(QRect(QPoint(0, 0), logical), ground);
    }
    panel.render(&image, QPoint(kMargin, kMargin), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: panel_screenshot <output folder> [language]\n");
        return 2;
    }
    const QString language = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!language.isEmpty())
        Translations::Install({language});
    const QDir out(QString::fromLocal8Bit(argv[1]));
    ScratchHome home;
    if (!home.IsValid() || !MakeDesktop(home)) {
        std::fprintf(stderr, "cannot make the sample Desktop\n");
        return 1;
    }

    // The picture shows the rows: the first reading is waited for.
    Panel::FirstReadingWaitMs = 60000;
    Panel panel(22.0f);
    panel.BringForward();
    const QDeadlineTimer deadline(5000);
    while (QApplication::activeWindow() != &panel && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ItemList &list = *panel.List();
    list.setFocus(Qt::ActiveWindowFocusReason);
    // The keyboard cursor two rows down; the pointer on the fifth row.
    list.SetCursorRow(2);
    const QPointF at(120, 32 * 4 + 16);
    QEnterEvent enter(at, at, list.mapToGlobal(at));
    QCoreApplication::sendEvent(&list, &enter);
    QMouseEvent move(QEvent::MouseMove, at, list.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&list, &move);

    bool ok = true;
    struct Picture {
        qreal dpr;
        QString name;
    };
    const std::vector<Picture> shots =
        language.isEmpty()
            ? std::vector<Picture>{{1.0, QStringLiteral("panel-1x.png")},
                                   {1.5, QStringLiteral("panel-1.5x.png")},
                                   {2.0, QStringLiteral("panel-2x.png")}}
            : std::vector<Picture>{{1.0, QStringLiteral("panel-%1.png").arg(language)}};
    for (const Picture &shot : shots)
        ok = Shot(panel, shot.dpr).save(out.filePath(shot.name)) && ok;
    if (!ok) {
        std::fprintf(stderr, "cannot write the pictures to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
