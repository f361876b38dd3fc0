#include "scores/scorefile_screens.h"

#include "platform/boxtext.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "platform/userfolders.h"
#include "scores/current_scores.h"
#include "scores/scorefile.h"
#include "scores/scoring.h"
#include "shell/error_routines.h"
#include "shell/mainwindow.h"


namespace rlv {

using namespace platform;

namespace {

const QString CR = QStringLiteral("\r");
const QString LF = QStringLiteral("\n");

// The exclamation box of a file that is refused before it is read.
void refuseFile(const QString& path, const QString& why)
{
    MsgBox(QStringLiteral("» ") + path + QStringLiteral("«") + LF + CR + LF + why + LF, vbOKOnly + vbExclamation,
           QStringLiteral("Laden RLB-scores"));
}

} // namespace


BewarenScores::BewarenScores() : ChildScreen(QStringLiteral("Bewaren_scores"))
{
    setBackColor(0x00808000);
}

// Way out of a cancelled or failed save: back to the program folder, then unload, then the
// questionnaire menu. It does not stop the caller, so each call in onActivate is followed by a
// return.
void BewarenScores::ending()
{
    enterProgramFolder();
    unloadMe();
    herstellen_vragenlijstmenu();
}

void BewarenScores::onActivate()
{
    if (m_done)
        return;
    m_done = true;
    AppState& s = state();
    if (s.statusvlaggen[flag::scores_in_geheugen] == 0) {
        MsgBox(QStringLiteral("Er zijn geen vragenlijsten ingevuld of geladen!    ") + CR, vbOKOnly + vbInformation);
        unloadMe();
        herstellen_vragenlijstmenu();
        return;
    }

    // A text that the file cannot hold would come back otherwise than it was saved.
    QByteArray bytes;
    QString problem;
    if (!encodeScoreFile(recordFromCurrentScores(), &bytes, &problem)) {
        MsgBox(QStringLiteral("De scores kunnen niet worden bewaard: ") + problem + QStringLiteral(".") + CR + LF
                   + QStringLiteral("Zo'n teken past niet in een score-bestand."),
               vbOKOnly + vbExclamation, QStringLiteral("Bewaren RLB-scores"));
        ending();
        return;
    }

    FileDialogRequest request;
    request.kind = FileDialogRequest::Save;
    request.title = QStringLiteral("RLB-scores opslaan als...");
    request.filter = QStringLiteral("rlb-bestanden (*.rlb)|*.rlb||");
    request.defaultExt = QStringLiteral("rlb");
    request.flags = 2098198;
    request.initialDir = userFilesFolder();
    request.helpFile = QStringLiteral("rlv-help-bm.hlp");
    request.helpContext = 510;
    const FileDialogResult chosen = ui().fileDialog(request);
    if (!chosen.accepted) { // Cancel: no message
        ending();
        return;
    }
    const QString path = chosen.fileName;

    for (;;) {
        const AppError e = scoreFileWriter()(path, bytes);
        if (!e.isError())
            break;
        if (e.number == err::PermissionDenied) {
            if (MsgBox(QStringLiteral("Diskette is schrijfbeveiligd.") + CR
                           + QStringLiteral("Verwijder de schrijfbeveiliging en kies OK."),
                       49, QStringLiteral("Bewaren RLB-scores"))
                == vbOK)
                continue;
            ending();
            return;
        }
        ShowErrorMessage(QStringLiteral("Bewaren RLB-scores"), true, e);
        ending();
        return;
    }
    enterProgramFolder();

    const QString text = QStringLiteral("   Bewaard: ") + path + CR + QStringLiteral(" ") + CR
                         + QStringLiteral("   Naam                  : ") + boxField(s.client.naam)
                         + QString(11, QLatin1Char(' ')) + CR + QStringLiteral(" ") + CR
                         + QStringLiteral("   Ingevuld door     : ") + boxField(s.client.ingevuld_door) + CR
                         + QStringLiteral("   Datum                 : ") + boxField(s.client.invuldatum);
    if (MsgBox(text, vbOKOnly + vbInformation) == vbOK) {
        unloadMe();
        herstellen_vragenlijstmenu();
        s.statusvlaggen[flag::scores_bewaard] = 1;
    }
}

LadenScores::LadenScores() : ChildScreen(QStringLiteral("laden_scores"))
{
    setBackColor(0x00808000);
}

// Way out of a cancelled or failed load. It does not take back values that were already stored in
// the current scores.
void LadenScores::ending()
{
    enterProgramFolder();
    unloadMe();
    herstellen_vragenlijstmenu();
}

void LadenScores::onActivate()
{
    if (m_done)
        return;
    m_done = true;
    AppState& s = state();
    if (s.statusvlaggen[flag::scores_in_geheugen] == 1) {
        const QString text = scoresInMemoryQuestion(s.client.naam, QStringLiteral("en kunt u nieuwe scores laden."),
                                                    QStringLiteral("Verder met laden nieuwe scores?"));
        if (MsgBox(text, 308, QStringLiteral("ATTENTIE")) != vbYes) {
            herstellen_vragenlijstmenu();
            unloadMe();
            return;
        }
        wissen_scores();
    }

    FileDialogRequest request;
    request.kind = FileDialogRequest::Open;
    request.title = QStringLiteral("Laden  .rlb-scores ");
    request.filter = QStringLiteral("RLB-bestanden (*.rlb)|*.rlb||");
    request.flags = 1044;
    request.initialDir = userFilesFolder();
    request.helpFile = QStringLiteral("rlv-help-bm.hlp");
    request.helpContext = 500;
    const FileDialogResult chosen = ui().fileDialog(request);
    if (!chosen.accepted) {
        ending();
        return;
    }
    const QString path = chosen.fileName;
    const QString extension = path.right(3);
    if (extension != QLatin1String("RLB") && extension != QLatin1String("rlb")) {
        MsgBox(QStringLiteral("   U kunt alleen .rlb-bestanden laden!   "), vbOKOnly + vbExclamation,
               QStringLiteral("Laden RLB-scores"));
        ending();
        return;
    }

    const ScoreFileInput input = readScoreFileInput(path);
    if (input.refusal != ScoreFileInput::None) {
        refuseFile(path, input.refusal == ScoreFileInput::TooLarge
                             ? QStringLiteral(" is te groot voor een score-bestand (meer dan 1 MB)!")
                             : QStringLiteral(" is geen gewoon bestand en kan niet worden geladen!"));
        ending();
        return;
    }
    AppError e = input.error;
    ScoreFileRecord record;
    int read = 0;
    if (!e.isError())
        e = readScoreFile(input.bytes, &record, &read);
    if (read >= 1 && record.versieregel != tagLine()) {
        MsgBox(QStringLiteral("» ") + path + QStringLiteral("«") + LF + CR + LF
                   + QStringLiteral(" is GEEN RLV versie 3/brumini bestand!") + LF,
               vbOKOnly + vbExclamation, QStringLiteral("ATTENTIE"));
        ending();
        return;
    }
    // The values read before an error stay in the current scores.
    storeIntoCurrentScores(record, 2, read);
    if (e.isError()) {
        ShowErrorMessage(QStringLiteral("laden RLB-scores"), true, e);
        ending();
        return;
    }
    enterProgramFolder();
    for (AppError (*score)() : {&berekenen_scores_A1, &berekenen_scores_B1}) {
        if (const AppError se = score(); se.isError()) {
            ShowErrorMessage(QStringLiteral("laden RLB-scores"), true, se);
            ending();
            return;
        }
    }
    s.statusvlaggen[flag::scores_in_geheugen] = 1;

    const QString text = QStringLiteral("   Geladen: ") + path + CR + QStringLiteral(" ") + CR
                         + QStringLiteral("   Naam                  : ") + boxField(s.client.naam) + QStringLiteral("  (")
                         + boxField(s.client.geslacht) + QStringLiteral(")") + CR
                         + QStringLiteral("   Leeftijd                : ") + boxField(s.client.leeftijd)
                         + QStringLiteral(" jaar") + CR + CR + QStringLiteral("   Ingevuld door      : ")
                         + boxField(s.client.ingevuld_door) + CR + QStringLiteral("   Datum                 : ")
                         + boxField(s.client.invuldatum);
    if (MsgBox(text, vbOKOnly + vbInformation, QStringLiteral("Laden RLB-scores")) == vbOK) {
        unloadMe();
        herstellen_vragenlijstmenu();
    }
}

// Makes both screens available by name. The names are the same as those the constructors pass to
// ChildScreen, including the difference in capitals, and each factory call makes a new screen.
void registerScoreFileScreens()
{
    ScreenHost::registerScreen(QStringLiteral("Bewaren_scores"), [] { return new BewarenScores; });
    ScreenHost::registerScreen(QStringLiteral("laden_scores"), [] { return new LadenScores; });
}

} // namespace rlv
