/*
 * Turns a document into rich text in one pass over its paragraphs, building the body before the
 * header. While the body grows, each run asks for its font and colour by number, and names or
 * colours not met before are appended to two lists. The header with the font and colour tables is
 * made from those lists only when the body is done, then put in front of it. The numbers in the
 * body are positions in the lists, so nothing may be reordered or removed between the two steps.
 */
#include "platform/rtfwriter.h"

#include "platform/basics.h"
#include "platform/cp1252.h"
#include "platform/longlines.h"
#include "platform/rtfreader.h"

#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <cmath>

namespace rlv::platform {

namespace {

int twips(double pixels)
{
    return int(std::lround(pixelsToTwips(pixels)));
}

// Only the first family counts. Formats without one all get the same fixed name, and so share one
// entry in the font table.
QString familyOf(const QTextCharFormat& f)
{
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return QStringLiteral("MS Sans Serif");
}

// The size a run shows in: its own, else the document's.
double pointSizeOf(const QTextCharFormat& f, const QTextDocument& doc)
{
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        return f.fontPointSize();
    // A font set in pixels reports a point size of -1, which is why a size of 0 or less falls back
    // to 12.
    const double points = doc.defaultFont().pointSizeF();
    return points > 0 ? points : 12.0;
}

class Writer {
public:
    // The first paragraph's font is put in before anything else so that it is \f0, the font \deff0
    // names as the default.
    explicit Writer(const QTextDocument& doc) : m_doc(doc) { m_fonts << familyOf(doc.begin().charFormat()); }

    QByteArray write();

private:
    int font(const QTextCharFormat& f);
    int color(const QTextCharFormat& f, bool background = false);
    QByteArray charWords(const QTextCharFormat& f);
    QByteArray paragraphWords(const QTextBlock& block);
    QByteArray picture(const QTextImageFormat& f) const;
    static QByteArray escaped(const QString& text);
    static QByteArray escapedName(const QString& name);

    const QTextDocument& m_doc;
    QStringList m_fonts;
    QList<QColor> m_colors; // entry 0 is the automatic colour
};

// Returns the N of \fN, adding the name on first use. With one font in the list, a second name
// gets 1 and keeps it for every later run.
int Writer::font(const QTextCharFormat& f)
{
    const QString name = familyOf(f);
    qsizetype i = m_fonts.indexOf(name);
    if (i < 0) {
        m_fonts << name;
        i = m_fonts.size() - 1;
    }
    return int(i);
}

// Returns the N of \cfN or \cbN, or 0 when the format sets no brush, and then the caller writes no
// word. Entry 0 is not in m_colors, so the colour at index 0 is number 1.
int Writer::color(const QTextCharFormat& f, bool background)
{
    const int property = background ? QTextFormat::BackgroundBrush : QTextFormat::ForegroundBrush;
    if (!f.hasProperty(property) || f.brushProperty(property).style() == Qt::NoBrush)
        return 0;
    const QColor c = f.brushProperty(property).color().toRgb();
    qsizetype i = m_colors.indexOf(c);
    if (i < 0) {
        m_colors << c;
        i = m_colors.size() - 1;
    }
    return int(i) + 1;
}

// Starts from \plain and names everything that differs from it, so a run never depends on the one
// before. write() also compares these strings to decide whether two fragments belong in one group.
// A size of 10.25 points gives 20.5, written as \fs21.
QByteArray Writer::charWords(const QTextCharFormat& f)
{
    QByteArray w = "\\plain\\f" + QByteArray::number(font(f));
    // Half-points: a size between two is written as the nearer one.
    w += "\\fs" + QByteArray::number(int(std::lround(pointSizeOf(f, m_doc) * 2)));
    if (f.fontWeight() >= QFont::DemiBold)
        w += "\\b";
    if (f.fontItalic())
        w += "\\i";
    if (f.fontUnderline())
        w += "\\ul";
    if (f.fontStrikeOut())
        w += "\\strike";
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        w += "\\super";
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        w += "\\sub";
    if (const int c = color(f))
        w += "\\cf" + QByteArray::number(c);
    if (const int c = color(f, true))
        w += "\\cb" + QByteArray::number(c);
    return w;
}

QByteArray Writer::paragraphWords(const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    QByteArray w = "\\pard";
    // \pard has just set these values to zero, so a zero needs no word.
    const auto number = [&w](const char* word, int value) {
        if (value != 0)
            w += word + QByteArray::number(value);
    };
    number("\\li", twips(f.leftMargin()));
    number("\\ri", twips(f.rightMargin()));
    number("\\fi", twips(f.textIndent()));
    number("\\sb", twips(f.topMargin()));
    number("\\sa", twips(f.bottomMargin()));
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        w += "\\qc";
    else if (a & Qt::AlignRight)
        w += "\\qr";
    else if (a & Qt::AlignJustify)
        w += "\\qj";
    // The stops are stored as numbers ready to write, so unlike the margins they do not go through
    // twips().
    for (const QVariant& t : f.property(kRtfTabStopsProperty).toList())
        w += "\\tx" + QByteArray::number(t.toInt());
    return w;
}

QByteArray Writer::picture(const QTextImageFormat& f) const
{
    // A picture the reader took in, with its own bytes; nothing else has them.
    const QByteArray data = f.property(kRtfPictureDataProperty).toByteArray();
    const QImage image = m_doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
    if (data.isEmpty() || image.isNull())
        return {};
    QByteArray out = "{\\pict";
    // Chosen by the first four bytes of the data; what does not start as PNG is labelled JPEG.
    out += data.startsWith("\x89PNG") ? "\\pngblip" : "\\jpegblip";
    out += "\\picw" + QByteArray::number(image.width()) + "\\pich" + QByteArray::number(image.height());
    // \picw and \pich give the image's own pixels, the goal words the size it is shown at in the
    // text.
    out += "\\picwgoal" + QByteArray::number(twips(f.width())) + "\\pichgoal" + QByteArray::number(twips(f.height()));
    const QByteArray hex = data.toHex();
    // 128 digits are 64 bytes a line: 100 bytes give lines of 128 and 72 digits. The line end
    // before the first digits also closes the \pichgoal number, which would otherwise run on into
    // them.
    for (qsizetype at = 0; at < hex.size(); at += 128)
        out += "\r\n" + hex.mid(at, 128);
    return out + '}';
}

QByteArray Writer::escapedName(const QString& name)
{
    // In the font table characters, \'hh and \uN are read; ";" ends a name.
    QByteArray out;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u == ';' || u < 0x20)
            continue;
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u < 0x80) {
            out += char(u);
        } else if (cp1252Holds(c)) {
            out += "\\'" + toCp1252(QString(c)).toHex();
        } else {
            out += "\\u" + QByteArray::number(int(qint16(u))) + '?';
        }
    }
    return out;
}

// Tabs and line breaks must be tested before the general case below 0x20, which turns other
// control characters into a space. The space after \tab and \line ends the word and is not shown
// as text.
QByteArray Writer::escaped(const QString& text)
{
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n' || u == '\r') {
            out += "\\line ";
        } else if (u == 0xA0) {
            out += "\\~";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u < 0x20) {
            out += ' ';
        } else if (cp1252Holds(c)) {
            out += "\\'" + toCp1252(QString(c)).toHex();
        } else {
            out += "\\u" + QByteArray::number(int(qint16(u))) + '?';
        }
    }
    return out;
}

QByteArray Writer::write()
{
    QByteArray body;
    bool first = true;
    // The break is written in front of each paragraph after the first, since the new paragraph
    // decides between \page and \par. A block that continues a line gets neither a break nor
    // paragraph words, so its runs simply follow on.
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
        // A line held as several paragraphs is written as one.
        const bool goesOn = !first && continuesLine(block);
        if (!first && !goesOn)
            body += block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore ? "\\page\r\n"
                                                                                                : "\\par\r\n";
        first = false;
        if (!goesOn)
            body += paragraphWords(block) + charWords(block.charFormat()) + ' ';
        // One group per run of text written alike.
        QByteArray words;
        QString text;
        // Writes the text gathered so far under the format in words, so it must run before words
        // takes the next format.
        const auto flush = [&] {
            if (!text.isEmpty())
                body += '{' + words + ' ' + escaped(text) + '}';
            text.clear();
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            if (fragment.charFormat().isImageFormat()) {
                flush();
                // Equal pictures side by side can form one fragment, with one character for each
                // picture.
                for (qsizetype i = 0; i < fragment.length(); ++i)
                    body += picture(fragment.charFormat().toImageFormat());
                continue;
            }
            const QByteArray these = charWords(fragment.charFormat());
            if (these != words)
                flush();
            words = these;
            text += fragment.text();
        }
        flush();
    }

    // The reader takes text after the last \par as the last paragraph, and a
    // final \par as the end of the one before it: an empty last paragraph is
    // ended by a \par of its own.
    if (m_doc.lastBlock().length() <= 1)
        body += "\\par";

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab";
    const QVariant tab = m_doc.property(kRtfDefaultTabProperty);
    out += QByteArray::number(tab.isValid() ? tab.toInt() : kDefaultTabTwips);
    out += "{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil " + escapedName(m_fonts.at(i)) + ";}";
    // The lone ";" is the empty entry 0, which makes the first colour below number 1, as color()
    // counted it.
    out += "}\r\n{\\colortbl;";
    for (const QColor& c : std::as_const(m_colors))
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
            + QByteArray::number(c.blue()) + ';';
    out += "}\r\n" + body + "}\r\n";
    return out;
}

} // namespace

// A new Writer for each call starts with fresh tables, so no font or colour carries over from
// another document.
QByteArray writeRtf(const QTextDocument& document)
{
    return Writer(document).write();
}

} // namespace rlv::platform
