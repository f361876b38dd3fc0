/*
 * Fills the follow-up store from the chosen files. loadMeasurements takes them in list order:
 * readChosenFile fetches the bytes, and storeMeasurement parses and scores them into the slot
 * numbered by list position. The first error ends the loop. Only when all files are in are the
 * children's names compared, because the question lists every name from the store.
 */
#include "followup/followup_loader.h"

#include "platform/boxtext.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "scores/scorefile.h"
#include "scores/scoring.h"

#include <QFileInfo>

namespace rlv {

using namespace platform;

AppError storeMeasurement(const QByteArray& bytes, int m, FollowUpStore& v, AppState& current)
{
    // Tested before anything is cleared, since m indexes arrays whose slots in use are 1..8.
    if (m < 1 || m > 8)
        return AppError(err::BadFileNameOrNumber);
    clearMeasurement(v, m);
    ScoreFileRecord record;
    int read = 0;
    if (const AppError e = readScoreFile(bytes, &record, &read); e.isError())
        return e;
    // computeScores reads these shared arrays, so the file's answers must be in them first. A
    // refused score leaves them overwritten although the measurement stays empty.
    for (int i = 1; i <= 16; ++i) {
        current.answers.antwoorden_A1[i] = record.antwoorden_A1[i];
        current.answers.antwoorden_B1[i] = record.antwoorden_B1[i];
    }
    const std::optional<Scores> a = computeScores(current.answers.antwoorden_A1);
    const std::optional<Scores> b = computeScores(current.answers.antwoorden_B1);
    if (!a || !b)
        return AppError(err::Overflow);

    v.volg_versieregels[m] = record.versieregel;
    v.volg_namen[m] = record.naam;
    v.volg_geslachten[m] = record.geslacht;
    v.volg_leeftijden[m] = record.leeftijd;
    v.volg_ingevuld_door[m] = record.ingevuld_door;
    v.volg_invuldata[m] = record.invuldatum;
    for (int q = 1; q <= 8; ++q) {
        v.volg_antwoorden_A2[m][q] = record.antwoorden_A2[q];
        v.volg_antwoorden_B2[m][q] = record.antwoorden_B2[q];
    }
    for (int s = 1; s <= 8; ++s) {
        v.volgscores_A[m][s] = (*a)[s];
        v.volgscores_B[m][s] = (*b)[s];
    }
    return AppError();
}

AppError readChosenFile(const QString& path, QByteArray* bytes)
{
    ScoreFileInput in = readScoreFileInput(path);
    switch (in.refusal) {
    case ScoreFileInput::None: break;
    case ScoreFileInput::NotRegular:
        return AppError(err::PathFileAccess, QStringLiteral("Dit is geen gewoon bestand"));
    case ScoreFileInput::TooLarge:
        return AppError(err::PathFileAccess, QStringLiteral("Het bestand is te groot voor een score-bestand (meer dan 1 MB)"));
    }
    // The caller's bytes change only on success; a refusal has already returned above.
    if (!in.error.isError())
        *bytes = std::move(in.bytes);
    return in.error;
}

QString noFilesChosenText()
{
    return QStringLiteral(" Er zijn geen .rlb-bestanden gekozen! \r\n");
}

namespace {

// Whether two children's names are one child's: compared without leading
// and trailing blanks and without regard to case; an empty name is no
// other child's.
bool sameChild(const QString& a, const QString& b)
{
    // An empty name matches every name, so a match does not carry over: "Anna" and "Piet" both
    // match "" but not each other. The caller must therefore compare against a name that is not
    // empty.
    const QString x = a.trimmed();
    const QString y = b.trimmed();
    return x.isEmpty() || y.isEmpty() || x.compare(y, Qt::CaseInsensitive) == 0;
}

// The question before the measurements of the files are shown together
// when their children's names are not all one child's (every name compared
// with the first that is not empty); empty when they are.
QString otherChildQuestion(const QStringList& files, const FollowUpStore& store)
{
    const int n = int(qMin(files.size(), qsizetype(8)));
    QString first;
    bool others = false;
    for (int m = 1; m <= n; ++m) {
        const QString& naam = store.volg_namen[m];
        // Blank names are passed over until a real one turns up. With "", "Anna", "anna " and
        // "Piet", first becomes "Anna", the third name matches it and the fourth sets others.
        if (first.trimmed().isEmpty())
            first = naam;
        else if (!sameChild(first, naam))
            others = true;
    }
    if (!others)
        return QString();
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("De gekozen score-bestanden zijn niet allemaal van hetzelfde kind:") + crlf + crlf;
    for (int m = 1; m <= n; ++m) {
        const QString naam = store.volg_namen[m].trimmed();
        // The two texts go in with one arg call, which replaces %2 and %3 in a single pass. With
        // separate calls, a file name containing "%3" would take the child's name.
        text += QStringLiteral("%1. %2: %3").arg(m).arg(boxField(QFileInfo(files[m - 1]).fileName()),
                                                     naam.isEmpty() ? QStringLiteral("(geen naam)") : boxField(naam))
                + crlf;
    }
    return text + crlf + QStringLiteral("Toch samen tonen?");
}

} // namespace

LoadOutcome loadMeasurements(const QStringList& files)
{
    LoadOutcome out;
    if (files.isEmpty()) {
        MsgBox(noFilesChosenText(), vbOKOnly + vbExclamation, QStringLiteral("ATTENTIE"));
        enterProgramFolder();
        out.result = LoadResult::Empty;
        return out;
    }
    AppState& current = state();
    current.statusvlaggen[flag::volgscores_geladen] = 1;
    for (int i = 0; i < files.size(); ++i) {
        QByteArray bytes;
        // File i becomes measurement i + 1. A ninth file (i = 8) is not opened but fails with
        // BadFileNameOrNumber, and the eight before it stay loaded.
        AppError e = i < 8 ? readChosenFile(files[i], &bytes) : AppError(err::BadFileNameOrNumber);
        if (!e.isError())
            e = storeMeasurement(bytes, i + 1, followUpStore(), current);
        if (e.isError()) {
            out.result = LoadResult::Failed;
            out.error = e;
            return out;
        }
    }
    if (const QString question = otherChildQuestion(files, followUpStore()); !question.isEmpty()
        && MsgBox(question, vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("ATTENTIE")) != vbYes) {
        // Also takes back the loaded flag set before the loop, as it clears status flags 0..9.
        wissen_volgdata();
        out.result = LoadResult::Declined;
    }
    return out;
}

} // namespace rlv
