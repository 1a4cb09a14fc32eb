#pragma once

#include <QObject>

// Icon places on real files in a scratch home: the two desktops' files read
// and changed line by line (odd names, each desktop's own escaping, every
// other byte kept), links and modes, and the places kept in the state
// folder across a hide and a show.
class TestIconPlaces : public QObject {
    Q_OBJECT

private slots:
    void pcmanfmNames_data();
    void pcmanfmNames();
    void pcmanfmKeepsEverythingElse();
    void xfdesktopNames_data();
    void xfdesktopNames();
    void xfdesktopPlacesFile();
    void linksAndModes();
    void keptAcrossHideAndShow();
    void keptPlacesOfAnotherDesktop();
    void damagedKeptPlaces();
    void onlyTheFolderTheDesktopShows();
    void aDesktopRunsAfterAShow_data();
    void aDesktopRunsAfterAShow();
};
