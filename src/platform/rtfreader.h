// A reader of rich text (RTF) into a QTextDocument, the way the program's
// rich text box takes its whole contents.
//
// Characters and paragraphs carry group state: a closing brace restores
// both. Control words are case-sensitive; words the reader does not know
// are passed over, and so is everything inside the destinations that do not
// show (style sheets, document information, pictures, objects, headers and
// footers, footnotes, list tables, field instructions). Font and colour
// tables are indexed as they are written. A paragraph takes the paragraph
// properties in force at the \par that ends it; the text after the last
// \par, if any, is the last paragraph. Tab stops lie every \deftab twips
// from the left margin, whatever the paragraph's indent. Fonts keep the name
// the document gives them and are shown with the program's stand-in.
//
// The reader is iterative and caps the nesting of groups, so no input makes
// it crash or hang. Only input that does not begin with "{\rtf" is refused.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QString>

class QTextDocument;

namespace rlv::platform {

// Deepest group nesting that is read; deeper groups are passed over.
inline constexpr int kRtfMaxDepth = 200;

// Replaces the document's contents by the rich text. False (document
// untouched, *error set) when the input is no rich text.
bool readRtf(QByteArrayView rtf, QTextDocument* document, QString* error = nullptr);

} // namespace rlv::platform
