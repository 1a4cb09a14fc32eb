#pragma once

#include <QMenuBar>

class QAction;

// The program's menu bar: a File and an Edit menu, both hidden. The items
// keep their names, captions and shortcuts; only the quit item does anything.
class MenuBar1 : public QMenuBar {
    Q_OBJECT

public:
    explicit MenuBar1(QWidget *parent = nullptr);

    // The item or top-level menu with the given name, or nullptr.
    QAction *FindItem(const QString &name) const;

private:
    void Untitled0(); // File menu
    void Untitled1(); // Edit menu
    QAction *AddTopLevel(const QString &name, const QString &text);
    QAction *AddItem(const QString &menuName, const QString &name, const QString &text,
                     const QString &shortcut);
};
