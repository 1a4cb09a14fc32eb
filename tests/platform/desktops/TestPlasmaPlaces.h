#pragma once

#include <QObject>

// Plasma Folder View's icon places on real files in a scratch home: the
// "positions" setting in both of its forms (the string list item of 5.27,
// in its file and as the scripting interface gives it, and the plain JSON
// of Plasma 6), odd names, several screen sizes, the file's other bytes,
// links and modes, and the places kept in the state folder across a hide
// and a show.
class TestPlasmaPlaces : public QObject {
    Q_OBJECT

private slots:
    void positionsForms_data();
    void positionsForms();
    void names_data();
    void names();
    void putBackKeepsTheRest();
    void appletsFileEscapes_data();
    void appletsFileEscapes();
    void keptAcrossHideAndShow();
    void onlyFolderViewsOfThisFolder();
    void hiddenFilesSetting();
    void linksAndModes();
};
