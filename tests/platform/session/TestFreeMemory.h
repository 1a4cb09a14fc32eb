#pragma once

#include <QObject>

// Handing freed memory back to the system.
class TestFreeMemory : public QObject {
    Q_OBJECT

private slots:
    void givesBackPagesBetweenLiveBlocks();
};
