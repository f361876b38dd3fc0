// A reader of rich text (RTF) into a QTextDocument, the way the program's
// rich text box takes its whole contents.
//
// Characters and paragraphs carry group state: a closing brace restores
// both. Control words are case-sensitive; words the reader does not know
// are passed over, and so is everything inside the destinations that do not
// show (style sheets, document information, headers and footers, footnotes,
// list tables, field instructions, the fallback of nested tables, and the
// optional destinations marked \* but for \shppict, a word processor's
// picture). Of an embedded object only its result shows; of a shape (\shp)
// only its picture, and its result when it has none. Font and colour
// tables are indexed as they are written. A paragraph takes the paragraph
// properties in force at the \par that ends it; the text after the last
// \par, if any, is the last paragraph; \pagebb starts a page as a \page
// before it does. A list's number that a paragraph has only in its \pn
// (its \listtext or \pntext empty or missing) is put before its text.
// Tab stops lie every \deftab twips from the left margin, whatever the
// paragraph's indent. Fonts keep the name the document gives them and are
// shown with the program's stand-in. Text is decoded in its font's
// character set (\fcharset0 is Windows-1252), in the document's code page
// when the font names none. Text in a symbol font (\fcharset2: Symbol, the bullets of Wingdings) becomes
// the Unicode characters it stands for, in the document's text font, so a
// font that holds them shows them and the writer gives them back as such;
// characters without a counterpart keep the font's private code (U+F0hh).
//
// The reader is iterative and caps the nesting of groups, so no input makes
// it crash or hang. Only input that does not begin with "{\rtf" is refused.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QTextOption>
#include <QList>
#include <QString>
#include <QTextOption>

class QTextDocument;

namespace rlv::platform {

// Deepest group nesting that is read; deeper groups are passed over. Mail
// saved as rich text nests some thousands deep; each open group costs the
// reader a copy of its state (about a hundred bytes).
inline constexpr int kRtfMaxDepth = 100000;

// What the reader keeps of the rich text beyond Qt's own formats, so a
// writer can give it back as it was: the document's default tab width
// (document property, twips) and each paragraph's own tab stops (block
// property, twips from the margin).
inline constexpr char kRtfDefaultTabProperty[] = "rtfDefaultTab";
inline constexpr int kRtfTabStopsProperty = 0x100000 + 1; // QTextFormat::UserProperty + 1
inline constexpr int kDefaultTabTwips = 720;

// Pictures: a PNG or JPEG picture (\pict with \pngblip or \jpegblip, its
// data in hex or after \bin) becomes an image of the size the document
// asks for (\picwgoal, \pichgoal, \picscalex, \picscaley), its picture a
// resource of the document read into, named by its contents; the image
// format keeps the picture's bytes, so a writer can give them back as
// they were. Other kinds of picture, pictures that do not decode, and
// embedded objects without a picture that shows are left out and counted
// (document property, an int).
inline constexpr int kRtfPictureDataProperty = 0x100000 + 2; // QTextFormat::UserProperty + 2
inline constexpr char kRtfDroppedPicturesProperty[] = "rtfDroppedPictures";
// The most memory one picture may take once decoded.
inline constexpr int kRtfPictureMegabytes = 128;

// Qt's tab positions (pixels from the paragraph's indent) for stops every
// defaultTab twips from the margin, after the paragraph's own stops.
QList<QTextOption::Tab> rtfTabPositions(int leftIndentTwips, QList<int> ownStops, int defaultTab);

// Replaces the document's contents by the rich text. False (document
// untouched, *error set) when the input is no rich text.
bool readRtf(QByteArrayView rtf, QTextDocument* document, QString* error = nullptr);

} // namespace rlv::platform
