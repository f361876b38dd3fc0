// A score file a user brings, read, scored and composed into the report,
// and the composed document read back by the rich text reader: no input
// may crash, hang or make the report ask for a row the database lacks, and
// a row of any text (here the "filled in by" field) can neither end the
// document nor leave a group open.
#include "platform/rtfreader.h"
#include "platform/rtftokens.h"
#include "report/composition.h"
#include "report/rules.h"
#include "scores/scorefile.h"
#include "scores/scoring.h"

#include "offscreen_app.h"

#include <QTextDocument>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    rlv::ScoreFileRecord record;
    int read = 0;
    rlv::readScoreFile(bytes, &record, &read); // what was read before a fault still counts

    rlv::ClientData client;
    client.naam = record.naam;
    client.geslacht = record.geslacht;
    client.leeftijd = record.leeftijd;
    client.ingevuld_door = record.ingevuld_door;
    client.invuldatum = record.invuldatum;
    rlv::AnswerSet answers;
    rlv::ScoreSet scores;
    for (int i = 1; i <= 16; ++i) {
        answers.antwoorden_A1[size_t(i)] = record.antwoorden_A1[size_t(i)];
        answers.antwoorden_B1[size_t(i)] = record.antwoorden_B1[size_t(i)];
    }
    for (int i = 1; i <= 8; ++i) {
        answers.antwoorden_A2[size_t(i)] = record.antwoorden_A2[size_t(i)];
        answers.antwoorden_B2[size_t(i)] = record.antwoorden_B2[size_t(i)];
    }
    if (const auto a = rlv::computeScores(answers.antwoorden_A1)) {
        scores.scores_A = *a;
        if (rlv::inconsistent(*a))
            scores.inconsistentie = 1;
    }
    if (const auto b = rlv::computeScores(answers.antwoorden_B1)) {
        scores.scores_B = *b;
        if (rlv::inconsistent(*b))
            scores.inconsistentie = scores.inconsistentie == 1 ? 3 : 2;
    }

    const rlv::report::SectionRows body = rlv::report::maken_verslag(scores, answers);
    static const QList<int> readable = rlv::report::readableRows();
    QString rtf = rlv::report::documentHead(client);
    QStringList headings;
    for (int row : body.rows) {
        if (!std::binary_search(readable.begin(), readable.end(), row))
            std::abort(); // a row the database does not hold
        // The first row as a user may have typed it in a database tool.
        rlv::report::toevoegen_regel(row == body.rows.first() ? client.ingevuld_door
                                                              : QStringLiteral("{\\cf1 Kop %1} en {\\b tekst}").arg(row),
                                     &rtf, &headings);
    }
    rtf += rlv::report::documentEndAfterBody();
    for (QChar c : rtf)
        if (c.unicode() >= 0x80)
            std::abort(); // the document is 7-bit
    {
        // No row ends the document or leaves a group open: the document's
        // own group closes with its very last brace.
        const QByteArray bytes = rtf.toLatin1();
        rlv::platform::RtfTokenizer tokens(bytes);
        int depth = 0;
        bool closed = false;
        for (rlv::platform::RtfToken t = tokens.next(); t.kind != rlv::platform::RtfToken::End; t = tokens.next()) {
            if (closed)
                std::abort();
            if (t.kind == rlv::platform::RtfToken::GroupOpen)
                ++depth;
            else if (t.kind == rlv::platform::RtfToken::GroupClose)
                closed = --depth == 0;
            else if (t.kind == rlv::platform::RtfToken::Word && t.word == "bin" && t.hasParameter)
                tokens.skipBytes(t.parameter);
        }
        if (!closed)
            std::abort();
    }

    QTextDocument doc;
    if (!rlv::platform::readRtf(rtf.toLatin1(), &doc))
        std::abort();
    // The client's name shows as it was read, whatever characters it holds
    // (line ends and other control characters as blanks).
    QString shown;
    for (QChar c : client.naam) {
        const char16_t u = c.unicode();
        shown += u < 0x20 || u == 0x7F || u == 0xA0 ? QChar(u' ') : u == 0x2028 || u == 0x2029 ? QChar(u'\n') : c;
    }
    if (!client.naam.contains(QChar(0xFFFC)) && !doc.toPlainText().contains(QStringLiteral("Naam \t\t: ") + shown))
        std::abort();
    return 0;
}
