/*
 * Builds the report's rich text from rows of the rules database. composeReport writes the document
 * frame, takes the row numbers from maken_verslag, has readRuleTexts fetch all their texts before
 * any is used, and passes them one by one to toevoegen_regel. That step first escapes a row to
 * 7-bit and then balances its groups; the order matters because the balancing works on single
 * bytes. rowTextProblems is a separate, stricter check that reports faults and changes nothing.
 */
#include "report/rules.h"

#include "platform/keyedtable.h"
#include "platform/rtftokens.h"
#include "report/composition.h"

#include <QSet>

#include <algorithm>

namespace rlv::report {

namespace {

// Words that belong to the composer, not to a row.
const QSet<QByteArray> kForbiddenWords = {
    "par", "pard", "plain", "sect", "page", "pagebb", "row", "cell", "nestcell", "nestrow", "li", "ri", "fi", "sb", "sa",
    "tx", "ql", "qc", "qr", "qj", "rtf", "fonttbl", "colortbl", "deff", "deftab", "ansi", "ansicpg", "bin", "uc",
    "pict", "shppict", "pngblip", "jpegblip", "picwgoal", "pichgoal", "picscalex", "picscaley"};
// Character formatting, allowed only inside a group of the row.
const QSet<QByteArray> kFormattingWords = {"b", "i", "ul", "ulnone", "uld", "uldb", "ulw", "uldash", "ulth",
                                           "ulwave", "strike", "super", "sub", "nosupersub", "v", "cf", "cb",
                                           "highlight", "fs", "f"};

QString rowList(QList<int> rows)
{
    // readRuleTexts collects its rows by walking a QSet, which has no fixed order; sorting keeps
    // the message the same from run to run.
    std::sort(rows.begin(), rows.end());
    QStringList numbers;
    for (int r : rows)
        numbers << QString::number(r);
    return numbers.join(QStringLiteral(", "));
}

QString unreadable(const QString& why)
{
    return QStringLiteral("Het verslag kan niet worden gemaakt: %1\r\n"
                          "Alleen de gegevens van het kind worden getoond; de scores blijven bewaard.")
        .arg(why);
}

QString withoutTrailingBlanks(QString text)
{
    // Only U+0020 is cut, so a tab or line break at the end stays. A text of nothing but blanks
    // becomes empty.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

} // namespace

QString rulesFileName()
{
    return QStringLiteral("rlv_data.mdb");
}

QString rulesTableName()
{
    return QStringLiteral("rlv_data_regels");
}

void zoeken_tekst_tussen(const QString& text, const QString& open, const QString& close, QString* inner,
                         int* position)
{
    // Both results are reset first, so each early return below leaves an empty text and position
    // 0.
    inner->clear();
    *position = 0;
    if (text.size() < 2 || open.isEmpty() || close.isEmpty())
        return;
    const qsizetype p = text.indexOf(open);
    if (p < 0)
        return;
    // Searching only behind open keeps an earlier close from matching. With open "{\cf1" and close
    // "}", the text "a{\cf1 Kop}" gives p = 1, the tail " Kop}", inner " Kop" with its leading
    // blank, and position 2.
    const QString tail = text.mid(p + open.size());
    if (tail.isEmpty())
        return;
    const qsizetype q = tail.indexOf(close);
    if (q < 0)
        return;
    *inner = tail.left(q);
    *position = int(p + 1);
}

void toevoegen_regel(const QString& rowText, QString* werktekst, QStringList* headings)
{
    QString text = withoutTrailingBlanks(rowText);
    // Replaced before the heading search, so a "#" row never adds a heading, whatever follows the
    // "#".
    if (text.startsWith(QLatin1Char('#')))
        text = QStringLiteral(" ");
    QString heading;
    int position = 0;
    // Searched before the text is escaped, so a heading typed with é reaches the list as é and not
    // as \'e9.
    zoeken_tekst_tussen(text, QStringLiteral("{\\cf1"), QStringLiteral("}"), &heading, &position);
    if (!heading.isEmpty())
        headings->append(heading.toLower());
    *werktekst += QStringLiteral("\\par ") + rowTextContained(rowTextSevenBit(text));
}

QString rowTextSevenBit(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() >= 0x80) {
            out += rtfEscaped(QString(c));
        } else if (c == QLatin1Char('\\') && i + 1 < text.size() && text.at(i + 1).unicode() < 0x80) {
            // The pair is copied in one step, so the second backslash of "\\" is not taken for the
            // start of something new. In "\\é" the é then follows a finished pair and is simply
            // escaped.
            out += c; // a control word or symbol, or an escaped backslash
            out += text.at(++i);
        } else if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            // Left single, the backslash would join the one that opens the escape: "\é" would
            // become "\\'e9", which reads as a backslash and the plain text 'e9.
            out += QStringLiteral("\\\\");
        } else {
            out += c;
        }
    }
    return out;
}

QString rowTextContained(const QString& text)
{
    // Expects 7-bit text, one byte per character; toLatin1 cannot represent characters beyond
    // Latin-1.
    const QByteArray in = text.toLatin1();
    platform::RtfTokenizer tokens(in);
    QByteArray out;
    out.reserve(in.size() + 4);
    qsizetype copied = 0; // bytes of in already in out (or dropped)
    int depth = 0;
    for (;;) {
        // Raw line breaks before a token are stepped over so that start points at the token
        // itself; cutting from start then leaves those breaks in the output.
        qsizetype start = tokens.position();
        while (start < in.size() && (in[start] == '\r' || in[start] == '\n'))
            ++start;
        const platform::RtfToken t = tokens.next();
        if (t.kind == platform::RtfToken::End) {
            // A lone backslash at the end would turn the first closing
            // brace into text.
            const qsizetype end = depth > 0 && start < in.size() && in[start] == '\\' ? start : in.size();
            out += in.sliced(copied, end - copied);
            break;
        }
        if (t.kind == platform::RtfToken::GroupOpen) {
            ++depth;
        } else if (t.kind == platform::RtfToken::GroupClose && depth > 0) {
            --depth;
        } else if (t.kind == platform::RtfToken::GroupClose) {
            // Copies what is pending up to the brace and resumes behind it. For "a}b{c" this gives
            // "a", the end adds "b{c", and the closing step adds "}": "ab{c}".
            out += in.sliced(copied, start - copied);
            copied = tokens.position(); // closes no group of the row
        } else if (t.kind == platform::RtfToken::Word && t.word == "bin" && t.hasParameter) {
            // The count is cut to the bytes the row really has: "\bin9 abc" becomes "\bin3 abc".
            // Otherwise a reader would take the closing braces added below, and the next row, as
            // binary data.
            const qint64 left = in.size() - tokens.position();
            if (t.parameter > left) {
                out += in.sliced(copied, start - copied);
                out += "\\bin" + QByteArray::number(left) + ' ';
                copied = tokens.position();
            }
            // Braces inside binary data are not groups and must not change depth.
            tokens.skipBytes(t.parameter);
        }
    }
    out += QByteArray(depth, '}');
    return QString::fromLatin1(out);
}

QStringList rowTextProblems(const QString& fragment)
{
    QStringList problems;
    // Tabs and line breaks are refused here too. The check stops at once, because the byte-wise
    // reading below needs 7-bit text.
    for (QChar c : fragment)
        if (c.unicode() >= 0x80 || c.unicode() < 0x20) {
            problems << QStringLiteral("bevat een teken dat geen 7-bit ASCII is of een stuurteken");
            return problems;
        }
    const QByteArray bytes = fragment.toLatin1();
    platform::RtfTokenizer tokens(bytes);
    int depth = 0;
    bool shows = false;
    for (platform::RtfToken t = tokens.next(); t.kind != platform::RtfToken::End; t = tokens.next()) {
        switch (t.kind) {
        case platform::RtfToken::GroupOpen:
            ++depth;
            break;
        case platform::RtfToken::GroupClose:
            // Returns at once because a later "{" could hide the fault: "}{" would end at depth 0
            // and look balanced.
            if (--depth < 0) {
                problems << QStringLiteral("sluit een groep die het niet geopend heeft ('}')");
                return problems;
            }
            break;
        case platform::RtfToken::Word: {
            const QByteArray w = t.word.toByteArray();
            // The tests form one chain, so a word yields at most one problem. \f0 passes the font
            // test but must still stand inside a group.
            if (!platform::rtfReaderKnows(w))
                problems << QStringLiteral("stuurwoord \\%1 kent de lezer niet").arg(QString::fromLatin1(w));
            else if (kForbiddenWords.contains(w) || platform::rtfSkippedDestination(w))
                problems << QStringLiteral("stuurwoord \\%1 hoort niet in een regel").arg(QString::fromLatin1(w));
            else if (w == "f" && t.parameter != 0)
                problems << QStringLiteral("alleen lettertype \\f0 mag, niet \\f%1").arg(t.parameter);
            else if (kFormattingWords.contains(w) && depth == 0)
                problems << QStringLiteral("opmaak \\%1 staat buiten een eigen groep").arg(QString::fromLatin1(w));
            else if (w == "tab" || w == "line" || w == "u" || w == "emdash" || w == "endash" || w == "bullet"
                     || w.endsWith("quote"))
                shows = true;
            break;
        }
        case platform::RtfToken::Symbol:
            if (t.symbol == '\\' || t.symbol == '{' || t.symbol == '}' || t.symbol == '~' || t.symbol == '-'
                || t.symbol == '_')
                shows = true;
            else
                problems << QStringLiteral("teken '\\%1' kent de lezer niet").arg(QLatin1Char(t.symbol));
            break;
        case platform::RtfToken::Hex:
            shows = true;
            break;
        case platform::RtfToken::Text:
            // Blanks alone do not count as visible text, whereas the "#" of an empty-line row
            // does.
            if (!t.word.trimmed().isEmpty())
                shows = true;
            break;
        case platform::RtfToken::End:
            break;
        }
    }
    if (depth != 0)
        problems << QStringLiteral("%1 groep(en) niet gesloten ('{' zonder '}')").arg(depth);
    if (!shows)
        problems << QStringLiteral("toont geen tekst");
    return problems;
}

RuleTexts readRuleTexts(const QString& databasePath, const QList<int>& rows)
{
    RuleTexts result;
    const QString file = rulesFileName();
    platform::KeyedTable table(databasePath, rulesTableName(), 2);
    if (table.status() == platform::KeyedTable::Status::FileMissing) {
        result.problem = unreadable(QStringLiteral("het bestand met de teksten (%1) staat niet in de programmamap.").arg(file));
        return result;
    }
    if (!table.ok()) {
        result.problem = unreadable(QStringLiteral("in het bestand met de teksten (%1) is de tabel \"%2\" niet te lezen.")
                                        .arg(file, rulesTableName()));
        return result;
    }
    QList<int> missing;
    QList<int> empty;
    // A row asked for more than once is read once.
    const QSet<int> wanted(rows.cbegin(), rows.cend());
    for (int row : wanted) {
        QList<QVariant> fields;
        // A failed read ends the whole lookup, while missing and empty rows are gathered so that
        // one message can name them all.
        if (!table.seek(row, &fields)) {
            result.problem = unreadable(QStringLiteral("in het bestand met de teksten (%1) is regel %2 niet te lezen.")
                                            .arg(file)
                                            .arg(row));
            result.texts.clear();
            return result;
        }
        // The read succeeded but returned no fields: the row does not exist.
        if (fields.isEmpty()) {
            missing << row;
            continue;
        }
        const QString text = fields.at(0).isNull() ? QString() : fields.at(0).toString();
        // The test ignores trailing blanks, but the text is stored as read; toevoegen_regel trims
        // it later.
        if (withoutTrailingBlanks(text).isEmpty())
            empty << row;
        else
            result.texts.insert(row, text);
    }
    // With rows 12 and 7 missing and row 30 empty, the message reads "de regels 7, 12 ontbreken en
    // regel 30 is leeg".
    QStringList faults;
    if (missing.size() == 1)
        faults << QStringLiteral("regel %1 ontbreekt").arg(missing.first());
    else if (!missing.isEmpty())
        faults << QStringLiteral("de regels %1 ontbreken").arg(rowList(missing));
    if (empty.size() == 1)
        faults << QStringLiteral("regel %1 is leeg").arg(empty.first());
    else if (!empty.isEmpty())
        faults << QStringLiteral("de regels %1 zijn leeg").arg(rowList(empty));
    if (!faults.isEmpty()) {
        result.problem = unreadable(QStringLiteral("in het bestand met de teksten (%1) %2.")
                                        .arg(file, faults.join(QStringLiteral(" en "))));
        // Rows that were read well are dropped too, so no caller can compose a partial report.
        result.texts.clear();
    }
    return result;
}

ComposedReport composeReport(const ClientData& client, const ScoreSet& scores, const AnswerSet& answers,
                             bool scoresInMemory, const QString& databasePath)
{
    ComposedReport report;
    report.rtf = documentHead(client);
    // Having no scores is not an error: the frame is returned with problem empty and teller unset.
    if (!scoresInMemory) {
        report.rtf += documentEndWithoutBody();
        return report;
    }
    const SectionRows body = maken_verslag(scores, answers);
    const RuleTexts texts = readRuleTexts(databasePath, body.rows);
    if (!texts.ok()) {
        report.problem = texts.problem;
        report.rtf += documentEndWithoutBody();
        return report;
    }
    // Walks body.rows and not the hash, which keeps the report's order and any repeated row. Each
    // lookup succeeds, since ok() means all these rows were found.
    for (int row : body.rows)
        toevoegen_regel(texts.texts.value(row), &report.rtf, &report.headings);
    report.rtf += documentEndAfterBody();
    report.teller = body.teller;
    return report;
}

} // namespace rlv::report
