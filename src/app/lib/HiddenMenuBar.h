#pragma once

#include <QMenuBar>

class QAction;

// The program's menu bar: a File and an Edit menu, both hidden. The items
// keep their names, captions and shortcuts; only the quit item does anything.
class HiddenMenuBar : public QMenuBar {
    Q_OBJECT

public:
    explicit HiddenMenuBar(QWidget *parent = nullptr);

    // The item or top-level menu with the given name, or nullptr.
    QAction *FindItem(const QString &name) const;

private:
    void AddFileMenu();
    void AddEditMenu();
    QAction *AddTopLevel(const QString &name, const QString &text);
    QAction *AddItem(const QString &menuName, const QString &name, const QString &text,
                     const QString &shortcut);
};
