/*
 * Drives the Printkeuze and Status screens inside a real MDIForm1 and checks what they mark,
 * print, ask and leave in the shared state. A test fills the global state(), opens a screen
 * through the frame, then clicks or types on it like a user. Dialogs, messages, help calls and
 * popups land in the ScriptedUi, which also hands out queued answers, while printed pages become
 * PDF files in a temporary folder that the tests count. State, settings and frame are rebuilt
 * before a test and torn down after it, so no screen pointer outlives its test.
 */
#include "platform/buttons.h"
#include "platform/helpfile.h"
#include "platform/programfolder.h"
#include "platform/scriptedui.h"
#include "printing/pages.h"
#include "printing/print_service.h"
#include "printing/printkeuze.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"
#include "shell/status.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QtTest>
#include <memory>

using namespace rlv;
using namespace rlv::platform;
using namespace rlv::printing;

namespace {

// Fills the shared state with one child before a screen is opened. Later checks lean on these
// exact values, such as the name in the Status title, scores_A[3] being 6 and antwoorden_A1[3]
// being 4, so a change here must be carried through to them.
void enterChild()
{
    AppState& st = state();
    st.client.voornaam = QStringLiteral("Anna");
    st.client.achternaam = QStringLiteral("Jansen");
    st.client.naam = QStringLiteral("Anna Jansen");
    st.client.geslacht = QStringLiteral("v");
    st.client.leeftijd = QStringLiteral("4");
    st.client.ingevuld_door = QStringLiteral("Juf Petra");
    st.client.invuldatum = QStringLiteral("05 mrt 2004");
    // Slots 1 to 8 are filled and slot 0 is left alone. A rises while B falls and the two add up
    // to 16: s = 3 gives 6 and 10, s = 8 gives 16 and 0.
    for (int s = 1; s <= 8; ++s) {
        st.scores.scores_A[size_t(s)] = Integer(2 * s);
        st.scores.scores_B[size_t(s)] = Integer(16 - 2 * s);
    }
    st.answers.antwoorden_A1[3] = 4;
    st.statusvlaggen[flag::scores_in_geheugen] = 1;
}

// Searches the screen's menus in turn and returns the first action with this object name, or null
// when there is none. Callers trigger the result straight away, so the name has to exist on that
// screen.
QAction* item(ChildScreen* screen, const QString& name)
{
    for (QMenu* menu : screen->menus())
        if (auto* a = menu->findChild<QAction*>(name))
            return a;
    return nullptr;
}

// A pixel is grey when red, green and blue are equal, without any tolerance: (200, 200, 200) is
// grey, (200, 200, 201) is colour. Stops at the first coloured pixel. A null image has no pixels
// and gives false, so check for null before reading false as "grey".
bool hasColour(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() != c.green() || c.green() != c.blue())
                return true;
        }
    return false;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, and init and cleanup run around a test once for each row of its table.
class TestPrintScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void printChoiceOpensWithTheFirstPicture();
    void markFollowsArrowsAndClicks_data();
    void markFollowsArrowsAndClicks();
    void previewsAreThePages();
    void printChoicePrints_data();
    void printChoicePrints();
    void printChoiceCancelAndFailure();
    void printChoiceBackCloseHelp();

    void statusShowsTheFlags();
    void statusBoxesCannotBeChanged();
    void statusWithoutAName();
    void statusEnterChoosesNo();
    void statusYesClearsTheScores();
    void statusPrintsTheCoverSheet();
    void statusKeepsEverythingWhenThePrintFails();
    void statusMenusAndHelp();

private:
    // Opens the wheels screen by its toolbar button and then shows Printkeuze on top of it through
    // the host, so both are loaded afterwards. Fetch the screen again through this method once it
    // has been closed; the old pointer is dead by then.
    Printkeuze* openPrintChoice()
    {
        frame->tonen_vragenlijstmenu();
        frame->toolbar1().click(QStringLiteral("wielen_scherm"));
        frame->host().show(QStringLiteral("Printkeuze"));
        return frame->host().find<Printkeuze>(QStringLiteral("Printkeuze"));
    }
    // Reaches Status the way a user does, by the "einde" button in the questionnaire mode, so the
    // toolbar's pressed and disabled look is part of what the tests see.
    Status* openStatus()
    {
        frame->tonen_vragenlijstmenu();
        frame->toolbar1().click(QStringLiteral("einde"));
        return frame->host().find<Status>(QStringLiteral("status"));
    }
    // Delivers the pending deferred deletes. These normally wait for the event loop, which the
    // tests do not run between steps, so a closed screen would otherwise linger as an object.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Each successful print adds one file to the temporary folder, so the length of this list is
    // the number of pages printed in the current test.
    QStringList pdfs() const { return QDir(folder->path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

    // The seam is made before the frame and released after it, so it is in place for the frame's
    // whole life.
    std::unique_ptr<ScriptedUi> seam;
    std::unique_ptr<MDIForm1> frame;
    std::unique_ptr<QTemporaryDir> folder;
};

void TestPrintScreens::initTestCase()
{
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
}

void TestPrintScreens::init()
{
    // state() is one object shared by the whole program; without this reset the flags and names of
    // the previous test would still be there.
    state() = AppState{};
    // Also a global. Printing from Printkeuze changes it to another help file, as
    // printChoicePrints checks, so it has to be set back for the tests that follow.
    applicationHelpFile() = QStringLiteral("rlv-help-bm.hlp");
    seam = std::make_unique<ScriptedUi>();
    folder = std::make_unique<QTemporaryDir>();
    // Sends prints to a fresh folder, which is what lets a test expect exactly one or two files.
    setPdfFolder(folder->path());
    frame = std::make_unique<MDIForm1>();
    frame->resize(1100, 800);
    frame->show();
    frame->activateOnce();
}

// Takes down in a fixed order: first the frame, then the deletes it left waiting, and after that
// the folder and the seam those objects may have been using.
void TestPrintScreens::cleanup()
{
    frame.reset();
    settle();
    // The setting goes first, so that it does not keep naming a folder that is about to be
    // removed.
    setPdfFolder(QString());
    folder.reset();
    seam.reset();
}

void TestPrintScreens::printChoiceOpensWithTheFirstPicture()
{
    enterChild();
    Printkeuze* screen = openPrintChoice();
    // QVERIFY leaves the test function on failure, which keeps the lines below from using a null
    // screen.
    QVERIFY(screen);
    QVERIFY(frame->host().isLoaded(QStringLiteral("wielen_scherm")));
    QCOMPARE(screen->marked(), 1);
    QCOMPARE(screen->picture(1)->backColor(), QColor(255, 0, 0));
    // The three pictures without the mark have no border and the plain grey background; the marked
    // one differs from them in both.
    for (int i = 2; i <= 4; ++i) {
        QCOMPARE(screen->picture(i)->borderStyle(), 0);
        QCOMPARE(screen->picture(i)->backColor(), QColor(192, 192, 192));
    }
    QCOMPARE(screen->findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(), QStringLiteral("Maak uw printkeuze"));
    // Tab moves on in the tab order, marking as it goes.
    QCOMPARE(screen->picture(1)->nextInFocusChain(), screen->picture(2));
    QCOMPARE(screen->toolbar().key(4), QStringLiteral("keuze_printen_printen"));
    QCOMPARE(screen->toolbar().tooltip(3), QStringLiteral(" terug naar wielen op scherm "));
}

// Rows give the picture clicked first, the key pressed on it and the picture marked afterwards.
// Right and left wrap round at the ends, so 4 goes to 1 and 1 goes to 4, while another key leaves
// the mark where it is.
void TestPrintScreens::markFollowsArrowsAndClicks_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("right 1 to 2") << 1 << int(Qt::Key_Right) << 2;
    QTest::newRow("right 3 to 4") << 3 << int(Qt::Key_Right) << 4;
    QTest::newRow("right 4 to 1") << 4 << int(Qt::Key_Right) << 1;
    QTest::newRow("left 1 to 4") << 1 << int(Qt::Key_Left) << 4;
    QTest::newRow("left 3 to 2") << 3 << int(Qt::Key_Left) << 2;
    QTest::newRow("other key") << 2 << int(Qt::Key_Up) << 2;
}

void TestPrintScreens::markFollowsArrowsAndClicks()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    enterChild();
    Printkeuze* screen = openPrintChoice();
    // The click both sets the starting place and tests that a click marks; it is compared before
    // the key is sent, so a failure shows which of the two went wrong.
    QTest::mouseClick(screen->picture(from), Qt::LeftButton);
    QCOMPARE(screen->marked(), from);
    QTest::keyClick(screen->picture(from), Qt::Key(key));
    QCOMPARE(screen->marked(), to);
    // The border style is added up over the four pictures. The marked one counts 1 and the others
    // 0, so a sum of 2 would mean that the old mark was left behind.
    int markedCount = 0;
    for (int i = 1; i <= 4; ++i)
        markedCount += screen->picture(i)->borderStyle();
    QCOMPARE(markedCount, 1);
}

// Checks the four previews for size, shape and colour, and then compares the second with a preview
// drawn directly from wielBPage(). That one is asked for 12 pixels smaller than the picture in
// both directions, so a 200 by 260 picture would take a 188 by 248 preview.
void TestPrintScreens::previewsAreThePages()
{
    enterChild();
    Printkeuze* screen = openPrintChoice();
    for (int i = 1; i <= 4; ++i) {
        const QImage& p = screen->picture(i)->preview();
        // Needed before the colour checks below, since a null image would pass as grey.
        QVERIFY(!p.isNull());
        QVERIFY(p.width() <= screen->picture(i)->width() && p.height() <= screen->picture(i)->height());
    }
    // Portrait above, landscape below; grey on the left, colour on the right.
    QVERIFY(screen->picture(1)->preview().height() > screen->picture(1)->preview().width());
    QVERIFY(screen->picture(3)->preview().width() > screen->picture(3)->preview().height());
    QVERIFY(!hasColour(screen->picture(1)->preview()));
    QVERIFY(hasColour(screen->picture(2)->preview()));
    QVERIFY(!hasColour(screen->picture(3)->preview()));
    QVERIFY(hasColour(screen->picture(4)->preview()));
    // Drawn by the page itself: the same as a preview made from the page.
    QCOMPARE(screen->picture(2)->preview(),
             pagePreview(wielBPage(), screen->picture(2)->size() - QSize(12, 12), ColorMode::Color));
}

// Pictures 1 and 2 print the B-wiel upright, 3 and 4 the two wheels in landscape; the odd ones are
// black and white, the even ones colour. Picture 0 stands for no click at all, which leaves the
// mark on 1 as the screen opened.
void TestPrintScreens::printChoicePrints_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("landscape"); // what the page prints in, shown in the set-up dialog
    QTest::addColumn<bool>("a4");
    QTest::newRow("preset: black and white B-wiel") << 0 << int(ColorMode::Monochrome) << "Relavisor B-wiel" << false
                                                    << false;
    QTest::newRow("colour B-wiel") << 2 << int(ColorMode::Color) << "Relavisor B-wiel" << false << false;
    QTest::newRow("black and white two wheels") << 3 << int(ColorMode::Monochrome) << "Relavisor wielen" << true
                                                << true;
    QTest::newRow("colour two wheels") << 4 << int(ColorMode::Color) << "Relavisor wielen" << true << true;
}

void TestPrintScreens::printChoicePrints()
{
    QFETCH(int, picture);
    QFETCH(int, mode);
    QFETCH(QString, page);
    QFETCH(bool, landscape);
    QFETCH(bool, a4);
    enterChild();
    Printkeuze* screen = openPrintChoice();
    if (picture != 0)
        QTest::mouseClick(screen->picture(picture), Qt::LeftButton);
    // The printer in the other orientation than the page's.
    setOrientation(landscape ? Orientation::Portrait : Orientation::Landscape);
    // The printer was just set to the opposite orientation, so the orientation compared below can
    // only come from the page. No answer is queued in the seam, and the set-up dialog then counts
    // as accepted.
    screen->toolbar().click(QStringLiteral("keuze_printen_printen"));

    QCOMPARE(seam->printSetups.size(), 1);
    const QPageLayout::Orientation shown = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    QCOMPARE(seam->printSetups[0].orientation, std::optional(shown));
    QCOMPARE(seam->printSetups[0].a4, a4);
    QCOMPARE(seam->printerLayouts[0].orientation(), shown);
    QCOMPARE(seam->printSetups[0].flags, 526400L);
    QCOMPARE(seam->printSetups[0].helpFile, QStringLiteral("rlv-help.hlp"));
    QCOMPARE(seam->printSetups[0].helpContext, 500);
    // After the print the application's help file is the one the dialog was given, no longer the
    // one set in init.
    QCOMPARE(applicationHelpFile(), QStringLiteral("rlv-help.hlp"));
    QCOMPARE(int(colorMode()), mode);
    QCOMPARE(pdfs().size(), 1);
    // Only the start of the file name is fixed; what follows the page title is left open.
    QVERIFY(pdfs()[0].startsWith(page));
    // Printing wheels sets the flag for wheels and must leave the one for scores alone.
    QCOMPARE(state().statusvlaggen[flag::wielen_uitgeprint], Integer(1));
    QCOMPARE(state().statusvlaggen[flag::scores_uitgeprint], Integer(0));
    // The screen stays, with the same mark; printing again prints again.
    QCOMPARE(frame->host().active(), screen);
    QCOMPARE(screen->marked(), picture == 0 ? 1 : picture);
    item(screen, QStringLiteral("print_menu_printen"))->trigger();
    QCOMPARE(seam->printSetups.size(), 2);
    QCOMPARE(pdfs().size(), 2);
}

void TestPrintScreens::printChoiceCancelAndFailure()
{
    enterChild();
    Printkeuze* screen = openPrintChoice();
    QTest::mouseClick(screen->picture(4), Qt::LeftButton);
    // Queues one refusal. The next set-up dialog uses it up, so the second print further down is
    // accepted again.
    seam->printSetupAnswers.push_back(false);
    screen->toolbar().click(QStringLiteral("keuze_printen_printen"));
    QVERIFY(pdfs().isEmpty());
    QVERIFY(seam->messages.isEmpty());
    QCOMPARE(screen->marked(), 4);
    QCOMPARE(state().statusvlaggen[flag::wielen_uitgeprint], Integer(0));

    // A printer that fails: one message, no flag, the screen as it was.
    setPdfFolder(QStringLiteral("/proc/geen-map-hier"));
    // Linux lets no ordinary file be made under /proc, so this print gets past the dialog and
    // fails on writing the PDF. The message list was still empty after the cancel, so the one
    // message belongs to this failure.
    screen->toolbar().click(QStringLiteral("keuze_printen_printen"));
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].title, QStringLiteral("ATTENTIE"));
    QCOMPARE(state().statusvlaggen[flag::wielen_uitgeprint], Integer(0));
    QCOMPARE(frame->host().active(), screen);
    QCOMPARE(screen->marked(), 4);
}

void TestPrintScreens::printChoiceBackCloseHelp()
{
    enterChild();
    Printkeuze* screen = openPrintChoice();
    // Printing comes first on purpose: it changes the application's help file, and the help button
    // must still open the screen's own file afterwards.
    screen->toolbar().click(QStringLiteral("keuze_printen_printen"));
    // Help still opens its own file after a print.
    screen->toolbar().click(QStringLiteral("keuze_printen_help"));
    QCOMPARE(seam->helps.last().file, QStringLiteral("rlv-help-bm.hlp"));
    QCOMPARE(seam->helps.last().context, 520);
    item(screen, QStringLiteral("print_menu_help2"))->trigger();
    QCOMPARE(seam->helps.size(), 2);
    // Right button over the background: the print menu.
    QTest::mouseRelease(screen, Qt::RightButton, {}, QPoint(3, 3));
    QCOMPARE(seam->popups.size(), 1);
    QCOMPARE(seam->popups[0]->objectName(), QStringLiteral("print_menu"));

    // Back: the wheels screen in front again.
    screen->toolbar().click(QStringLiteral("keuze_printen_terug"));
    // The screen object is gone after this, so the variable may not be used again until
    // openPrintChoice() fills it anew.
    settle();
    QVERIFY(!frame->host().isLoaded(QStringLiteral("Printkeuze")));
    QCOMPARE(frame->host().active()->objectName(), QStringLiteral("wielen_scherm"));
    // Going back leaves the wheels screen open, and the main toolbar stays disabled for as long as
    // that is so.
    QVERIFY(!frame->toolbar1().isEnabled());

    // Close: both screens go and the questionnaire menu is back.
    screen = openPrintChoice();
    item(screen, QStringLiteral("printen_sluiten"))->trigger();
    settle();
    QVERIFY(!frame->host().isLoaded(QStringLiteral("Printkeuze")));
    QVERIFY(!frame->host().isLoaded(QStringLiteral("wielen_scherm")));
    QVERIFY(frame->toolbar1().isEnabled());
}

// ---------------------------------------------------------------------------

void TestPrintScreens::statusShowsTheFlags()
{
    enterChild();
    // Together with the scores_in_geheugen that enterChild() sets, three flags are on, which
    // accounts for the three checked boxes and the unchecked box 4 below.
    state().statusvlaggen[flag::scores_bewaard] = 1;
    state().statusvlaggen[flag::wielen_uitgeprint] = 1;
    Status* screen = openStatus();
    QVERIFY(screen);
    QCOMPARE(frame->host().active(), screen);
    QVERIFY(screen->check(0)->isChecked());
    QVERIFY(screen->check(1)->isChecked());
    QVERIFY(screen->check(2)->isChecked());
    QVERIFY(!screen->check(4)->isChecked());
    QVERIFY(screen->check(3)->isHidden());
    QCOMPARE(screen->check(2)->text(), QStringLiteral(" Relaschijven uitgeprint ?"));
    QCOMPARE(screen->findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(), QStringLiteral("Status Anna Jansen"));
    // Captions are compared exactly, including the order of the line characters, \n before \r.
    QCOMPARE(screen->command(1)->caption(), QStringLiteral("JA\n\rTerug naar het hoofdmenu"));
    QCOMPARE(screen->command(2)->caption(), QStringLiteral("NEE\n\rNiet terug naar het hoofdmenu"));
    QCOMPARE(screen->helpContextId(), 101);
    // Toolbar1: help hidden, "einde" pressed, disabled.
    QVERIFY(!frame->toolbar1().visible(18));
    QVERIFY(frame->toolbar1().pressed(1));
    QVERIFY(!frame->toolbar1().isEnabled());
}

void TestPrintScreens::statusBoxesCannotBeChanged()
{
    enterChild();
    state().statusvlaggen[flag::scores_bewaard] = 1;
    Status* screen = openStatus();
    // Box 3 is hidden and therefore skipped. Some of these boxes start checked and others not, so
    // comparing with the earlier value shows that a click changes neither kind.
    for (int i : {0, 1, 2, 4}) {
        const bool before = screen->check(i)->isChecked();
        QTest::mouseClick(screen->check(i), Qt::LeftButton);
        QCOMPARE(screen->check(i)->isChecked(), before);
    }
    QCOMPARE(state().statusvlaggen[flag::scores_bewaard], Integer(1));
    QCOMPARE(state().statusvlaggen[flag::wielen_uitgeprint], Integer(0));
}

void TestPrintScreens::statusWithoutAName()
{
    // enterChild() is left out so that the name stays empty, and the flag it would have set is set
    // by hand.
    state().statusvlaggen[flag::scores_in_geheugen] = 1;
    Status* screen = openStatus();
    QCOMPARE(screen->findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(), QStringLiteral("Status "));
}

void TestPrintScreens::statusEnterChoosesNo()
{
    enterChild();
    state().statusvlaggen[flag::scores_bewaard] = 1;
    Status* screen = openStatus();
    QCOMPARE(screen->focusWidget(), screen->command(2));
    // The key goes to whatever has the focus and not to a named button, so this also proves that
    // "NEE" is what Enter gives on a screen just opened.
    QTest::keyClick(screen->focusWidget(), Qt::Key_Return);
    settle();
    QVERIFY(!frame->host().isLoaded(QStringLiteral("status")));
    // Everything as it was, in the questionnaire mode.
    QCOMPARE(state().client.naam, QStringLiteral("Anna Jansen"));
    QCOMPARE(state().scores.scores_A[3], Integer(6));
    // The A1 answers are floats and the scores Integers; QCOMPARE wants the same type on both
    // sides, hence 4.0f here and Integer(6) above.
    QCOMPARE(state().answers.antwoorden_A1[3], 4.0f);
    QCOMPARE(state().statusvlaggen[flag::scores_in_geheugen], Integer(1));
    QCOMPARE(state().statusvlaggen[flag::scores_bewaard], Integer(1));
    QVERIFY(frame->toolbar1().isEnabled());
    QVERIFY(!frame->toolbar1().pressed(1));
    QVERIFY(frame->toolbar1().visible(18));
    QCOMPARE(frame->host().active()->objectName(), QStringLiteral("openingsscherm"));
    QVERIFY(frame->findChild<ToolbarWidget*>(QStringLiteral("Toolbar1"))->isVisibleTo(frame.get()));
}

void TestPrintScreens::statusYesClearsTheScores()
{
    enterChild();
    Status* screen = openStatus();
    QTest::mouseClick(screen->command(1), Qt::LeftButton);
    settle();
    QVERIFY(!frame->host().isLoaded(QStringLiteral("status")));
    QVERIFY(state().client.naam.isEmpty());
    QVERIFY(state().client.voornaam.isEmpty());
    // The clearing is partial: the full name and first name go, but the surname and the date stay.
    QCOMPARE(state().client.achternaam, QStringLiteral("Jansen"));
    QCOMPARE(state().client.invuldatum, QStringLiteral("05 mrt 2004"));
    QCOMPARE(state().scores.scores_A[3], Integer(0));
    QCOMPARE(state().statusvlaggen[flag::scores_in_geheugen], Integer(0));
    QVERIFY(frame->toolbar1().isEnabled());
    QVERIFY(!frame->toolbar1().pressed(1));
    // isVisibleTo asks whether the toolbar would show along with the frame, so the result does not
    // hang on the desktop. This is the main menu's toolbar, where "NEE" brings back the
    // questionnaire one.
    QVERIFY(frame->findChild<ToolbarWidget*>(QStringLiteral("Toolbar_hoofdmenu"))->isVisibleTo(frame.get()));
}

void TestPrintScreens::statusPrintsTheCoverSheet()
{
    enterChild();
    Status* screen = openStatus();
    // The button: the set-up dialog first; Cancel there still prints.
    seam->printSetupAnswers.push_back(false);
    QTest::mouseClick(screen->command(3), Qt::LeftButton);
    QCOMPARE(seam->printSetups.size(), 1);
    QCOMPARE(seam->printSetups[0].flags, 526400L);
    QCOMPARE(seam->printSetups[0].helpFile, QStringLiteral("rlv-help-bm.hlp"));
    QCOMPARE(seam->printSetups[0].helpContext, 400);
    QCOMPARE(seam->printSetups[0].orientation, std::optional(QPageLayout::Portrait));
    QVERIFY(seam->printSetups[0].a4);
    QCOMPARE(pdfs().size(), 1);
    QVERIFY(pdfs()[0].startsWith(QLatin1String("Relavisor schutblad")));
    // The menu: at once, without a dialog.
    item(screen, QStringLiteral("menu_status_printen"))->trigger();
    // Still one dialog but, in the next line, two files: the menu printed without asking.
    QCOMPARE(seam->printSetups.size(), 1);
    QCOMPARE(pdfs().size(), 2);
    // No flag, and the screen stays.
    for (int f = 1; f <= 10; ++f)
        QCOMPARE(state().statusvlaggen[size_t(f)], Integer(0));
    QCOMPARE(frame->host().active(), screen);
}

void TestPrintScreens::statusKeepsEverythingWhenThePrintFails()
{
    enterChild();
    Status* screen = openStatus();
    setPdfFolder(QStringLiteral("/proc/geen-map-hier"));
    QTest::mouseClick(screen->command(3), Qt::LeftButton);
    QCOMPARE(seam->messages.size(), 1);
    QVERIFY(seam->messages[0].text.startsWith(QLatin1String("De pagina kon niet worden afgedrukt")));
    // If the failed print had closed the screen, the waiting delete would run here and the checks
    // below would notice.
    settle();
    QVERIFY(frame->host().isLoaded(QStringLiteral("status")));
    QCOMPARE(frame->host().active(), screen);
    QCOMPARE(state().client.naam, QStringLiteral("Anna Jansen"));
    QCOMPARE(state().statusvlaggen[flag::scores_in_geheugen], Integer(1));
    // The user can still choose.
    item(screen, QStringLiteral("menu_status_annuleren"))->trigger();
    settle();
    QVERIFY(!frame->host().isLoaded(QStringLiteral("status")));
    QCOMPARE(state().client.naam, QStringLiteral("Anna Jansen"));
}

void TestPrintScreens::statusMenusAndHelp()
{
    enterChild();
    Status* screen = openStatus();
    QTest::mouseClick(screen->command(4), Qt::LeftButton);
    QCOMPARE(seam->helps.last().file, QStringLiteral("rlv-help-bm.hlp"));
    QCOMPARE(seam->helps.last().context, 400);
    // The topic names every flag the screen shows.
    const std::optional<HelpFile> help = HelpFile::load(QDir(programFolder()).filePath(QStringLiteral("rlv-help-bm.hlp")));
    // Tests the load before the topic; the lines below rely on both being there.
    QVERIFY(help && help->topic(400));
    // Counts the boxes really compared, so that a loop that finds none cannot pass.
    int flags = 0;
    for (QCheckBox* box : screen->findChildren<QCheckBox*>()) {
        if (!box->isVisibleTo(screen))
            continue;
        // Turns a caption such as " Relaschijven uitgeprint ?" into "Relaschijven uitgeprint",
        // which the help text must contain between double quotes.
        const QString name = box->text().remove(QLatin1Char('?')).trimmed();
        QVERIFY2(help->topic(400)->body.contains(QLatin1Char('"') + name + QLatin1Char('"')), qPrintable(name));
        ++flags;
    }
    QVERIFY(flags > 0);
    item(screen, QStringLiteral("menu_status_help2"))->trigger();
    // One call from the button and one from the menu entry.
    QCOMPARE(seam->helps.size(), 2);
    QTest::mouseRelease(screen, Qt::RightButton, {}, QPoint(3, 3));
    QCOMPARE(seam->popups.size(), 1);
    QCOMPARE(seam->popups[0]->objectName(), QStringLiteral("menu_status"));
    // "Sluiten" is yes.
    item(screen, QStringLiteral("menu_status_sluiten"))->trigger();
    settle();
    QVERIFY(!frame->host().isLoaded(QStringLiteral("status")));
    QVERIFY(state().client.naam.isEmpty());
}

// Supplies main() with a QApplication. The .moc file has to be included after it because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPrintScreens)
#include "tst_print_screens.moc"
