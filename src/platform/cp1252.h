// The Western European single-byte code page (Windows-1252) in which score
// files keep their texts.
#pragma once

#include <QByteArray>
#include <QString>

namespace rlv::platform {

bool cp1252Holds(QChar c);
bool cp1252Holds(const QString& text);
// Characters the code page cannot hold become '?' and *ok turns false.
QByteArray toCp1252(const QString& text, bool* ok = nullptr);
QString fromCp1252(const QByteArray& bytes);

} // namespace rlv::platform
