#include "platform/rtfreader.h"

#include "platform/basics.h"
#include "platform/cp1252.h"
#include "platform/fonts.h"
#include "platform/rtftokens.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <vector>

namespace rlv::platform {

// ---------------------------------------------------------------- reader

namespace {

// Where the text and words of a group go. Objects, shapes and list numbers
// are read in part: an object's result, the picture of a shape, the number
// of a list's paragraph.
enum class Dest {
    Text,
    FontTable,
    ColorTable,
    Picture,
    Skip,
    Object,         // \object: only its \result shows
    Shape,          // \shp, \shpgrp: its properties, and the result for readers without shapes
    ShapeInst,      // \shpinst: the properties, {\sp{\sn name}{\sv value}}
    ShapeName,      // \sn
    ShapeValue,     // \sv of the picture property
    ListNumber,     // \pn
    ListNumberText, // \pntxtb, \pntxta
    NestedRow,      // \nesttableprops: the end of a nested table's row
};

struct CharState {
    int font = -1;
    int size = 24; // half-points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int vertical = 0; // 1 superscript, -1 subscript
    int color = -1;
    int back = -1;
    // A character a symbol font stands for, shown in the text font: the
    // symbol fonts installed here hold none of them, and a symbol font gets
    // no fallback for its missing characters.
    bool fromSymbol = false;

    bool operator==(const CharState& o) const
    {
        return font == o.font && size == o.size && bold == o.bold && italic == o.italic && underline == o.underline
            && strike == o.strike && hidden == o.hidden && vertical == o.vertical && color == o.color
            && back == o.back && fromSymbol == o.fromSymbol;
    }
    bool operator!=(const CharState& o) const { return !(*this == o); }
};

// A paragraph's list number as \pn describes it, for files that have it
// nowhere else.
struct ListNumber {
    enum Level { None, Body, Outline, Bullet, Continued };
    Level level = None;
    int outline = 0; // \pnlvlN
    int start = 1;
    char style = 'd'; // d 1, A/a letters, I/i Roman numerals
    int font = -1;
    QByteArray before, after; // \pntxtb, \pntxta, in the font's code page
};

struct ParaState {
    int left = 0;
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    Qt::Alignment align = Qt::AlignLeft;
    QList<int> tabs; // \tx positions, twips from the margin
    bool pageBefore = false; // \pagebb
    ListNumber number;
};

struct Group {
    CharState c;
    ParaState p;
    Dest dest = Dest::Text;
    int uc = 1;
    bool listText = false; // \listtext, \pntext: the number of a list's paragraph
    int objectMark = 0;    // \object, \shp: what was shown and dropped before it
};

struct Font {
    QString name;
    // Stays -1 when the file names no character set; codePageOfCharset() then gives 0.
    int charset = -1;
};

// Windows code page of a font character set.
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 2: return 42; // Symbol
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0; // the document's code page (\fcharset1 and none)
    }
}

// A list's number as \pndec, \pnucltr, \pnlcltr, \pnucrm or \pnlcrm write it.
QString listNumeral(int n, char style)
{
    if (n > 0 && (style == 'A' || style == 'a')) {
        const QChar letter(char16_t((style == 'A' ? 'A' : 'a') + (n - 1) % 26));
        return QString(std::min((n - 1) / 26 + 1, 10), letter);
    }
    if (n > 0 && n < 4000 && (style == 'I' || style == 'i')) {
        static const int values[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
        static const char* const numerals[] = {"M", "CM", "D", "CD", "C", "XC", "L", "XL", "X", "IX", "V", "IV", "I"};
        QString out;
        for (int i = 0; i < 13; ++i)
            for (; n >= values[i]; n -= values[i])
                out += QLatin1String(numerals[i]);
        return style == 'I' ? out : out.toLower();
    }
    return QString::number(n);
}

// The Symbol font's characters 0x20..0xFF in Unicode (0 where it has none).
const char16_t kSymbol[224] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
    0xF8E5, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
    0x0000, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0x0000,
};

// The bullets of word processors' lists in the Wingdings font; its other
// characters have no Unicode counterpart here.
char16_t wingdingsChar(quint8 u)
{
    switch (u) {
    case 0x6C: return 0x25CF; // black circle
    case 0x6E: return 0x25A0; // black square
    case 0x71: return 0x2751; // shadowed white square
    case 0x76: return 0x2756; // black diamond minus white x
    case 0xA7: return 0x25AA; // small black square
    case 0xA8: return 0x25FB; // white medium square
    case 0xD8: return 0x27A2; // arrowhead
    case 0xFC: return 0x2714; // check mark
    default: return 0;
    }
}

// The character a byte of a symbol font stands for; U+F0hh (the font's own
// private code) when it has none.
QChar symbolChar(quint8 u, bool wingdings)
{
    const char16_t mapped = wingdings ? wingdingsChar(u) : u >= 0x20 ? kSymbol[u - 0x20] : 0;
    return QChar(mapped ? mapped : char16_t(0xF000 + u));
}

bool isSymbolPrivateCode(QChar c)
{
    return c.unicode() >= 0xF000 && c.unicode() <= 0xF0FF;
}

QString decodeBytes(const QByteArray& bytes, int codePage, bool wingdings)
{
    if (codePage == 42) {
        QString out;
        for (char b : bytes)
            out += symbolChar(quint8(b), wingdings);
        return out;
    }
    if (codePage == 0 || codePage == 1252)
        return fromCp1252(bytes);
    const QByteArray name = codePage == 932 ? QByteArray("Shift_JIS")
                          : codePage == 936 ? QByteArray("GBK")
                          : codePage == 949 ? QByteArray("EUC-KR")
                          : codePage == 950 ? QByteArray("Big5")
                          : codePage == 10000 ? QByteArray("macintosh")
                          : codePage == 437 ? QByteArray("IBM437")
                          : codePage == 850 ? QByteArray("IBM850")
                                            : "windows-" + QByteArray::number(codePage);
    // Each run of bytes is decoded whole: a lead byte at its end is no
    // character, and is shown as one that cannot be read, like a byte the
    // code page has no character for (which the converter would give as
    // the control character SUB).
    QStringDecoder decoder(name.constData(), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return fromCp1252(bytes);
    QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return text;
    const qsizetype subs = bytes.count('\x1a');
    if (text.count(QChar(0x1a)) == subs)
        text += QChar::ReplacementCharacter; // cut off at the end
    if (subs == 0)
        text.replace(QChar(0x1a), QChar::ReplacementCharacter);
    return text;
}

class Reader {
public:
    explicit Reader(QTextDocument* doc) : m_doc(doc), m_cursor(doc) {}

    void run(QByteArrayView input);
    int defaultTab() const { return m_deftab; }
    int droppedPictures() const { return m_droppedPictures; }

private:
    Group& top() { return m_stack.back(); }
    void word(const RtfToken& t);
    void textWord(const RtfToken& t);
    void text(QByteArrayView bytes);
    void hexByte(char byte);
    void flushBytes();
    void addText(const QString& s);
    void addRun(const QString& s, const CharState& c);
    bool symbolFont(int font) const { return m_fonts.value(font).charset == 2; }
    bool wingdings(int font) const
    {
        return m_fonts.value(font).name.startsWith(QLatin1String("wingdings"), Qt::CaseInsensitive);
    }
    void flushRun();
    void endParagraph();
    void finish();
    int codePage() const { return codePageOf(m_stack.back().c.font); }
    int codePageOf(int font) const;
    int fontNameCodePage() const;
    void endFontName();
    bool partWord(const RtfToken& t);
    void listNumberWord(const RtfToken& t);
    void closePart();
    QString listNumberText(const ParaState& p, int font);
    QTextCharFormat charFormat(const CharState& c);
    QTextBlockFormat blockFormat(const ParaState& p) const;

    QTextDocument* m_doc;
    QTextCursor m_cursor;
    std::vector<Group> m_stack;
    int m_ignoredDepth = 0; // groups inside a skipped group, or too deep
    bool m_done = false;
    bool m_starred = false; // after \*

    // Document settings and tables.
    int m_deff = 0;
    int m_deftab = 720;
    int m_codePage = 1252;
    QHash<int, Font> m_fonts;
    int m_fontEntry = -1;
    QByteArray m_fontName;    // bytes of the entry's name, in its character set
    QString m_fontNameText;   // the name before them
    QList<QColor> m_colors;
    int m_red = -1, m_green = -1, m_blue = -1;

    // Text waiting to be decoded, to go into the current run, and the runs
    // of the current paragraph.
    QByteArray m_bytes;
    int m_skipChars = 0;
    QString m_runText;
    CharState m_runState;
    struct Run {
        QString text; // empty: a picture
        CharState state;
        QTextImageFormat picture;
    };
    QList<Run> m_runs;
    bool m_firstBlock = true;
    bool m_pageBreak = false;
    int m_shown = 0; // runs and pictures put in, so far

    // Objects, shapes and list numbers being read.
    bool m_shapePicture = false; // the current shape has a picture of its own
    QByteArray m_shapeName;
    ListNumber m_number;
    bool m_numberAfter = false;     // \pntxta, not \pntxtb
    int m_counters[10] = {};        // the last number of each level (0: \pnlvlbody)
    bool m_counting[10] = {};       // ... while the paragraphs before were numbered
    bool m_paragraphListText = false; // the paragraph's number was given as text
    bool m_listTextTab = false;     // ... ending in a tab

    // Formats already built, which charFormat() searches before it builds another.
    QList<QPair<CharState, QTextCharFormat>> m_formats;

    // The picture being read: its kind, sizes and data.
    struct Picture {
        enum Kind { Unknown, Png, Jpeg, Other };
        Kind kind = Unknown;
        int goalWidth = 0, goalHeight = 0; // twips
        int scaleX = 100, scaleY = 100;    // percent
        QByteArray hex;
        QByteArray binary;
    };
    Picture m_picture;
    int m_droppedPictures = 0;

    void pictureWord(const RtfToken& t);
    void endPicture();
};

int Reader::codePageOf(int font) const
{
    // Text in no font of its own is in the document's font.
    const auto f = m_fonts.constFind(font >= 0 ? font : m_deff);
    if (f != m_fonts.cend()) {
        const int cp = codePageOfCharset(f->charset);
        if (cp != 0)
            return cp;
    }
    return m_codePage;
}

void Reader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QByteArray bytes = m_bytes;
    m_bytes.clear();
    const Dest dest = top().dest;
    if (dest == Dest::Text)
        addText(decodeBytes(bytes, codePage(), wingdings(top().c.font)));
    else if (dest == Dest::FontTable)
        m_fontName += bytes;
    else if (dest == Dest::ListNumberText)
        (m_numberAfter ? m_number.after : m_number.before) += bytes;
}

int Reader::fontNameCodePage() const
{
    // A name is in its font's character set too; a symbol font's in Windows-1252.
    const int cp = codePageOfCharset(m_fonts.value(m_fontEntry).charset);
    return cp == 42 ? 1252 : cp == 0 ? m_codePage : cp;
}

void Reader::endFontName()
{
    QString name = m_fontNameText + decodeBytes(m_fontName, fontNameCodePage(), false);
    name.removeIf([](QChar c) { return c.unicode() < 0x20; }); // as in the rest of the table
    if (m_fontEntry >= 0)
        m_fonts[m_fontEntry].name = name.trimmed();
    m_fontName.clear();
    m_fontNameText.clear();
}

void Reader::hexByte(char byte)
{
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    m_bytes += byte;
}

void Reader::text(QByteArrayView bytes)
{
    const Dest dest = top().dest;
    if (dest == Dest::FontTable) {
        for (char c : bytes) {
            if (m_skipChars > 0) {
                --m_skipChars;
            } else if (c == ';') {
                flushBytes();
                endFontName();
            } else if (quint8(c) >= 0x20) {
                flushBytes(); // hex bytes before this character come first
                m_fontName += c;
            }
        }
        return;
    }
    if (dest == Dest::ColorTable) {
        for (char c : bytes)
            if (c == ';') {
                m_colors.append(m_red < 0 && m_green < 0 && m_blue < 0
                                    ? QColor()
                                    : QColor(std::clamp(m_red, 0, 255), std::clamp(m_green, 0, 255),
                                             std::clamp(m_blue, 0, 255)));
                m_red = m_green = m_blue = -1;
            }
        return;
    }
    if (dest == Dest::ShapeName) {
        m_shapeName += bytes.toByteArray().trimmed();
        return;
    }
    if (dest == Dest::ListNumberText) {
        (m_numberAfter ? m_number.after : m_number.before) += bytes.toByteArray();
        return;
    }
    if (dest == Dest::Picture) {
        if (m_picture.binary.isEmpty())
            m_picture.hex += bytes.toByteArray(); // fromHex passes over what is no hex digit
        return;
    }
    if (dest != Dest::Text)
        return;
    const bool symbol = symbolFont(top().c.font); // letters and signs stand for other characters
    for (char c : bytes) {
        if (m_skipChars > 0) {
            --m_skipChars;
            continue;
        }
        const auto u = quint8(c);
        if (u >= 0x80 || (symbol && u >= 0x20)) {
            m_bytes += c;
            continue;
        }
        flushBytes();
        if (c == '\t')
            addText(QStringLiteral("\t"));
        else if (u >= 0x20)
            addText(QString(QLatin1Char(c)));
    }
}

void Reader::addText(const QString& s)
{
    const CharState& c = top().c;
    if (c.hidden || s.isEmpty())
        return;
    if (top().listText) {
        if (s.contains(QLatin1Char('\t')))
            m_listTextTab = true;
        if (!s.trimmed().isEmpty())
            m_paragraphListText = true;
    }
    if (!symbolFont(c.font)) {
        addRun(s, c);
        return;
    }
    CharState shown = c;
    shown.fromSymbol = true;
    for (QChar ch : s)
        addRun(QString(ch), isSymbolPrivateCode(ch) ? c : shown);
}

void Reader::addRun(const QString& s, const CharState& c)
{
    ++m_shown;
    if (!m_runText.isEmpty() && m_runState != c)
        flushRun();
    if (m_runText.isEmpty())
        m_runState = c;
    m_runText += s;
}

void Reader::flushRun()
{
    if (m_runText.isEmpty())
        return;
    m_runs.append({m_runText, m_runState, {}});
    m_runText.clear();
}

QTextCharFormat Reader::charFormat(const CharState& c)
{
    for (const auto& known : std::as_const(m_formats))
        if (known.first == c)
            return known.second;
    QTextCharFormat f;
    // A character taken from a symbol font shows in the document's text
    // font, or in the box's own when that is a symbol font too.
    QString name = c.fromSymbol ? QString() : m_fonts.value(c.font).name;
    if (name.isEmpty())
        name = c.fromSymbol && symbolFont(m_deff) ? QStringLiteral("MS Sans Serif") : m_fonts.value(m_deff).name;
    if (!name.isEmpty()) {
        const QString standIn = installedFamily(name);
        f.setFontFamilies(standIn == name ? QStringList{name} : QStringList{name, standIn});
    }
    f.setFontPointSize(std::clamp(c.size, 2, 3276) / 2.0);
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    if (c.vertical != 0)
        f.setVerticalAlignment(c.vertical > 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript);
    if (c.color >= 0 && c.color < m_colors.size() && m_colors.at(c.color).isValid())
        f.setForeground(m_colors.at(c.color));
    if (c.back >= 0 && c.back < m_colors.size() && m_colors.at(c.back).isValid())
        f.setBackground(m_colors.at(c.back));
    if (m_formats.size() < 256)
        m_formats.append({c, f});
    return f;
}

QTextBlockFormat Reader::blockFormat(const ParaState& p) const
{
    QTextBlockFormat f;
    f.setLeftMargin(twipsInPixels(std::max(0, p.left)));
    f.setRightMargin(twipsInPixels(std::max(0, p.right)));
    f.setTextIndent(twipsInPixels(p.first));
    f.setTopMargin(twipsInPixels(std::max(0, p.before)));
    f.setBottomMargin(twipsInPixels(std::max(0, p.after)));
    f.setAlignment(p.align);
    f.setTabPositions(rtfTabPositions(p.left, p.tabs, m_deftab));
    if (!p.tabs.isEmpty()) {
        QVariantList own;
        for (int t : p.tabs)
            own << t;
        f.setProperty(kRtfTabStopsProperty, own);
    }

    if (m_pageBreak || (p.pageBefore && !m_firstBlock)) // the first paragraph starts a page anyway
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return f;
}

QString Reader::listNumberText(const ParaState& p, int font)
{
    const ListNumber& n = p.number;
    if (n.level == ListNumber::None) {
        std::fill(std::begin(m_counting), std::end(m_counting), false);
        return {};
    }
    const auto decoded = [&](const QByteArray& bytes) { return decodeBytes(bytes, codePageOf(font), wingdings(font)); };
    if (n.level == ListNumber::Continued)
        return {};
    if (n.level == ListNumber::Bullet)
        return decoded(n.before) + decoded(n.after);
    // A number goes on from the paragraph before at its level; deeper levels start again.
    const int level = n.level == ListNumber::Body ? 0 : std::clamp(n.outline, 1, 9);
    m_counters[level] = m_counting[level] ? m_counters[level] + 1 : n.start;
    m_counting[level] = true;
    if (level > 0)
        std::fill(std::begin(m_counting) + level + 1, std::end(m_counting), false);
    return decoded(n.before) + listNumeral(m_counters[level], n.style) + decoded(n.after);
}

void Reader::endParagraph()
{
    flushBytes();
    flushRun();
    const Group& g = top();
    // A list's number that the file gives only as \pn stands before the
    // paragraph's text, as the number given as text would.
    CharState c = m_runs.isEmpty() ? g.c : m_runs.first().state;
    if (g.p.number.font >= 0)
        c.font = g.p.number.font;
    c.fromSymbol = symbolFont(c.font);
    const QString number = listNumberText(g.p, c.font);
    if (!number.isEmpty() && !m_paragraphListText && !g.c.hidden) {
        m_runs.prepend({m_listTextTab ? number : number + QLatin1Char('\t'), c, {}});
        ++m_shown;
    }
    m_paragraphListText = false;
    m_listTextTab = false;
    const QTextBlockFormat bf = blockFormat(g.p);
    const QTextCharFormat cf = charFormat(g.c);
    if (m_firstBlock) {
        m_cursor.setBlockFormat(bf);
        m_cursor.setBlockCharFormat(cf);
        m_firstBlock = false;
    } else {
        m_cursor.insertBlock(bf, cf);
    }
    m_pageBreak = false;
    for (const Run& run : std::as_const(m_runs)) {
        if (run.text.isEmpty())
            m_cursor.insertImage(run.picture);
        else
            m_cursor.insertText(run.text, charFormat(run.state));
    }
    m_runs.clear();
}

// Writes a last paragraph that no \par has closed. Without runs nothing is added, so a final \par
// leaves no empty block behind.
void Reader::finish()
{
    flushBytes();
    flushRun();
    if (!m_runs.isEmpty())
        endParagraph();
}

void Reader::textWord(const RtfToken& t)
{
    const QByteArrayView w = t.word;
    Group& g = top();
    CharState& c = g.c;
    ParaState& p = g.p;
    const bool on = !t.hasParameter || t.parameter != 0;
    const int n = t.parameter;
    if (w == "par" || w == "sect" || w == "row" || w == "nestrow") {
        endParagraph();
    } else if (w == "page") {
        endParagraph();
        m_pageBreak = true;
    } else if (w == "pard") {
        p = ParaState{};
    } else if (w == "pagebb") {
        p.pageBefore = on;
    } else if (w == "listtext" || w == "pntext") {
        g.listText = true;
    } else if (w == "plain") {
        c = CharState{};
        c.font = m_deff;
    } else if (w == "f") {
        c.font = n;
    } else if (w == "fs") {
        c.size = t.hasParameter ? n : 24;
    } else if (w == "b") {
        c.bold = on;
    } else if (w == "i") {
        c.italic = on;
    } else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth"
               || w == "ulwave") {
        c.underline = on;
    } else if (w == "ulnone") {
        c.underline = false;
    } else if (w == "strike") {
        c.strike = on;
    } else if (w == "v") {
        c.hidden = on;
    } else if (w == "super") {
        c.vertical = 1;
    } else if (w == "sub") {
        c.vertical = -1;
    } else if (w == "nosupersub") {
        c.vertical = 0;
    } else if (w == "cf") {
        c.color = n;
    } else if (w == "cb" || w == "highlight") {
        c.back = n;
    } else if (w == "li") {
        p.left = n;
    } else if (w == "ri") {
        p.right = n;
    } else if (w == "fi") {
        p.first = n;
    } else if (w == "sb") {
        p.before = n;
    } else if (w == "sa") {
        p.after = n;
    } else if (w == "ql") {
        p.align = Qt::AlignLeft;
    } else if (w == "qc") {
        p.align = Qt::AlignHCenter;
    } else if (w == "qr") {
        p.align = Qt::AlignRight;
    } else if (w == "qj") {
        p.align = Qt::AlignJustify;
    } else if (w == "tx") {
        if (p.tabs.size() < 64)
            p.tabs.append(n);
    } else if (w == "tab" || w == "cell" || w == "nestcell") {
        addText(QStringLiteral("\t"));
    } else if (w == "line") {
        addText(QString(QChar::LineSeparator));
    } else if (w == "u") {
        QChar ch{char16_t(quint16(qint16(n)))};
        if (symbolFont(c.font) && isSymbolPrivateCode(ch))
            ch = symbolChar(quint8(ch.unicode() & 0xFF), wingdings(c.font)); // a symbol font's own code
        addText(QString(ch));
        m_skipChars = g.uc;
        return;
    } else if (w == "emdash") {
        addText(QString(QChar(0x2014)));
    } else if (w == "endash") {
        addText(QString(QChar(0x2013)));
    } else if (w == "bullet") {
        addText(QString(QChar(0x2022)));
    } else if (w == "lquote") {
        addText(QString(QChar(0x2018)));
    } else if (w == "rquote") {
        addText(QString(QChar(0x2019)));
    } else if (w == "ldblquote") {
        addText(QString(QChar(0x201C)));
    } else if (w == "rdblquote") {
        addText(QString(QChar(0x201D)));
    } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
        addText(QStringLiteral(" "));
    }
}

void Reader::word(const RtfToken& t)
{
    const QByteArrayView w = t.word;
    Group& g = top();
    if (w == "uc") {
        g.uc = std::clamp(t.parameter, 0, 10);
        return;
    }
    if (g.dest == Dest::Picture) {
        pictureWord(t);
        return;
    }
    if (partWord(t))
        return;
    if (w == "pict" && g.dest == Dest::Text) {
        g.dest = Dest::Picture;
        m_picture = Picture{};
        return;
    }
    if (rtfSkippedDestination(w) || w == "pict") { // a picture only in the text
        g.dest = Dest::Skip;
        return;
    }
    // Document settings, wherever they stand.
    if (w == "deff") {
        m_deff = t.parameter;
        return;
    }
    if (w == "deftab") {
        if (t.parameter > 0)
            m_deftab = t.parameter;
        return;
    }
    if (w == "ansicpg") {
        if (t.parameter > 0)
            m_codePage = t.parameter;
        return;
    }
    if (w == "mac" || w == "pc" || w == "pca") {
        m_codePage = w == "mac" ? 10000 : w == "pc" ? 437 : 850;
        return;
    }
    if (w == "fonttbl") {
        g.dest = Dest::FontTable;
        return;
    }
    if (w == "colortbl") {
        g.dest = Dest::ColorTable;
        return;
    }
    switch (g.dest) {
    case Dest::FontTable:
        if (w == "f") {
            m_fontEntry = t.parameter;
            m_fonts[m_fontEntry];
            m_fontName.clear();
            m_fontNameText.clear();
        } else if (w == "fcharset" && m_fontEntry >= 0) {
            m_fonts[m_fontEntry].charset = t.parameter;
        } else if (w == "u") {
            m_fontNameText += decodeBytes(std::exchange(m_fontName, {}), fontNameCodePage(), false);
            m_fontNameText += QChar(char16_t(quint16(qint16(t.parameter))));
            m_skipChars = g.uc;
        }
        return;
    case Dest::ColorTable:
        if (w == "red")
            m_red = t.parameter;
        else if (w == "green")
            m_green = t.parameter;
        else if (w == "blue")
            m_blue = t.parameter;
        return;
    case Dest::Text:
        textWord(t);
        return;
    default: // pictures, passed over, and what partWord reads
        return;
    }
}

bool Reader::partWord(const RtfToken& t)
{
    const QByteArrayView w = t.word;
    Group& g = top();
    switch (g.dest) {
    case Dest::Text:
        if (w == "object") {
            g.dest = Dest::Object;
            g.objectMark = m_shown + m_droppedPictures;
        } else if (w == "shp" || w == "shpgrp") {
            g.dest = Dest::Shape;
            g.objectMark = m_shown + m_droppedPictures;
            m_shapePicture = false;
        } else if (w == "pn") {
            g.dest = Dest::ListNumber;
            m_number = ListNumber{};
            m_number.level = ListNumber::Body;
        } else if (w == "nesttableprops") {
            g.dest = Dest::NestedRow;
        } else {
            return false;
        }
        return true;
    case Dest::Object:
        if (w == "result")
            g.dest = Dest::Text;
        return true;
    case Dest::Shape:
        // The result is for readers that do not know shapes: a picture
        // that is read from the properties stands in its place.
        if (w == "shpinst")
            g.dest = Dest::ShapeInst;
        else if (w == "shprslt")
            g.dest = m_shapePicture ? Dest::Skip : Dest::Text;
        return true;
    case Dest::ShapeInst:
        if (w == "sn") {
            g.dest = Dest::ShapeName;
            m_shapeName.clear();
        } else if (w == "sv") {
            g.dest = m_shapeName == "pib" ? Dest::ShapeValue : Dest::Skip; // the shape's picture
        } else if (w == "shptxt") {
            g.dest = Dest::Skip;
        }
        return true;
    case Dest::ShapeValue:
        if (w == "pict") {
            g.dest = Dest::Picture;
            m_picture = Picture{};
            m_shapePicture = true;
        }
        return true;
    case Dest::ListNumber:
        listNumberWord(t);
        return true;
    case Dest::NestedRow:
        // The row's properties, and the \nestrow that ends it; readers
        // without nested tables end it in \nonesttables instead.
        if (w == "nestrow")
            endParagraph();
        return true;
    case Dest::ShapeName:
    case Dest::ListNumberText:
        return true;
    default:
        return false;
    }
}

void Reader::listNumberWord(const RtfToken& t)
{
    const QByteArrayView w = t.word;
    const int n = t.parameter;
    ListNumber& number = m_number;
    if (w == "pnlvlbody")
        number.level = ListNumber::Body;
    else if (w == "pnlvlblt")
        number.level = ListNumber::Bullet;
    else if (w == "pnlvlcont")
        number.level = ListNumber::Continued;
    else if (w == "pnlvl" && n >= 1 && n <= 9) {
        number.level = ListNumber::Outline;
        number.outline = n;
    } else if (w == "pnstart")
        number.start = n;
    else if (w == "pndec")
        number.style = 'd';
    else if (w == "pnucltr")
        number.style = 'A';
    else if (w == "pnlcltr")
        number.style = 'a';
    else if (w == "pnucrm")
        number.style = 'I';
    else if (w == "pnlcrm")
        number.style = 'i';
    else if (w == "pnf")
        number.font = n;
    else if (w == "pntxtb" || w == "pntxta") {
        top().dest = Dest::ListNumberText;
        m_numberAfter = w == "pntxta";
        (m_numberAfter ? number.after : number.before).clear();
    }
}

// At the close of a group: an object or shape that showed nothing is
// counted as left out; a paragraph takes the list number its \pn describes.
void Reader::closePart()
{
    const Dest dest = top().dest;
    const Dest outer = m_stack.size() >= 2 ? m_stack[m_stack.size() - 2].dest : Dest::Skip;
    if ((dest == Dest::Object || dest == Dest::Shape) && outer != dest
        && m_shown + m_droppedPictures == top().objectMark)
        ++m_droppedPictures;
    if (dest == Dest::ListNumber && outer != Dest::ListNumber && m_stack.size() >= 2)
        m_stack[m_stack.size() - 2].p.number = m_number;
}

void Reader::pictureWord(const RtfToken& t)
{
    const QByteArrayView w = t.word;
    const int n = t.parameter;
    if (w == "pngblip")
        m_picture.kind = Picture::Png;
    else if (w == "jpegblip")
        m_picture.kind = Picture::Jpeg;
    else if (w == "emfblip" || w == "wmetafile" || w == "macpict" || w == "pmmetafile" || w == "dibitmap"
             || w == "wbitmap")
        m_picture.kind = Picture::Other;
    else if (w == "picwgoal")
        m_picture.goalWidth = n;
    else if (w == "pichgoal")
        m_picture.goalHeight = n;
    else if (w == "picscalex")
        m_picture.scaleX = n;
    else if (w == "picscaley")
        m_picture.scaleY = n;
}

void Reader::endPicture()
{
    Picture p = std::exchange(m_picture, Picture{});
    if (top().c.hidden)
        return;
    const QByteArray data = p.binary.isEmpty() ? QByteArray::fromHex(p.hex) : p.binary;
    QImage image;
    if (p.kind == Picture::Png || p.kind == Picture::Jpeg) {
        QBuffer buffer;
        buffer.setData(data);
        QImageReader reader(&buffer, p.kind == Picture::Png ? "png" : "jpeg");
        reader.setAllocationLimit(kRtfPictureMegabytes);
        image = reader.read();
    }
    if (image.isNull()) {
        ++m_droppedPictures;
        return;
    }
    // The size the document asks for, else the picture's own at the
    // screen's 96 pixels an inch.
    const auto side = [](int goal, int scale, int pixels) {
        double twips = goal > 0 ? goal : pixelsToTwips(pixels);
        if (scale > 0)
            twips = twips * scale / 100.0;
        return twipsInPixels(std::clamp(std::round(twips), 1.0, 32767.0));
    };
    const QString name = QStringLiteral("rtfpict:")
        + QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
    m_doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.merge(charFormat(top().c));
    f.setName(name);
    f.setWidth(side(p.goalWidth, p.scaleX, image.width()));
    f.setHeight(side(p.goalHeight, p.scaleY, image.height()));
    f.setProperty(kRtfPictureDataProperty, data);
    flushBytes();
    flushRun();
    m_runs.append({QString(), top().c, f});
    ++m_shown;
}

void Reader::run(QByteArrayView input)
{
    RtfTokenizer tokens(input);
    for (RtfToken t = tokens.next(); t.kind != RtfToken::End && !m_done; t = tokens.next()) {
        if (t.kind != RtfToken::Hex && t.kind != RtfToken::Text)
            flushBytes();
        if (t.kind != RtfToken::Hex && t.kind != RtfToken::Text && !(t.kind == RtfToken::Word && t.word == "u"))
            m_skipChars = 0;
        if (m_starred) {
            // An optional destination is passed over, except the one that
            // holds a word processor's picture (its other form, for older
            // readers, is a destination that is passed over).
            // Shapes, list numbers and nested tables' rows are optional
            // too, and read in part.
            m_starred = false;
            if (t.kind == RtfToken::Word && t.word == "shppict")
                continue;
            if (!(t.kind == RtfToken::Word && (t.word == "shpinst" || t.word == "pn" || t.word == "nesttableprops")))
                top().dest = Dest::Skip;
        }
        if (t.kind == RtfToken::GroupOpen) {
            if (m_ignoredDepth > 0 || (!m_stack.empty() && top().dest == Dest::Skip)
                || int(m_stack.size()) >= kRtfMaxDepth) {
                ++m_ignoredDepth;
            } else {
                m_stack.push_back(m_stack.empty() ? Group{} : top());
            }
            continue;
        }
        if (m_stack.empty())
            break; // text before the first brace
        if (t.kind == RtfToken::GroupClose) {
            if (m_ignoredDepth > 0) {
                --m_ignoredDepth;
                continue;
            }
            if (top().dest == Dest::FontTable && m_stack.size() >= 2
                && (!m_fontName.isEmpty() || !m_fontNameText.isEmpty()) && m_fontEntry >= 0) {
                endFontName(); // an entry without its closing ";"
            }
            if (top().dest == Dest::Picture && (m_stack.size() == 1 || m_stack[m_stack.size() - 2].dest != Dest::Picture))
                endPicture();
            closePart();
            if (m_stack.size() == 1) {
                m_done = true; // the document's own closing brace; what follows is not read
                continue;
            }
            m_stack.pop_back();
            continue;
        }
        if (t.kind == RtfToken::Word && t.word == "bin") {
            // Binary data is skipped wherever it stands, so its bytes are
            // never read as rich text; a picture takes it as its data.
            if (t.hasParameter && m_ignoredDepth == 0 && top().dest == Dest::Picture)
                m_picture.binary += tokens.takeBytes(t.parameter);
            else if (t.hasParameter)
                tokens.skipBytes(t.parameter);
            continue;
        }
        if (m_ignoredDepth > 0 || top().dest == Dest::Skip)
            continue;
        switch (t.kind) {
        case RtfToken::Word:
            word(t);
            break;
        case RtfToken::Hex:
            hexByte(t.symbol);
            break;
        case RtfToken::Text:
            text(t.word);
            break;
        case RtfToken::Symbol:
            if (t.symbol == '*') {
                m_starred = true; // the word that follows says whether the group is read
            } else if (t.symbol == '\\' || t.symbol == '{' || t.symbol == '}') {
                const char s[1] = {t.symbol};
                text(QByteArrayView(s, 1));
            } else if (top().dest == Dest::Text) {
                if (t.symbol == '~')
                    addText(QString(QChar(0x00A0)));
                else if (t.symbol == '-')
                    addText(QString(QChar(0x00AD)));
                else if (t.symbol == '_')
                    addText(QString(QChar(0x2011)));
                else if (t.symbol == '\n' || t.symbol == '\r')
                    endParagraph();
                else if (t.symbol == '\t')
                    addText(QStringLiteral("\t"));
            }
            break;
        default:
            break;
        }
    }
    if (!m_stack.empty()) {
        if (top().dest == Dest::Picture)
            endPicture(); // a picture the input ends in
        finish();
    }
}

} // namespace

// Gives the paragraph's own stops, then default stops after the last of them. With indent 360, own
// stop 1000 and default 720, the stop becomes 640; the defaults start at k = 1000 / 720 + 1 = 2,
// so 1440 becomes 1080 and 2160 becomes 1800, all turned into pixels.
QList<QTextOption::Tab> rtfTabPositions(int leftIndentTwips, QList<int> ownStops, int defaultTab)
{
    // Qt measures tab positions from the paragraph's indent; the document's
    // stops are measured from the margin.
    if (defaultTab <= 0)
        defaultTab = kDefaultTabTwips;
    QList<QTextOption::Tab> tabs;
    const int indent = std::max(0, leftIndentTwips);
    std::sort(ownStops.begin(), ownStops.end());
    int last = indent;
    // As the stops are sorted, the test against last drops duplicates and stops at or left of the
    // indent.
    for (int t : std::as_const(ownStops))
        if (t > last && tabs.size() < 64) {
            tabs.append(QTextOption::Tab(twipsInPixels(t - indent), QTextOption::LeftTab));
            last = t;
        }
    // The product is tested in 64 bits, so a very large default distance ends the loop instead of
    // overflowing.
    for (int k = last / defaultTab + 1; tabs.size() < 64 && qint64(k) * defaultTab <= 32767; ++k)
        tabs.append(QTextOption::Tab(twipsInPixels(k * defaultTab - indent), QTextOption::LeftTab));
    return tabs;
}

bool readRtf(QByteArrayView rtf, QTextDocument* document, QString* error)
{
    if (!rtf.startsWith("{\\rtf")) {
        if (error)
            *error = QStringLiteral("geen RTF-tekst");
        return false;
    }
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    document->clear();
    {
        Reader reader(document);
        reader.run(rtf);
        document->setProperty(kRtfDefaultTabProperty, reader.defaultTab());
        document->setProperty(kRtfDroppedPicturesProperty, reader.droppedPictures());
    }
    document->setUndoRedoEnabled(undo);
    return true;
}

} // namespace rlv::platform
