#pragma once

// CONTRACT HEADER: the list control, the push button, the tray icon and the
// About box rely on these declarations.

#include <QImage>
#include <QString>

// Decodes one embedded picture: Base64 text of a whole PNG file. Every call
// returns a new picture with equal pixels (premultiplied ARGB, the PNG's size
// and alpha; opaque where the PNG has none). Text that is not Base64 of a
// valid PNG gives a null image.
namespace kCostModule_group_circle {
QImage getPicture(const QString &text);
} // namespace kCostModule_group_circle
