// The pictures of the program's folder, opened by bare name. Only a
// regular file of a picture's size is read. A picture that is missing or
// damaged gives a null picture, and the first time that happens in a run
// the user is told, in one box, which of the program's pictures cannot be
// used; the screens go on without them.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStringList>

namespace rlv::platform {

QImage programImage(const QString& bareName);
QPixmap programPixmap(const QString& bareName);
// A null icon when the picture cannot be used.
QIcon programIcon(const QString& bareName);

// Every picture the program opens, by bare name.
const QStringList& programPictureNames();
// Those of them that are missing or damaged now.
QStringList unusablePictures();

// Tests: the next picture that cannot be used is told again.
void resetPictureWarning();

} // namespace rlv::platform
