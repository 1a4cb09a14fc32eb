#pragma once

#include <QObject>

// The Desktop listing: which entries become rows, in which order and with
// which data, where the Desktop folder is, and when it must not be used.
class TestListing : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rows();
    void filter_data();
    void filter();
    void emptyDesktop();
    void refillReplacesRows();
    void displayNameFromLauncher();
    void withoutDisplayNames();
    void namesKeepALeadingMark();
    void folderContentsNotRead();
    void cancel_data();
    void cancel();

    void desktopErrors_data();
    void desktopErrors();
    void desktopLocation_data();
    void desktopLocation();

private:
    QByteArray mSavedHome;
    QByteArray mSavedConfig;
};
