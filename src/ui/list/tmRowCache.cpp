/*
 * Keeps finished row pictures in a QCache keyed by look and costed by byte size, dropping all of
 * them whenever SetStyle receives a different style.
 */
#include "ui/list/tmRowCache.h"

tmRowCache::tmRowCache() : mPictures(kMaxBytes) {}

void tmRowCache::SetStyle(const Style &style) {
    if (style == mStyle)
        return;
    mPictures.clear();
    mStyle = style;
}

QImage tmRowCache::Find(const Look &look) {
    // object() also marks the look as most recently used, so pictures that are found outlive
    // unused ones.
    const QImage *picture = mPictures.object(look);
    return picture ? *picture : QImage();
}

void tmRowCache::Insert(const Look &look, const QImage &picture) {
    if (picture.isNull())
        return;
    // A picture larger than the whole budget is simply not kept.
    mPictures.insert(look, new QImage(picture), qMax<qsizetype>(1, picture.sizeInBytes()));
}

void tmRowCache::Clear() {
    mPictures.clear();
}
