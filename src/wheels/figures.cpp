/*
 * Reads figure bitmaps on first request and keeps them under their full path until the program
 * ends, so later calls, for screen or page, get the stored picture without touching the disk.
 */
#include "wheels/figures.h"

#include "platform/pictures.h"
#include "platform/programfolder.h"

#include <QHash>

namespace rlv::wheels {

namespace {

const QImage& loaded(const QString& bareName)
{
    static QHash<QString, QImage> cache;
    const QString path = platform::programFile(bareName);
    auto it = cache.find(path);
    if (it == cache.end())
        it = cache.insert(path, platform::programImage(bareName));
    return *it;
}

} // namespace

const QImage& screenFigure(Figure f) { return loaded(screenFigureFile(f)); }
const QImage& pageFigure(Figure f) { return loaded(pageFigureFile(f)); }

} // namespace rlv::wheels
