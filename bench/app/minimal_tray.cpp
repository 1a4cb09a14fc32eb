// The baseline for the program's start-up, memory and idle figures: a Qt
// program that only shows a tray icon.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(QColor(40, 120, 200));
    QSystemTrayIcon icon(QIcon(QPixmap::fromImage(picture)));
    icon.setToolTip(QStringLiteral("minimal"));
    icon.show();
    return QApplication::exec();
}
