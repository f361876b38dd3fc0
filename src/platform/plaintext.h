// Plain text files of the report editor: read as UTF-8 or UTF-16 (little or
// big endian) when they have that byte-order mark, as UTF-8 when they are
// valid UTF-8 to their last byte, else as Windows-1252; written with
// CR LF line ends, in Windows-1252 when every character fits and the bytes
// read back as the same text (they do not begin like a byte-order mark and
// do not read as other UTF-8 text), else in UTF-8 with a byte-order mark,
// so no character is ever lost. A line separator (U+2028), a paragraph
// separator (U+2029) and a CR, alone or before an LF, are each written as
// one line end, since a text file has no other way to hold them.
#pragma once

#include <QByteArray>
#include <QString>

namespace rlv::platform {

// The text of the bytes; its lines are separated by "\n".
QString decodePlainText(const QByteArray& bytes);
// The bytes of a text whose lines are separated by "\n".
QByteArray encodePlainText(const QString& text);

// The plain text of Qt's raw text of a document or of a part of it: its
// paragraph ends, line separators and frame marks become "\n", one for
// one, as in Qt's own plain text, but a non-breaking space stays one
// (where Qt's makes it a plain space), so a file holds it as it is.
QString plainTextOfRaw(QString raw);

} // namespace rlv::platform
