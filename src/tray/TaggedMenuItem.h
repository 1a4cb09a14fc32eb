#pragma once

#include <QAction>
#include <functional>

// A menu item whose command is told by its tag.
class TaggedMenuItem : public QAction {
    Q_OBJECT

public:
    explicit TaggedMenuItem(const QString &title, QObject *parent = nullptr);

    void SetTag(int tag) { mTag = tag; }
    int Tag() const { return mTag; }

    // Tag 0: the update check.
    std::function<void()> CheckForUpdates;

private:
    void OnTriggered();

    int mTag = 0;
};
