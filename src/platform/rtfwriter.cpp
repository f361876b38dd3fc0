#include "platform/rtfwriter.h"

#include "platform/cp1252.h"
#include "platform/rtfreader.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace rlv::platform {

namespace {

int twips(double pixels)
{
    return int(std::lround(pixels * 15.0));
}

QString familyOf(const QTextCharFormat& f)
{
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return QStringLiteral("MS Sans Serif");
}

class Writer {
public:
    explicit Writer(const QTextDocument& doc) : m_doc(doc) { m_fonts << familyOf(doc.begin().charFormat()); }

    QByteArray write();

private:
    int font(const QTextCharFormat& f);
    int color(const QTextCharFormat& f);
    QByteArray charWords(const QTextCharFormat& f);
    QByteArray paragraphWords(const QTextBlock& block);
    static QByteArray escaped(const QString& text);

    const QTextDocument& m_doc;
    QStringList m_fonts;
    QList<QColor> m_colors; // entry 0 is the automatic colour
};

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

int Writer::color(const QTextCharFormat& f)
{
    if (!f.hasProperty(QTextFormat::ForegroundBrush))
        return 0;
    const QColor c = f.foreground().color().toRgb();
    qsizetype i = m_colors.indexOf(c);
    if (i < 0) {
        m_colors << c;
        i = m_colors.size() - 1;
    }
    return int(i) + 1;
}

QByteArray Writer::charWords(const QTextCharFormat& f)
{
    QByteArray w = "\\plain\\f" + QByteArray::number(font(f));
    const double points = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : 12.0;
    w += "\\fs" + QByteArray::number(int(std::lround(points * 2)));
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
    return w;
}

QByteArray Writer::paragraphWords(const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    QByteArray w = "\\pard";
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
    for (const QVariant& t : f.property(kRtfTabStopsProperty).toList())
        w += "\\tx" + QByteArray::number(t.toInt());
    return w;
}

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
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
        if (!first)
            body += block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore ? "\\page\r\n"
                                                                                                : "\\par\r\n";
        first = false;
        body += paragraphWords(block) + charWords(block.charFormat()) + ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                body += '{' + charWords(fragment.charFormat()) + ' ' + escaped(fragment.text()) + '}';
        }
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab";
    const QVariant tab = m_doc.property(kRtfDefaultTabProperty);
    out += QByteArray::number(tab.isValid() ? tab.toInt() : kDefaultTabTwips);
    out += "{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil " + escaped(m_fonts.at(i)) + ";}";
    out += "}\r\n{\\colortbl;";
    for (const QColor& c : std::as_const(m_colors))
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
            + QByteArray::number(c.blue()) + ';';
    out += "}\r\n" + body + "}\r\n";
    return out;
}

} // namespace

QByteArray writeRtf(const QTextDocument& document)
{
    return Writer(document).write();
}

} // namespace rlv::platform
