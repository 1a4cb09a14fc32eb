#pragma once

#include <QObject>

// The order of the listing: folders first, names as people read them, the
// hiding dot left out; and the fast keys that are ICU's own, byte for byte.
class TestNameOrder : public QObject {
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void hidingNeverMoves();
    void tailoredLocales_data();
    void tailoredLocales();
    void fastKeysAreIcuKeys_data();
    void fastKeysAreIcuKeys();
    void agreesWithQCollator();
};
