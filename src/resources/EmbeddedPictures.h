#pragma once

// The embedded pictures. Each is the Base64 text of a whole PNG file; decode
// with PictureDecoder::Decode. The definitions are written by the artwork
// generator (tools/picgen), so the artwork is rebuilt rather than edited.

namespace EmbeddedPictures {
extern const char *const StatusEyePicture;     // 16x16, PNG colour type 2
extern const char *const StatusEyeMask;        // 16x16, colour type 2
extern const char *const AboutIconPicture;     // 128x128, colour type 6
extern const char *const ButtonLeftCapNormal;  // 10x20, colour type 6
extern const char *const ButtonMiddleNormal;   // 1x20, colour type 6
extern const char *const ButtonRightCapNormal; // 10x20, colour type 6
extern const char *const ButtonLeftCapPushed;  // 10x20, colour type 6
extern const char *const ButtonMiddlePushed;   // 1x20, colour type 6
extern const char *const ButtonRightCapPushed; // 10x20, colour type 6
extern const char *const RowDotOrange;         // 16x16, colour type 3
extern const char *const RowDotGreen;          // 16x16, colour type 3
extern const char *const RowDotGrey;           // 16x16, colour type 3
extern const char *const RowFolderIcon;        // 16x16, colour type 3
extern const char *const RowFileIcon;          // 16x16, colour type 6

// One form of a picture: drawn for screens of `scale` device pixels per
// pixel, the Base64 text of a PNG file. A form for another scale than 1 has
// colour type 6 and `scale` times the 1x size, rounded; a button end is as
// many whole pixels wide as its rounded part needs (ceil(10 * scale)).
struct Form {
    // One of the pictures above, or "StatusEye": the tray eye as it shows,
    // the picture with its mask applied, at 16 pixels times scale.
    const char *name;
    double scale;
    const char *text;
};
// Every form, the 1x pictures above among them, by name and then by rising
// scale.
extern const Form Forms[];
extern const int FormCount;
} // namespace EmbeddedPictures
