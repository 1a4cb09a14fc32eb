#pragma once

#include <QImage>

// The About box icon and the larger desktop icons: a silver all-in-one
// computer seen from the front whose glossy black screen shows the eye, with
// a faint reflection under its stand, on a transparent ground. Drawn in a
// 128 x 128 design box at any size.
class ComputerArt {
public:
    static QImage icon(int size);

    // The computer's screen alone, for icon sizes too small for the whole
    // computer: a silver-rimmed black glass tile showing the eye. It reads on
    // light and dark panels alike.
    static QImage screenIcon(int size);
};
