/*
 * Turns help source text into topics, writes topics as a compiled byte stream, and reads that
 * stream back into a HelpFile that finds topics by number. Compiling runs the parser and then the
 * serializer, which sorts by context number. Loading reads the file under a size cap and passes
 * the bytes to fromData, which moves a Reader once from front to back. The sorted order ties the
 * halves together: the writer produces it, fromData insists on it, and the lookup in topic()
 * depends on it. The first problem found ends a parse or a load with a Dutch message and no
 * partial result.
 */
#include "platform/helpfile.h"

#include "platform/regularfile.h"
#include "platform/utf8.h"

#include <QByteArrayView>
#include <QHash>
#include <QStringList>

#include <algorithm>

namespace rlv::platform {

namespace {

// Tested before the full header so that two failures get different messages: "RLVHELP 2" passes
// this prefix test but is then refused as an unsupported version, while a file without the prefix
// is reported as lacking its header.
constexpr QByteArrayView kMagic = "RLVHELP";
constexpr QByteArrayView kHeader = "RLVHELP 1";
// Nine nines, 999999999, still fit a 32-bit int, whose largest value is 2147483647; ten digits
// might not. kMaxHelpContext in the header is the same limit written as a number, so the two must
// change together.
constexpr int kMaxNumberDigits = 9; // keeps every number inside int

// Help files are a few dozen kilobytes; anything far larger is not ours.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

// Smallest possible record: "@0 1 0\n" + 1 title byte + "\n" + "\n".
constexpr qsizetype kMinRecordSize = 10;

// Lets callers pass a null error when they only want to know whether the call succeeded.
void setError(QString* error, const QString& message)
{
    if (error)
        *error = message;
}

// Plain decimal number, digits only, at most kMaxNumberDigits of them.
bool parseNumber(QByteArrayView text, int* value)
{
    if (text.isEmpty() || text.size() > kMaxNumberDigits)
        return false;
    // Builds the value digit by digit, so "42" goes 0, 4, 42. Leading zeros are accepted, so "007"
    // gives 7; a sign or a blank is refused. *value is written only on success.
    int result = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        result = result * 10 + (c - '0');
    }
    *value = result;
    return true;
}

// The same rules for source text. The comparison with '0' and '9' admits ASCII digits only, where
// QChar::isDigit would also let through digits of other scripts that the subtraction below cannot
// convert.
bool parseNumber(const QString& text, int* value)
{
    if (text.isEmpty() || text.size() > kMaxNumberDigits)
        return false;
    int result = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        result = result * 10 + (c.unicode() - '0');
    }
    *value = result;
    return true;
}

// Indentation at the start of a line is kept. A line of nothing but blanks becomes empty, which is
// what lets joinBody recognise and drop it at either end of a body.
QString removeTrailingWhitespace(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    return line.left(end);
}

// Takes its own copy of the list because it removes lines from it. Only the outer empty lines go:
// "", "a", "", "b", "" becomes "a\n\nb". A body of empty lines alone gives an empty string.
QString joinBody(QStringList lines)
{
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

// Walks through a compiled file; every read is checked against the end.
class Reader {
public:
    // Keeps a reference, and the views handed out point into the same bytes, so the array must
    // outlive both the reader and every view taken from it. m_pos never passes the end of the
    // data.
    explicit Reader(const QByteArray& data) : m_data(data) {}

    bool atEnd() const { return m_pos == m_data.size(); }
    qsizetype remaining() const { return m_data.size() - m_pos; }

    // A line without its '\n'. Fails when no '\n' follows.
    bool readLine(QByteArrayView* line)
    {
        const qsizetype newline = m_data.indexOf('\n', m_pos);
        if (newline < 0)
            return false;
        *line = QByteArrayView(m_data).sliced(m_pos, newline - m_pos);
        m_pos = newline + 1;
        return true;
    }

    // Exactly length bytes followed by '\n'.
    bool readBlock(qsizetype length, QByteArrayView* block)
    {
        // A length equal to remaining() fails too, since the closing '\n' needs one more byte:
        // with 5 bytes left, the longest block is 4. Comparing before adding also keeps the index
        // below inside the data.
        if (length < 0 || length >= remaining())
            return false;
        // The end of a block comes from its stated length, not from a search, so a body may itself
        // contain line breaks. This byte confirms that the length was right.
        if (m_data.at(m_pos + length) != '\n')
            return false;
        *block = QByteArrayView(m_data).sliced(m_pos, length);
        m_pos += length + 1;
        return true;
    }

private:
    const QByteArray& m_data;
    qsizetype m_pos = 0;
};

QString damaged(const QString& detail)
{
    return QStringLiteral("Het helpbestand is beschadigd of heeft een onbekende indeling: %1.").arg(detail);
}

} // namespace

bool parseHelpSource(const QString& sourceText, QList<HelpTopic>* topics, QString* error)
{
    QString text = sourceText;
    // A byte order mark left in place would hide a "==" or '#' at the start of the first line,
    // which would then be refused as text before the first topic.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    const QStringList lines = text.split(QLatin1Char('\n'));

    QList<HelpTopic> result;
    // Maps each context number to the line of its header, so that the message about a duplicate
    // can name the earlier line.
    QHash<int, int> lineOfContext;
    QStringList body;
    bool inTopic = false;

    // A topic is appended with an empty body when its header is read; its lines are collected
    // apart and filled in here, once the next header or the end of the text shows that the body is
    // complete. Clearing the list keeps them out of the next topic.
    auto finishTopic = [&]() {
        if (inTopic)
            result.last().body = joinBody(body);
        body.clear();
    };

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNumber = int(i) + 1;
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);

        // Only a "==" in the first column counts, so an indented one is ordinary body text. This
        // test comes before the comment test, which applies only ahead of the first topic; later
        // lines starting with '#' belong to the body.
        if (line.startsWith(QLatin1String("=="))) {
            finishTopic();
            const QString header = line.mid(2);
            // The first bar separates number and title, so a title may contain more of them: "==
            // 1000 | A | B" gives the title "A | B".
            const qsizetype bar = header.indexOf(QLatin1Char('|'));
            if (bar < 0) {
                setError(error, QStringLiteral("Regel %1: na '==' moeten een contextnummer, '|' en een titel volgen.")
                                    .arg(lineNumber));
                return false;
            }
            const QString numberText = header.left(bar).trimmed();
            int context = 0;
            if (!parseNumber(numberText, &context)) {
                setError(error, QStringLiteral("Regel %1: '%2' is geen geldig contextnummer (alleen cijfers, hoogstens %3).")
                                    .arg(lineNumber)
                                    .arg(numberText)
                                    .arg(kMaxNumberDigits));
                return false;
            }
            const QString title = header.mid(bar + 1).trimmed();
            if (title.isEmpty()) {
                setError(error, QStringLiteral("Regel %1: de titel ontbreekt bij onderwerp %2.")
                                    .arg(lineNumber)
                                    .arg(context));
                return false;
            }
            // Duplicates must stop here, because fromData refuses a compiled file in which a
            // context number occurs twice.
            const auto previous = lineOfContext.constFind(context);
            if (previous != lineOfContext.constEnd()) {
                setError(error, QStringLiteral("Regel %1: contextnummer %2 komt al voor op regel %3.")
                                    .arg(lineNumber)
                                    .arg(context)
                                    .arg(previous.value()));
                return false;
            }
            lineOfContext.insert(context, lineNumber);
            result.append(HelpTopic{context, title, QString()});
            inTopic = true;
            continue;
        }

        if (!inTopic) {
            const QString trimmed = line.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
                continue;
            setError(error, QStringLiteral("Regel %1: tekst vóór het eerste onderwerp; begin een onderwerp met "
                                           "'== <contextnummer> | <titel>' of maak van de regel commentaar met '#'.")
                                .arg(lineNumber));
            return false;
        }

        body.append(removeTrailingWhitespace(line));
    }
    // No header follows the last topic, so its body is filled in here.
    finishTopic();

    if (result.isEmpty()) {
        setError(error, QStringLiteral("De helptekst bevat geen enkel onderwerp."));
        return false;
    }

    if (topics)
        *topics = std::move(result);
    return true;
}

QByteArray serializeHelpTopics(QList<HelpTopic> topics)
{
    // Sorts the function's own copy; the caller's list keeps its order. fromData rejects a file
    // whose context numbers do not rise.
    std::stable_sort(topics.begin(), topics.end(),
                     [](const HelpTopic& a, const HelpTopic& b) { return a.context < b.context; });

    QByteArray out;
    out.append(kHeader.data(), kHeader.size());
    out.append('\n');
    out.append(QByteArray::number(topics.size()));
    out.append('\n');
    for (const HelpTopic& topic : std::as_const(topics)) {
        // Encoded before the record line is written, because the lengths count UTF-8 bytes, not
        // characters. Context 5 with title "Ré" and body "ab" gives "@5 3 2", as the é takes two
        // bytes.
        const QByteArray title = topic.title.toUtf8();
        const QByteArray body = topic.body.toUtf8();
        out.append('@');
        out.append(QByteArray::number(topic.context));
        out.append(' ');
        out.append(QByteArray::number(title.size()));
        out.append(' ');
        out.append(QByteArray::number(body.size()));
        out.append('\n');
        out.append(title);
        out.append('\n');
        out.append(body);
        out.append('\n');
    }
    return out;
}

bool compileHelpSource(const QString& sourceText, QByteArray* out, QString* error)
{
    QList<HelpTopic> topics;
    if (!parseHelpSource(sourceText, &topics, error))
        return false;
    if (out)
        *out = serializeHelpTopics(std::move(topics));
    return true;
}

std::optional<HelpFile> HelpFile::load(const QString& path, QString* error)
{
    QByteArray data;
    switch (const FileProblem problem = readRegularFile(path, kMaxFileSize, &data)) {
    case FileProblem::None:
        break;
    case FileProblem::TooLarge:
        setError(error, QStringLiteral("Het helpbestand '%1' is te groot om een helpbestand van Relavisor te zijn.")
                            .arg(path));
        return std::nullopt;
    default:
        setError(error, QStringLiteral("Het helpbestand '%1' kan niet worden geopend: het %2.")
                            .arg(path, fileProblemText(problem)));
        return std::nullopt;
    }
    // The reason is caught in a local string first, so that the path can be added to it before it
    // reaches the caller.
    QString detail;
    std::optional<HelpFile> help = fromData(data, &detail);
    if (!help)
        setError(error, QStringLiteral("%1 (%2)").arg(detail, path));
    return help;
}

std::optional<HelpFile> HelpFile::fromData(const QByteArray& data, QString* error)
{
    Reader reader(data);
    QByteArrayView line;

    if (!reader.readLine(&line) || !line.startsWith(kMagic)) {
        setError(error, damaged(QStringLiteral("de kop 'RLVHELP' ontbreekt")));
        return std::nullopt;
    }
    if (line != kHeader) {
        setError(error, damaged(QStringLiteral("deze versie van het helpbestand wordt niet ondersteund")));
        return std::nullopt;
    }

    int count = 0;
    if (!reader.readLine(&line) || !parseNumber(line, &count)) {
        setError(error, damaged(QStringLiteral("het aantal onderwerpen ontbreekt of is ongeldig")));
        return std::nullopt;
    }
    // Each record takes some bytes, so a count the rest of the file cannot
    // hold is rejected before anything is reserved for it.
    if (count > reader.remaining() / kMinRecordSize) {
        setError(error, damaged(QStringLiteral("het bestand is korter dan het aantal onderwerpen aangeeft")));
        return std::nullopt;
    }

    HelpFile help;
    // The count has been checked against the bytes left, so a false number cannot cause a huge
    // reservation: 49 remaining bytes allow at most 4 topics. A count of 0 is accepted and gives a
    // help file without topics.
    help.m_topics.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString where = QStringLiteral("onderwerp %1 van %2").arg(i + 1).arg(count);

        if (!reader.readLine(&line) || !line.startsWith('@')) {
            setError(error, damaged(QStringLiteral("%1 begint niet met '@'").arg(where)));
            return std::nullopt;
        }
        // Splits at every single space without skipping empty parts, so a doubled space yields a
        // fourth field and the record is refused. The list holds at least one part, even for a
        // lone '@'.
        const QList<QByteArrayView> fields = [&] {
            QList<QByteArrayView> parts;
            QByteArrayView rest = line.sliced(1);
            qsizetype space;
            while ((space = rest.indexOf(' ')) >= 0) {
                parts.append(rest.first(space));
                rest = rest.sliced(space + 1);
            }
            parts.append(rest);
            return parts;
        }();
        int context = 0;
        int titleLength = 0;
        int bodyLength = 0;
        // The field count is tested first, which keeps the at() calls after it within the list.
        if (fields.size() != 3 || !parseNumber(fields.at(0), &context) || !parseNumber(fields.at(1), &titleLength)
            || !parseNumber(fields.at(2), &bodyLength)) {
            setError(error, damaged(QStringLiteral("de kopregel van %1 is ongeldig").arg(where)));
            return std::nullopt;
        }
        // Requiring a strict rise catches wrong order and duplicates in one comparison with the
        // previous topic, and gives topic() the order its binary search needs.
        if (!help.m_topics.isEmpty() && context <= help.m_topics.last().context) {
            setError(error, damaged(QStringLiteral("contextnummer %1 staat niet in oplopende volgorde of komt dubbel voor")
                                        .arg(context)));
            return std::nullopt;
        }
        if (titleLength == 0) {
            setError(error, damaged(QStringLiteral("%1 heeft geen titel").arg(where)));
            return std::nullopt;
        }

        QByteArrayView titleBytes;
        QByteArrayView bodyBytes;
        // The title must be read before the body, as each call moves the reader on. A body length
        // of 0 is valid, but its closing '\n' must still be there.
        if (!reader.readBlock(titleLength, &titleBytes) || !reader.readBlock(bodyLength, &bodyBytes)) {
            setError(error, damaged(QStringLiteral("de lengtes in %1 kloppen niet met de inhoud").arg(where)));
            return std::nullopt;
        }
        // readBlock goes by length and would accept a line break inside the title, so that is
        // checked separately.
        if (titleBytes.contains('\n')) {
            setError(error, damaged(QStringLiteral("de titel van %1 bevat een regeleinde").arg(where)));
            return std::nullopt;
        }
        std::optional<QString> title = decodeUtf8(titleBytes);
        std::optional<QString> body = decodeUtf8(bodyBytes);
        if (!title || !body) {
            setError(error, damaged(QStringLiteral("%1 bevat ongeldige UTF-8-tekst").arg(where)));
            return std::nullopt;
        }
        help.m_topics.append(HelpTopic{context, std::move(*title), std::move(*body)});
    }

    // Bytes left over mean that the stated count and the contents disagree, so the whole file is
    // refused even though every topic was read.
    if (!reader.atEnd()) {
        setError(error, damaged(QStringLiteral("na het laatste onderwerp volgen nog onbekende gegevens")));
        return std::nullopt;
    }
    return help;
}

std::optional<HelpTopic> HelpFile::topic(int context) const
{
    // Finds the first topic whose number is not below the one asked for. With 10, 20 and 30,
    // asking for 15 lands on 20, so the number must still be compared; asking for 40 gives cend,
    // which must be ruled out before it is dereferenced.
    const auto it = std::lower_bound(m_topics.cbegin(), m_topics.cend(), context,
                                     [](const HelpTopic& t, int c) { return t.context < c; });
    if (it == m_topics.cend() || it->context != context)
        return std::nullopt;
    return *it;
}

QList<int> HelpFile::contexts() const
{
    QList<int> result;
    result.reserve(m_topics.size());
    for (const HelpTopic& t : m_topics)
        result.append(t.context);
    return result;
}

} // namespace rlv::platform
