#include "scores/scorefile.h"

#include "platform/cp1252.h"
#include "platform/regularfile.h"
#include "platform/safewrite.h"

#include <cmath>
#include <limits>

namespace rlv {

using namespace platform;

// Copies only the places in use, as the record's arrays are shorter than those of the shared
// state. The segment scores, voornaam and achternaam have no place in the record.
ScoreFileRecord recordFromCurrentScores()
{
    const AppState& s = state();
    ScoreFileRecord r;
    r.versieregel = s.text.versieregel;
    r.naam = s.client.naam;
    r.geslacht = s.client.geslacht;
    r.leeftijd = s.client.leeftijd;
    r.ingevuld_door = s.client.ingevuld_door;
    r.invuldatum = s.client.invuldatum;
    for (int i = 1; i <= 16; ++i) {
        r.antwoorden_A1[i] = s.answers.antwoorden_A1[i];
        r.antwoorden_B1[i] = s.answers.antwoorden_B1[i];
    }
    for (int q = 1; q <= 8; ++q) {
        r.antwoorden_A2[q] = s.answers.antwoorden_A2[q];
        r.antwoorden_B2[q] = s.answers.antwoorden_B2[q];
    }
    return r;
}

void storeIntoCurrentScores(const ScoreFileRecord& r, int firstValue, int lastValue)
{
    AppState& s = state();
    // Values are numbered from 1 in file order; number 1, the tag line, is never stored. Both ends
    // are clamped, and an empty range changes nothing. After a read that stopped at 10 values, the
    // range 2 to 10 stores the five client texts and A1 answers 1 to 4.
    for (int v = qMax(2, firstValue); v <= qMin(lastValue, scoreFileValues); ++v) {
        switch (v) {
        case 2: s.client.naam = r.naam; break;
        case 3: s.client.geslacht = r.geslacht; break;
        case 4: s.client.leeftijd = r.leeftijd; break;
        case 5: s.client.ingevuld_door = r.ingevuld_door; break;
        case 6: s.client.invuldatum = r.invuldatum; break;
        default:
            // The offsets turn a value number into an array index: 7..22 are A1, 23..30 A2, 31..46
            // B1 and 47..54 B2. Value 35, for example, is B1 answer 5.
            if (v <= 22)
                s.answers.antwoorden_A1[v - 6] = r.antwoorden_A1[v - 6];
            else if (v <= 30)
                s.answers.antwoorden_A2[v - 22] = r.antwoorden_A2[v - 22];
            else if (v <= 46)
                s.answers.antwoorden_B1[v - 30] = r.antwoorden_B1[v - 30];
            else
                s.answers.antwoorden_B2[v - 46] = r.antwoorden_B2[v - 46];
        }
    }
}

QString scoreFileTextProblem(const QString& text)
{
    // The format has no escape for a quote: nextValue would end the text at the first one inside
    // it and drop the rest of the line.
    if (text.contains(QLatin1Char('"')))
        return QStringLiteral("een dubbel aanhalingsteken (\")");
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        return QStringLiteral("een regelovergang");
    for (const QChar c : text)
        if (!cp1252Holds(c))
            return QStringLiteral("het teken '%1'").arg(c);
    return QString();
}

bool encodeScoreFile(const ScoreFileRecord& r, QByteArray* bytes, QString* problem)
{
    const struct {
        const QString& text;
        const char* field;
    } texts[] = {{r.versieregel, "de versieregel"}, {r.naam, "de naam"},       {r.geslacht, "het geslacht"},
                 {r.leeftijd, "de leeftijd"},       {r.ingevuld_door, "'ingevuld door'"},
                 {r.invuldatum, "de invuldatum"}};
    // Built apart from *bytes, so that a refused text leaves the caller's buffer as it was.
    QByteArray out;
    for (const auto& t : texts) {
        const QString why = scoreFileTextProblem(t.text);
        if (!why.isEmpty()) {
            if (problem)
                *problem = QStringLiteral("%1 bevat %2").arg(QString::fromLatin1(t.field), why);
            return false;
        }
        out += '"' + toCp1252(t.text) + "\"\r\n";
    }
    for (int i = 1; i <= 16; ++i)
        out += shortestNumber(r.antwoorden_A1[i]).toLatin1() + "\r\n";
    for (int q = 1; q <= 8; ++q)
        out += QByteArray::number(r.antwoorden_A2[q]) + "\r\n";
    for (int i = 1; i <= 16; ++i)
        out += shortestNumber(r.antwoorden_B1[i]).toLatin1() + "\r\n";
    for (int q = 1; q <= 8; ++q)
        out += QByteArray::number(r.antwoorden_B2[q]) + "\r\n";
    *bytes = out;
    return true;
}

AppError writeScoreFile(const QString& path, const QByteArray& bytes)
{
    // A score file only ever takes the place of a file: never of a device,
    // a FIFO or a folder that the name (or a link by it) stands for.
    switch (writeFileSafely(path, bytes).problem) {
    case WriteProblem::None: return AppError();
    case WriteProblem::NoName: return AppError(err::BadFileNameOrNumber);
    case WriteProblem::NoFolder: return AppError(err::PathNotFound);
    case WriteProblem::Folder:
    case WriteProblem::NotRegular: return AppError(err::PathFileAccess);
    case WriteProblem::NoPermission: return AppError(err::PermissionDenied);
    case WriteProblem::DiskFull: return AppError(err::DiskFull);
    case WriteProblem::WriteFailed: break;
    }
    return AppError(err::DeviceIo);
}

ScoreFileInput readScoreFileInput(const QString& path)
{
    ScoreFileInput in;
    // At most one of error and refusal is set, so a caller has to look at both before using the
    // bytes.
    switch (readRegularFile(path, maxScoreFileBytes, &in.bytes)) {
    case FileProblem::None: break;
    case FileProblem::NotFound: in.error = AppError(err::FileNotFound); break;
    case FileProblem::NoFolder: in.error = AppError(err::PathNotFound); break;
    case FileProblem::Folder: in.error = AppError(err::PathFileAccess); break;
    case FileProblem::NotRegular: in.refusal = ScoreFileInput::NotRegular; break;
    case FileProblem::TooLarge: in.refusal = ScoreFileInput::TooLarge; break;
    case FileProblem::NoPermission: in.error = AppError(err::PermissionDenied); break;
    case FileProblem::ReadFailed: in.error = AppError(err::DeviceIo); break;
    }
    return in;
}

ScoreFileWriter& scoreFileWriter()
{
    // Callers get a reference to the one stored function, so a writer assigned to it stays in
    // force until another is assigned.
    static ScoreFileWriter writer = &writeScoreFile;
    return writer;
}

// Takes one value together with its delimiter, leaving m_pos at the start of the next. From "Jan"
// x,5 it first gives Jan, marked as quoted, and then a bare 5.
AppError SequentialReader::nextValue(QByteArray* value, bool* quoted)
{
    value->clear();
    *quoted = false;
    const qsizetype n = m_bytes.size();
    // Only a position already at the end is an error. If just blanks remain, the call succeeds
    // with an empty value.
    if (m_pos >= n)
        return AppError(err::InputPastEnd);
    // Leading blanks and tabs are skipped.
    while (m_pos < n && (m_bytes[m_pos] == ' ' || m_bytes[m_pos] == '\t'))
        ++m_pos;
    // Does not check the bounds itself: p must be below n.
    auto atDelimiter = [&](qsizetype p) { return m_bytes[p] == ',' || m_bytes[p] == '\r' || m_bytes[p] == '\n'; };
    auto consumeDelimiter = [&] {
        if (m_pos >= n)
            return;
        const char c = m_bytes[m_pos++];
        // CR LF counts as one delimiter; otherwise the LF would be read as an extra empty value
        // and shift all that follow.
        if (c == '\r' && m_pos < n && m_bytes[m_pos] == '\n')
            ++m_pos;
    };
    if (m_pos < n && m_bytes[m_pos] == '"') {
        *quoted = true;
        const qsizetype start = ++m_pos;
        // Commas and line breaks between quotes belong to the text. Without a closing quote, the
        // value runs to the end of the bytes.
        while (m_pos < n && m_bytes[m_pos] != '"')
            ++m_pos;
        *value = m_bytes.mid(start, m_pos - start);
        if (m_pos < n)
            ++m_pos; // the closing quote
        // What stands between the closing quote and the delimiter is dropped.
        while (m_pos < n && !atDelimiter(m_pos))
            ++m_pos;
        consumeDelimiter();
        return AppError();
    }
    const qsizetype start = m_pos;
    while (m_pos < n && !atDelimiter(m_pos))
        ++m_pos;
    *value = m_bytes.mid(start, m_pos - start);
    consumeDelimiter();
    return AppError();
}

AppError SequentialReader::readText(QString* value)
{
    QByteArray raw;
    bool quoted = false;
    const AppError e = nextValue(&raw, &quoted);
    if (e.isError())
        return e;
    // Blanks between quotes are part of the text; around a bare value they are not, and nextValue
    // has already skipped the leading ones.
    if (!quoted) {
        while (raw.endsWith(' ') || raw.endsWith('\t'))
            raw.chop(1);
    }
    *value = fromCp1252(raw);
    return AppError();
}

std::optional<double> parseNumber(const QByteArray& raw)
{
    const QByteArray t = raw.trimmed();
    // [+-] digits [. digits] [e [+-] digits], at least one digit before the exponent.
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    // Counts digits on both sides of the point, so ".5" passes the test below and a lone "." does
    // not.
    qsizetype digits = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && t[i] >= '0' && t[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (t[j] == '+' || t[j] == '-'))
            ++j;
        qsizetype expDigits = 0;
        while (j < n && t[j] >= '0' && t[j] <= '9') {
            ++j;
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
        i = j;
    }
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok); // C locale: "." is the decimal sign
    if (!ok && !std::isinf(v))
        return std::nullopt;
    return v; // may be infinite for huge exponents: the field overflows
}

// Whether the value was quoted makes no difference here: "3" between quotes is also the number 3.
// On an error *number is left as it was.
AppError SequentialReader::readNumber(std::optional<double>* number)
{
    QByteArray raw;
    bool quoted = false;
    const AppError e = nextValue(&raw, &quoted);
    if (!e.isError())
        *number = parseNumber(raw);
    return e;
}

AppError SequentialReader::readSingle(float* value)
{
    std::optional<double> v;
    if (const AppError e = readNumber(&v); e.isError())
        return e;
    // Text that is no number still counts as a value read, so the values after it keep their
    // places.
    if (!v) {
        *value = 0.0f;
        return AppError();
    }
    // Tested before the conversion, as a double beyond the range of float cannot be converted to
    // one. On overflow *value keeps its old content.
    if (!std::isfinite(*v) || std::fabs(*v) > double(std::numeric_limits<float>::max()))
        return AppError(err::Overflow);
    *value = float(*v);
    return AppError();
}

AppError SequentialReader::readInteger(Integer* value)
{
    std::optional<double> v;
    if (const AppError e = readNumber(&v); e.isError())
        return e;
    if (!v) {
        *value = 0;
        return AppError();
    }
    // Infinity skips the rounding and then fails the range test. The range is tested after
    // rounding, since the rounded value is what must fit in 16 bits.
    const double r = std::isfinite(*v) ? roundHalfEven(*v) : *v;
    if (!(r >= -32768.0 && r <= 32767.0))
        return AppError(err::Overflow);
    *value = Integer(r);
    return AppError();
}

// Stops at the first error, with the values before it already in *r. A file that ends after 8
// values gives InputPastEnd and a count of 8: the six texts and A1 answers 1 and 2. Bytes after
// the last value are not looked at.
AppError readScoreFile(const QByteArray& bytes, ScoreFileRecord* r, int* valuesRead)
{
    SequentialReader in(bytes);
    int count = 0;
    // Every return passes through here, so the count is also reported on failure; valuesRead may
    // be null.
    auto done = [&](const AppError& e) {
        if (valuesRead)
            *valuesRead = count;
        return e;
    };
    QString* texts[] = {&r->versieregel, &r->naam, &r->geslacht, &r->leeftijd, &r->ingevuld_door, &r->invuldatum};
    for (QString* t : texts) {
        if (const AppError e = in.readText(t); e.isError())
            return done(e);
        ++count;
    }
    // The count goes up only after a successful read, so it never includes the value that failed.
    auto singles = [&](std::array<float, 17>& values) {
        for (int i = 1; i <= 16; ++i) {
            if (const AppError e = in.readSingle(&values[i]); e.isError())
                return e;
            ++count;
        }
        return AppError();
    };
    auto integers = [&](std::array<Integer, 9>& values) {
        for (int q = 1; q <= 8; ++q) {
            if (const AppError e = in.readInteger(&values[q]); e.isError())
                return e;
            ++count;
        }
        return AppError();
    };
    if (const AppError e = singles(r->antwoorden_A1); e.isError())
        return done(e);
    if (const AppError e = integers(r->antwoorden_A2); e.isError())
        return done(e);
    if (const AppError e = singles(r->antwoorden_B1); e.isError())
        return done(e);
    if (const AppError e = integers(r->antwoorden_B2); e.isError())
        return done(e);
    return done(AppError());
}

} // namespace rlv
