// Plain text files of the report editor: read as UTF-8 or UTF-16 (little or
// big endian) when they have that byte-order mark, as UTF-8 when they are
// valid UTF-8, else as Windows-1252; written with
// CR LF line ends, in Windows-1252 when every character fits (and the
// bytes do not begin like a byte-order mark), else in UTF-8 with a
// byte-order mark, so no character is ever lost.
#pragma once

#include <QByteArray>
#include <QString>

namespace rlv::platform {

// The text of the bytes; its lines are separated by "\n".
QString decodePlainText(const QByteArray& bytes);
// The bytes of a text whose lines are separated by "\n".
QByteArray encodePlainText(const QString& text);

} // namespace rlv::platform
