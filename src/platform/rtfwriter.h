// Writes a QTextDocument as rich text (RTF) in the form the program's reader
// reads back: 7-bit, code page 1252, a font table with the names the
// document asks for (not the installed stand-ins), a colour table, sizes in
// half-points (a run of no size of its own at the document's default font,
// as it shows), and per paragraph its indents, alignment, spacing and tab
// stops, then its runs of font, size, bold, italic, underline and colour,
// and the pictures the reader took in (PNG or JPEG, in hex, at their size).
// The same document always gives the same bytes.
#pragma once

#include <QByteArray>

class QTextDocument;

namespace rlv::platform {

QByteArray writeRtf(const QTextDocument& document);

} // namespace rlv::platform
