#pragma once

#include "platform/drawing/Colour.h"

#include <QCache>
#include <QFont>
#include <QHashFunctions>
#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>

// Finished pictures of list rows. A row's picture depends on its own look
// (text, hover, keyboard cursor, state, kind, and whether the scroll bar
// shows, which narrows the hover tint and the cursor and adds a line) and on the style of the whole
// list (width, row height, divider lines, tint colour, device pixel ratio, font). Pictures are kept
// per look for one style at a time, the least recently used going first when the memory budget is
// reached; the pointer entering or leaving the list thus keeps both sets of pictures.
class ItemRowCache {
public:
    struct Style {
        int width = 0;
        std::int64_t rowHeight = 0;
        bool divisor = false;
        Colour selected;
        qreal devicePixelRatio = 1.0;
        QFont font;

        bool operator==(const Style &) const = default;
    };

    struct Look {
        QString text;
        bool over = false;
        bool visible = false;
        bool folder = false;
        bool scrollBarShown = false;
        // The keyboard cursor is on this row and the list has the focus.
        bool cursor = false;

        bool operator==(const Look &) const = default;
        friend std::size_t qHash(const Look &look, std::size_t seed = 0) noexcept {
            return qHashMulti(seed, look.text, look.over, look.visible, look.folder,
                              look.scrollBarShown, look.cursor);
        }
    };

    // Budget in bytes of picture memory (about 200 rows of the panel at 1x).
    static constexpr qsizetype kMaxBytes = qsizetype(8) * 1024 * 1024;

    ItemRowCache();

    // Makes style the current one; a different style drops every picture.
    void SetStyle(const Style &style);
    const Style &CurrentStyle() const { return mStyle; }

    // The picture kept for look under the current style, or a null image.
    QImage Find(const Look &look);
    // Keeps a picture for look under the current style.
    void Insert(const Look &look, const QImage &picture);
    void Clear();
    qsizetype Count() const { return mPictures.count(); }

private:
    Style mStyle;
    QCache<Look, QImage> mPictures;
};
