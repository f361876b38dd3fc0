#include "platform/programfolder.h"
#include "platform/scriptedui.h"
#include "platform/userfolders.h"
#include "questionnaires/typ_in.h"
#include "scores/current_scores.h"
#include "scores/scorefile.h"
#include "scores/scoring.h"
#include "shell/gegevens.h"
#include "shell/mainwindow.h"

#include "screen_menus.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace rlv;
using namespace rlv::platform;
using rlv::testing::menuAction;

namespace {

const QString ATTENTIE = QStringLiteral("ATTENTIE");

// Answers for typing in: A1 and B1 codes by statement, A2 and B2 by question.
struct Answers {
    // All four arrays count from 1, as the program's own answer arrays do, so element 0 stays
    // unused: 16 statements need 17 places and 8 questions need 9.
    std::array<int, 17> a1{};
    std::array<int, 9> a2{};
    std::array<int, 17> b1{};
    std::array<int, 9> b2{};
};

Answers sampleAnswers()
{
    Answers a;
    for (int i = 1; i <= 16; ++i) {
        // The codes run from 0 to 4 and include real zeros: statement 5 gives 15 % 5 = 0. A row
        // that is answered with 0 must still count as answered, and these samples exercise that.
        a.a1[i] = (i * 3) % 5;
        a.b1[i] = (i * 2 + 1) % 5;
    }
    for (int q = 1; q <= 8; ++q) {
        a.a2[q] = q % 3;
        // Gives codes from 0 to 9, for example 7 for question 1 and 56 % 10 = 6 for question 8.
        // That last one is not zero, so a test can tell a kept answer from a wiped one.
        a.b2[q] = (q * 7) % 10;
    }
    return a;
}

// Types text the way a keyboard does, any character included.
void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // The character travels in the text of the event and the key code is left unknown, so
        // letters without a Qt key code work too. QTest::keyClicks passes its characters on as
        // Latin-1 and would lose them.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from its _data partner; init and
// cleanup surround each data row, not just each slot. The helpers below sit outside the slots
// section so that they are not run as tests.
class TestScoreScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clientDataRules();
    void clientDataChecks_data();
    void clientDataChecks();
    void clientDataQuestion_data();
    void clientDataQuestion();
    void clientDataKeys();
    void clientDataTypedLimits();
    void typingInRows();
    void typingInPagesShowEveryRow_data();
    void typingInPagesShowEveryRow();
    void typingInIncomplete_data();
    void typingInIncomplete();
    void typingInClose_data();
    void typingInClose();
    void typingInDone();
    void saveAndLoadRoad();
    void saveWithoutScores();
    void saveRetryAfterWriteProtection_data();
    void saveRetryAfterWriteProtection();
    void saveRefusesQuote();
    void loadRefusals_data();
    void loadRefusals();
    void loadAnswerNo();

private:
    // A value of 4 opens the form on the way to filling in questionnaires; other values open it on
    // the way to typing in scores, for which the tests pass 5.
    Gegevens* openClientData(int button);
    TypIn* typeInAll(const Answers& answers, const QString& voornaam = QStringLiteral("Anna"),
                     const QString& achternaam = QStringLiteral("de Vries"));
    // skipRow is a row number from 0 to 47 that is left unanswered; the default of -1 matches no
    // row, so everything gets pressed.
    void pressAll(TypIn* t, const Answers& a, int skipRow = -1);
    // Carries out deletions that were put off with deleteLater. The tests do not return to an
    // event loop that would do it, so closed forms would otherwise linger into the next step.
    void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Declared before the window, so that it is also destroyed after it: the window may still ask
    // for a message box while it goes down.
    std::unique_ptr<ScriptedUi> seam;
    std::unique_ptr<MDIForm1> frame;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestScoreScreens::initTestCase()
{
    // The folder comes from a macro set by the build, so the tests do not depend on the directory
    // they are started from.
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
}

void TestScoreScreens::init()
{
    // The state outlives a single test, so it starts blank here; otherwise scores left in memory
    // by one test would raise the question about losing them in the next.
    state() = AppState{};
    // Pins today to 5 March 2004, which is where the expected "05 mrt 2004" in the forms, the file
    // and the messages comes from.
    Clock::setFixed(QDateTime(QDate(2004, 3, 5), QTime(9, 30)));
    seam = std::make_unique<ScriptedUi>();
    frame = std::make_unique<MDIForm1>();
    frame->show();
    frame->activateOnce();
    // Several tests read QApplication::focusWidget(), which gives null as long as no window of the
    // program is active.
    QApplication::setActiveWindow(frame.get());
    frame->tonen_vragenlijstmenu();
    // The new folder is made before the old one is released, so the files of a test stay on disk
    // until the next init. QTemporaryDir then removes them with the folder.
    dir = std::make_unique<QTemporaryDir>();
    setUserFilesFolder(dir->path());
}

void TestScoreScreens::cleanup()
{
    // The window goes first, then the deletions it left pending, and the scripted answers last, so
    // nothing that is still closing finds them gone.
    frame.reset();
    flush();
    seam.reset();
    Clock::reset();
    // A test may have put a lambda here that refers to its own local variables. Restoring the real
    // writer also covers a test that stopped halfway on a failed check.
    scoreFileWriter() = &writeScoreFile;
}

Gegevens* TestScoreScreens::openClientData(int button)
{
    frame->toolbar1().click(button == 4 ? QStringLiteral("makenlijst") : QStringLiteral("typ_in"));
    return frame->host().find<Gegevens>(QStringLiteral("Gegevens"));
}

void TestScoreScreens::pressAll(TypIn* t, const Answers& a, int skipRow)
{
    for (int r = 0; r < 48; ++r) {
        if (r == skipRow)
            continue;
        // The 48 rows are the four lists in a line: 0-15 is A1, 16-23 A2, 24-39 B1 and 40-47 B2.
        // The subtraction turns the row into a number counted from 1, and the addition turns the
        // code into a button: code 0 is button 6 in the first three lists but button 1 in B2. Row
        // 18 is thus A2 question 3, and row 44 is B2 question 5.
        int button = 0;
        if (r < 16)
            button = a.a1[r + 1] + 6;
        else if (r < 24)
            button = a.a2[r - 15] + 6;
        else if (r < 40)
            button = a.b1[r - 23] + 6;
        else
            button = a.b2[r - 39] + 1;
        // A failed check returns from this helper alone; the calling test is marked as failed but
        // carries on with its next line.
        QVERIFY(t->row(r).click(button));
    }
}

TypIn* TestScoreScreens::typeInAll(const Answers& answers, const QString& voornaam, const QString& achternaam)
{
    Gegevens* g = openClientData(5);
    // QVERIFY cannot be used in a function that returns a value, because it leaves with a bare
    // return. The null pointer passes the failure on to the caller.
    if (!g)
        return nullptr;
    typeText(g->box(1), voornaam);
    typeText(g->box(2), achternaam);
    QTest::keyClicks(g->box(3), QStringLiteral("V"));
    // The age box opens holding one blank, so the text is set as a whole instead of typed in
    // beside it.
    g->box(4)->setText(QStringLiteral("4"));
    QTest::keyClicks(g->box(5), QStringLiteral("juf Els"));
    g->toolbar().click(QStringLiteral("gegevens_verder"));
    auto* t = frame->host().find<TypIn>(QStringLiteral("typ_in"));
    if (t)
        pressAll(t, answers);
    return t;
}

void TestScoreScreens::clientDataRules()
{
    state().client.ingevuld_door = QStringLiteral("meester Bas");
    // An old date is planted to show that opening the form replaces it with today's, while the
    // name of the person who filled in the lists is kept.
    state().client.invuldatum = QStringLiteral("01 jan 1999");
    Gegevens* g = openClientData(4);
    QVERIFY(g);
    QVERIFY(seam->messages.isEmpty()); // no scores in memory: no question
    QVERIFY(!frame->toolbar1().visible(18));
    QVERIFY(!frame->toolbar1().isEnabled());
    QVERIFY(frame->toolbar1().pressed(4));
    QCOMPARE(g->toolbar().tooltip(3), QStringLiteral(" verder met invullen vragenlijsten "));
    QCOMPARE(g->box(5)->text(), QStringLiteral("meester Bas"));
    QCOMPARE(g->box(6)->text(), QStringLiteral("05 mrt 2004"));
    QCOMPARE(state().client.invuldatum, QStringLiteral("05 mrt 2004"));
    QCOMPARE(g->box(4)->text(), QStringLiteral(" "));

    // A reference into the shared state, so each check below sees what the boxes have just written
    // without fetching it again.
    ClientData& c = state().client;
    // The last name is typed before the first, and both carry stray blanks. The joined name must
    // still come out in the right order with a single blank between the parts.
    QTest::keyClicks(g->box(2), QStringLiteral("  Jansen"));
    QTest::keyClicks(g->box(1), QStringLiteral("Piet "));
    QCOMPARE(c.naam, QStringLiteral("Piet Jansen"));
    g->box(1)->clear();
    QTest::keyClicks(g->box(1), QStringLiteral("Kees"));
    QCOMPARE(c.voornaam, QStringLiteral("Kees"));
    QCOMPARE(c.achternaam, QStringLiteral("Jansen"));
    QCOMPARE(c.naam, QStringLiteral("Kees Jansen"));
    // A capital is turned into a small letter in the box itself as well as in the state.
    QTest::keyClicks(g->box(3), QStringLiteral("V"));
    QCOMPARE(g->box(3)->text(), QStringLiteral("v"));
    QCOMPARE(c.geslacht, QStringLiteral("v"));
    g->box(4)->setText(QStringLiteral(" 5 "));
    QCOMPARE(c.leeftijd, QStringLiteral("5"));
    // Closing keeps what was written.
    g->toolbar().click(QStringLiteral("gegevens_annuleren"));
    QVERIFY(!frame->host().isLoaded(QStringLiteral("Gegevens")));
    QVERIFY(frame->toolbar1().isEnabled());
    QCOMPARE(c.naam, QStringLiteral("Kees Jansen"));
    // Checks the date text apart from the form: a leap day, and a day below ten that keeps its
    // leading zero.
    QCOMPARE(standaardInvuldatum(QDate(2004, 2, 29)), QStringLiteral("29 feb 2004"));
    QCOMPARE(standaardInvuldatum(QDate(2023, 12, 1)), QStringLiteral("01 dec 2023"));
    flush();
}

void TestScoreScreens::clientDataChecks_data()
{
    QTest::addColumn<QString>("leeftijd");
    QTest::addColumn<QString>("geslacht");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // An empty message marks the row that must succeed. A blank age or a missing sex gives the
    // general message and sends the focus to the first box, while a wrong letter has its own
    // message and sends it to the sex box.
    QTest::newRow("age as designed") << " " << "m" << " De gegevens zijn niet volledig ingevuld!   \r\n" << "Text1";
    QTest::newRow("no sex") << "4" << "" << " De gegevens zijn niet volledig ingevuld!   \r\n" << "Text1";
    QTest::newRow("wrong sex") << "4" << "x" << " Bij geslacht alleen 'm' of 'v' toegestaan!   \r\n" << "Text3";
    QTest::newRow("all right") << "4" << "M" << "" << "";
}

void TestScoreScreens::clientDataChecks()
{
    QFETCH(QString, leeftijd);
    QFETCH(QString, geslacht);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Gegevens* g = openClientData(5);
    QCOMPARE(g->toolbar().tooltip(3), QStringLiteral(" verder met intypen scores "));
    g->box(1)->setText(QStringLiteral("Anna"));
    g->box(2)->setText(QStringLiteral("Smit"));
    g->box(3)->setText(geslacht);
    g->box(4)->setText(leeftijd);
    g->box(5)->setText(QStringLiteral("juf"));
    // Goes on through the menu entry here, where typeInAll uses the toolbar button and other tests
    // call verder() directly, so the three ways in are each covered.
    menuAction(g, QStringLiteral("gegevens_verder"))->trigger();
    if (message.isEmpty()) {
        QVERIFY(seam->messages.isEmpty());
        QVERIFY(!frame->host().isLoaded(QStringLiteral("Gegevens")));
        QVERIFY(frame->host().isLoaded(QStringLiteral("typ_in")));
        QVERIFY(frame->toolbar1().pressed(5));
        QVERIFY(!frame->toolbar1().isEnabled());
        QVERIFY(state().screen.huidige_vragenlijst.isEmpty());
        flush();
        return;
    }
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].text, message);
    QCOMPARE(seam->messages[0].title, ATTENTIE);
    QCOMPARE(seam->messages[0].style, int(vbOKOnly + vbExclamation));
    // The focused widget can be null, in which case an empty name is compared and the check fails
    // cleanly instead of crashing.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    // The wrong letter is wiped from the box and from the state, so it cannot linger after the
    // refusal.
    if (focus == QLatin1String("Text3")) {
        QVERIFY(g->box(3)->text().isEmpty());
        QVERIFY(state().client.geslacht.isEmpty());
    }
    QVERIFY(frame->host().isLoaded(QStringLiteral("Gegevens")));
}

void TestScoreScreens::clientDataQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(vbYes);
    QTest::newRow("no") << int(vbNo);
}

void TestScoreScreens::clientDataQuestion()
{
    QFETCH(int, answer);
    ClientData& c = state().client;
    // The values follow the order of the fields: first name, last name, full name, sex, age,
    // filled in by, date.
    c = {QStringLiteral("Anna"), QStringLiteral("de Vries"), QStringLiteral("Anna de Vries"), QStringLiteral("v"),
         QStringLiteral("4"), QStringLiteral("juf Els"), QStringLiteral("12 jan 2004")};
    state().answers.antwoorden_A1[3] = 4;
    state().statusvlaggen[flag::scores_in_geheugen] = 1;
    // The scores are marked as saved, and still the question must come: it depends on scores being
    // in memory, not on their being unsaved.
    state().statusvlaggen[flag::scores_bewaard] = 1;
    seam->messageAnswers = {answer};
    Gegevens* g = openClientData(4);
    QCOMPARE(seam->messages.size(), 1);
    const MessageRequest& m = seam->messages[0];
    QCOMPARE(m.title, ATTENTIE);
    QCOMPARE(m.style, int(vbYesNo + vbExclamation + vbDefaultButton2));
    QCOMPARE(m.text, QStringLiteral(" De scores van ANNA DE VRIES zijn nog in het geheugen!\n\r\n\r"
                                    "Als u kiest om verder te gaan gaan die scores verloren\n\r"
                                    "en kunt u nieuwe vragenlijsten invullen.\n\r\n\r"
                                    "Verder met invullen nieuwe vragenlijsten?"));
    if (answer == vbNo) {
        // The child in memory stays exactly as it was, its date included.
        QVERIFY(!frame->host().isLoaded(QStringLiteral("Gegevens")));
        QVERIFY(frame->toolbar1().isEnabled());
        QVERIFY(!frame->toolbar1().pressed(4));
        QCOMPARE(c.naam, QStringLiteral("Anna de Vries"));
        QCOMPARE(c.invuldatum, QStringLiteral("12 jan 2004"));
        QCOMPARE(c.ingevuld_door, QStringLiteral("juf Els"));
        // QCOMPARE wants the same type on both sides. The A1 answers are floats and the flags are
        // Integer, hence the float literal here and the Integer(...) casts in these tests.
        QCOMPARE(state().answers.antwoorden_A1[3], 4.0f);
        QCOMPARE(state().statusvlaggen[flag::scores_bewaard], Integer(1));
        flush();
        return;
    }
    // After Yes the form opens on a blank child: boxes, name, answers and the flag for scores in
    // memory are all cleared, and today's date is filled in.
    QVERIFY(g && frame->host().isLoaded(QStringLiteral("Gegevens")));
    QVERIFY(c.naam.trimmed().isEmpty());
    QCOMPARE(c.invuldatum, QStringLiteral("05 mrt 2004"));
    QVERIFY(c.ingevuld_door.isEmpty());
    for (int n = 1; n <= 5; ++n)
        QVERIFY(g->box(n)->text().isEmpty());
    QCOMPARE(g->box(6)->text(), QStringLiteral("05 mrt 2004"));
    QCOMPARE(state().statusvlaggen[flag::scores_in_geheugen], Integer(0));
    QCOMPARE(state().answers.antwoorden_A1[3], 0.0f);
    // From here the boxes write again.
    QTest::keyClicks(g->box(1), QStringLiteral("Bo"));
    QCOMPARE(c.voornaam, QStringLiteral("Bo"));
}

void TestScoreScreens::clientDataKeys()
{
    Gegevens* g = openClientData(4);
    auto focusName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    g->box(1)->setFocus();
    QTest::keyClick(g->box(1), Qt::Key_Down);
    QCOMPARE(focusName(), QStringLiteral("Text2"));
    QTest::keyClick(g->box(2), Qt::Key_Up);
    QCOMPARE(focusName(), QStringLiteral("Text1"));
    // The boxes form a ring: Up from the first goes to the sixth, and Return, which moves on as
    // Down does, goes from the sixth to the first.
    QTest::keyClick(g->box(1), Qt::Key_Up);
    QCOMPARE(focusName(), QStringLiteral("Text6"));
    QTest::keyClick(g->box(6), Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("Text1"));
    // A release of a key pressed elsewhere does not move the focus.
    QTest::keyRelease(g->box(1), Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("Text1"));
}

void TestScoreScreens::clientDataTypedLimits()
{
    Gegevens* g = openClientData(4);
    QTest::keyClicks(g->box(1), QStringLiteral("Alexandrina-Maria"));
    // Typing stops at ten characters in this box; the remaining seven keystrokes are dropped.
    QCOMPARE(g->box(1)->text(), QStringLiteral("Alexandrin"));
    QTest::keyClicks(g->box(2), QStringLiteral("de \"Groot\""));
    // The quotes are dropped while the rest of the name goes in. The score file puts its texts
    // between double quotes, and saving refuses a name that contains one.
    QCOMPARE(g->box(2)->text(), QStringLiteral("de Groot"));
    typeText(g->box(5), QStringLiteral("Łucja"));
    QCOMPARE(g->box(5)->text(), QStringLiteral("ucja"));
    // What the program sets is never cut, and can still be shortened.
    const QString long25 = QStringLiteral("een heel erg lange naam van iemand");
    // This text has 34 characters, more than the box accepts from the keyboard. Backspace brings
    // it to 33, which is still over the limit, so the letter typed after that must be refused.
    g->box(5)->setText(long25);
    QCOMPARE(g->box(5)->text(), long25);
    g->box(5)->setCursorPosition(long25.size());
    QTest::keyClick(g->box(5), Qt::Key_Backspace);
    QCOMPARE(g->box(5)->text(), long25.chopped(1));
    QTest::keyClick(g->box(5), Qt::Key_A);
    QCOMPARE(g->box(5)->text(), long25.chopped(1));
}

void TestScoreScreens::typingInRows()
{
    TypIn* t = typeInAll(sampleAnswers());
    QVERIFY(t);
    QCOMPARE(t->tabs()->currentIndex(), 0);
    QCOMPARE(t->tabs()->tabText(0), QStringLiteral("  Vragenlijst A1     "));
    QCOMPARE(t->tabs()->tabText(3), QStringLiteral("   Vragenlijst B2   "));
    // The text boxes are numbered from 0 across all 48 rows, but their labels start again with
    // each list: row 15 is question 16 of A1 and row 47 is question 8 of B2.
    QCOMPARE(t->findChild<QLineEdit*>(QStringLiteral("Text1_15"))->text(), QStringLiteral("vr.16"));
    QCOMPARE(t->findChild<QLineEdit*>(QStringLiteral("Text1_47"))->text(), QStringLiteral("vr.8"));
    QCOMPARE(t->row(0).caption(6), QStringLiteral("-2"));
    QCOMPARE(t->row(40).caption(1), QStringLiteral(" + + +  "));
    QCOMPARE(t->findChild<CaptionLabel*>(QStringLiteral("Command1_caption"))->caption(),
             QStringLiteral("Klik op deze knop\n\rals je klaar bent\n\rmet het intypen\n\rvan de scores.\n\r\n\r"
                            "Denk er aan om\n\rde scores eventueel\n\rte bewaren!\n\r"));
    // Typing in left statement 1 at code 3 already, so button 6 first moves it to 0. Button 9 then
    // has to bring it back to 9 - 6 = 3 and release the earlier button, since a row holds one
    // choice.
    t->row(0).click(6); // "-2"
    t->row(0).click(9); // "+1"
    QCOMPARE(state().answers.antwoorden_A1[1], 3.0f);
    QVERIFY(!t->row(0).pressed(6));
    t->row(40).click(1);
    QCOMPARE(state().answers.antwoorden_B2[1], Integer(0));
    // The B2 row starts at button 1, so button 10 gives 9, the highest code of this list.
    t->row(40).click(10);
    QCOMPARE(state().answers.antwoorden_B2[1], Integer(9));
    t->row(16).click(8);
    QCOMPARE(state().answers.antwoorden_A2[1], Integer(2));
    // Row 39 is the last of B1, 39 - 23 = statement 16, which shows that the border with B2 lies
    // after it.
    t->row(39).click(6);
    QCOMPARE(state().answers.antwoorden_B1[16], 0.0f);
    // Pressing buttons writes the answers straight into the state, but the scores count as being
    // in memory only once the screen is finished.
    QCOMPARE(state().statusvlaggen[flag::scores_in_geheugen], Integer(0));
}

void TestScoreScreens::typingInPagesShowEveryRow_data()
{
    QTest::addColumn<QSize>("frameSize");
    QTest::newRow("1280 x 1024") << QSize(1280, 1024);
    QTest::newRow("1366 x 768") << QSize(1366, 768);
}

void TestScoreScreens::typingInPagesShowEveryRow()
{
    QFETCH(QSize, frameSize);
    // Resized before the form opens, so that its pages are laid out for this size from the start.
    frame->resize(frameSize);
    TypIn* t = typeInAll(sampleAnswers());
    QVERIFY(t);
    QCoreApplication::processEvents();
    QWidget* bar = t->bottomToolbar();
    // The part of the form above the bottom toolbar. A row that lies behind the toolbar counts as
    // not visible.
    const QRect visible(0, 0, t->width(), t->height() - bar->height());
    for (int page = 0; page < 4; ++page) {
        t->tabs()->setCurrentIndex(page);
        QCoreApplication::processEvents();
        QWidget* shown = t->tabs()->currentWidget();
        QList<QWidget*> parts;
        // The pattern is anchored at both ends, so it takes the row frames themselves and not
        // widgets whose names merely begin the same way.
        for (QFrame* f : shown->findChildren<QFrame*>(QRegularExpression(QStringLiteral("^Toolbar1_\\d+$"))))
            parts << f;
        if (page == 3)
            parts << t->findChild<QWidget*>(QStringLiteral("Command1"));
        // The pages hold 16, 8, 16 and 8 rows, and the last one has the done button besides, which
        // makes 9. Without this count, a search that found nothing would pass the loop below
        // unnoticed.
        QCOMPARE(parts.size(), page == 0 || page == 2 ? 16 : page == 1 ? 8 : 9);
        const QWidget* done = page == 3 ? parts.last() : nullptr;
        for (QWidget* w : parts) {
            QVERIFY2(shown->rect().contains(w->geometry()), qPrintable(w->objectName()));
            QVERIFY2(!done || w == done || !w->geometry().intersects(done->geometry()), qPrintable(w->objectName()));
            // geometry() is relative to the parent, so the position is translated to the form
            // before it is compared with the visible part.
            const QRect onScreen(w->mapTo(t, QPoint(0, 0)), w->size());
            QVERIFY2(visible.contains(onScreen), qPrintable(w->objectName()));
        }
    }
    // The done button's text shows in the lines it is given, none broken
    // again, and all of them below its picture.
    const auto* doneText = t->findChild<CaptionLabel*>(QStringLiteral("Command1_caption"));
    QVERIFY(doneText);
    const QStringList lines = doneText->caption().split(QStringLiteral("\n\r"));
    for (const QString& line : lines)
        QVERIFY2(QFontMetricsF(doneText->font()).horizontalAdvance(line) <= doneText->contentsRect().width(),
                 qPrintable(QStringLiteral("%1: %2 px").arg(line).arg(doneText->contentsRect().width())));
    // At a width of 10000 no line has to wrap. If the label needs the same height at its real
    // width, none of its lines is broken there either.
    const int unbroken = doneText->heightForWidth(10000);
    QCOMPARE(doneText->heightForWidth(doneText->width()), unbroken);
    QVERIFY(unbroken <= doneText->height());
    // The last row answers, and so does the done button at its foot.
    QWidget* done = t->findChild<QWidget*>(QStringLiteral("Command1"));
    // Clicks three pixels above the lower edge, the part of the button that would be cut off
    // first. The sample answers are complete and give no warning, so the form closes without a
    // message.
    QTest::mouseClick(done, Qt::LeftButton, {}, QPoint(done->width() / 2, done->height() - 3));
    QVERIFY(seam->messages.isEmpty());
    QVERIFY(!frame->host().isLoaded(QStringLiteral("typ_in")));
    flush();
}

void TestScoreScreens::typingInIncomplete_data()
{
    QTest::addColumn<int>("skipRow");
    QTest::addColumn<QString>("first");
    // Here -2 means that no row is pressed at all, as opposed to the -1 of pressAll, which presses
    // every row. The other numbers are rows: 11 is A1 statement 12, 18 is A2 question 18 - 15 = 3,
    // 39 is B1 statement 39 - 23 = 16 and 44 is B2 question 44 - 39 = 5.
    QTest::newRow("nothing pressed") << -2 << "Vragenlijst A1 / vraag  1 is nog niet ingevuld";
    QTest::newRow("A1 statement 12") << 11 << "Vragenlijst A1 / vraag  12 is nog niet ingevuld";
    QTest::newRow("A2 question 3") << 18 << "Vragenlijst A2 / vraag  3 is nog niet ingevuld";
    QTest::newRow("B1 statement 16") << 39 << "Vragenlijst B1 / vraag  16 is nog niet ingevuld";
    QTest::newRow("B2 question 5") << 44 << "Vragenlijst B2 / vraag  5 is nog niet ingevuld";
}

void TestScoreScreens::typingInIncomplete()
{
    QFETCH(int, skipRow);
    QFETCH(QString, first);
    Gegevens* g = openClientData(5);
    for (int n = 1; n <= 5; ++n)
        g->box(n)->setText(n == 3 ? QStringLiteral("m") : QStringLiteral("x"));
    g->verder();
    auto* t = frame->host().find<TypIn>(QStringLiteral("typ_in"));
    QVERIFY(t);
    // The answer arrays hold zeros before anything is pressed, and zero is also a valid code. The
    // message can therefore only be right if the screen keeps track of which rows were pressed.
    if (skipRow != -2)
        pressAll(t, sampleAnswers(), skipRow);
    seam->messageAnswers = {vbNo};
    t->klaar();
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].title, ATTENTIE);
    QCOMPARE(seam->messages[0].style, int(vbYesNo + vbExclamation + vbDefaultButton2));
    QCOMPARE(seam->messages[0].text, first + QStringLiteral("\n\r\n\rToch terug naar hoofdmenu?\n\r"
                                                            "Als je <JA> kiest gaan alle ingevulde scores verloren!"));
    QVERIFY(frame->host().isLoaded(QStringLiteral("typ_in"))); // No: back to the screen
    // Yes: everything goes.
    seam->messageAnswers = {vbYes};
    t->klaar();
    QVERIFY(!frame->host().isLoaded(QStringLiteral("typ_in")));
    QVERIFY(state().client.naam.isEmpty());
    QVERIFY(frame->toolbar1().isEnabled());
    QVERIFY(!frame->toolbar1().pressed(5));
    flush();
}

void TestScoreScreens::typingInClose_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("toolbar") << "toolbar";
    QTest::newRow("menu") << "menu";
    QTest::newRow("close box") << "closebox";
}

void TestScoreScreens::typingInClose()
{
    QFETCH(QString, how);
    TypIn* t = typeInAll(sampleAnswers());
    // The same question must come up whichever way the user leaves. The form survives the first
    // call because the answer is No, so t is still valid for the second.
    auto close = [&] {
        if (how == QLatin1String("toolbar"))
            t->toolbar().click(QStringLiteral("typin_annuleren"));
        else if (how == QLatin1String("menu"))
            menuAction(t, QStringLiteral("typ_in_einde"))->trigger();
        else
            t->window()->close();
    };
    seam->messageAnswers = {vbNo};
    close();
    QCOMPARE(seam->messages.last().text, QStringLiteral("Als je 'JA' kiest gaan alle ingevulde scores verloren!"));
    QCOMPARE(seam->messages.last().style, int(vbYesNo + vbExclamation + vbDefaultButton2));
    QVERIFY(frame->host().isLoaded(QStringLiteral("typ_in")));
    // After No the answer is still there, a 6 in the samples; after Yes it must be 0.
    QCOMPARE(state().answers.antwoorden_B2[8], Integer(sampleAnswers().b2[8]));
    seam->messageAnswers = {vbYes};
    close();
    QVERIFY(!frame->host().isLoaded(QStringLiteral("typ_in")));
    QCOMPARE(state().answers.antwoorden_B2[8], Integer(0));
    QVERIFY(frame->toolbar1().isEnabled());
    QVERIFY(frame->toolbar1().visible(18));
    flush();
    // Opened again: the marks start afresh.
    Gegevens* g = openClientData(5);
    for (int n = 1; n <= 5; ++n)
        g->box(n)->setText(n == 3 ? QStringLiteral("m") : QStringLiteral("x"));
    g->verder();
    // Drops the questions asked while closing, so that the first recorded message is the one from
    // the reopened form.
    seam->clearRecords();
    seam->messageAnswers = {vbNo};
    frame->host().find<TypIn>(QStringLiteral("typ_in"))->klaar();
    QVERIFY(seam->messages[0].text.startsWith(QStringLiteral("Vragenlijst A1 / vraag  1 ")));
}

void TestScoreScreens::typingInDone()
{
    Answers a = sampleAnswers();
    // zorgen (3, 7) and strijden (4, 10) high on A1: inconsistent.
    a.a1[3] = a.a1[7] = a.a1[4] = a.a1[10] = 4;
    TypIn* t = typeInAll(a);
    seam->clearRecords();
    // The form stands on its first tab and the button is on the fourth, so isVisible() would be
    // false. isHidden() tells whether the button itself was hidden.
    QVERIFY(!t->findChild<QWidget*>(QStringLiteral("Command1"))->isHidden());
    QTest::mouseClick(t->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].title, warningTitleA1());
    QCOMPARE(state().statusvlaggen[flag::scores_in_geheugen], Integer(1));
    QCOMPARE(state().scores.inconsistentie, Integer(1));
    QCOMPARE(state().scores.scores_A[1], Integer(16));
    // The inconsistency is a warning and no refusal: the scores are kept and the form closes all
    // the same.
    QVERIFY(!frame->host().isLoaded(QStringLiteral("typ_in")));
    QVERIFY(frame->toolbar1().isEnabled());
    QVERIFY(!frame->toolbar1().pressed(5));
    QCOMPARE(frame->host().active(), frame->host().find(QStringLiteral("openingsscherm")));
    flush();
}

void TestScoreScreens::saveAndLoadRoad()
{
    const Answers a = sampleAnswers();
    // The accented letters test the one-byte encoding of the file, and the comma tests that a text
    // between quotes is read back as one value.
    TypIn* t = typeInAll(a, QStringLiteral("Zoë"), QStringLiteral("Brontë, jr"));
    QVERIFY(t);
    t->klaar();
    flush();
    QCOMPARE(state().statusvlaggen[flag::scores_in_geheugen], Integer(1));
    // A copy, not a reference: the state is wiped further on, and these scores are what the loaded
    // ones are compared with.
    const ScoreSet scores = state().scores;
    const Integer inconsistentie = scores.inconsistentie;

    // Save.
    const QString path = dir->filePath(QStringLiteral("zoe.rlb"));
    seam->clearRecords();
    // The queued answer says that the dialog was accepted, followed by the full path and the bare
    // file name.
    seam->fileAnswers.push_back({true, path, QStringLiteral("zoe.rlb")});
    frame->menuItem(QStringLiteral("Disk_bewaren"))->trigger();
    QCOMPARE(seam->fileDialogs.size(), 1);
    // Points into the recorded requests, so it must not be used after clearRecords() further down.
    const FileDialogRequest& save = seam->fileDialogs[0];
    QCOMPARE(save.kind, FileDialogRequest::Save);
    QCOMPARE(save.title, QStringLiteral("RLB-scores opslaan als..."));
    QCOMPARE(save.filter, QStringLiteral("rlb-bestanden (*.rlb)|*.rlb||"));
    QCOMPARE(save.defaultExt, QStringLiteral("rlb"));
    QCOMPARE(save.flags, 2098198L);
    QCOMPARE(save.helpContext, 510);
    QCOMPARE(save.initialDir, userFilesFolder());
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].title, QStringLiteral("Relavisor-Brumo"));
    QCOMPARE(seam->messages[0].style, int(vbOKOnly + vbInformation));
    QCOMPARE(seam->messages[0].text, QStringLiteral("   Bewaard: ") + path + QStringLiteral("\r \r   Naam                  : "
                                     "Zoë Brontë, jr           \r \r   Ingevuld door     : juf Els\r"
                                     "   Datum                 : 05 mrt 2004"));
    QCOMPARE(state().statusvlaggen[flag::scores_bewaard], Integer(1));
    QVERIFY(frame->toolbar1().isEnabled());
    QVERIFY(!frame->toolbar1().pressed(15));
    QVERIFY(frame->toolbar1().visible(18));
    // Saving to another folder must leave the working directory at the program folder.
    QCOMPARE(QDir::currentPath(), QDir(programFolder()).absolutePath());
    flush();

    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Each ë is the single byte EB, not the two bytes of UTF-8. The blank and the comma after the
    // escapes also end them, since a hex escape swallows every hex digit that follows.
    QVERIFY(bytes.startsWith("\"RLV versie 3/brumini\"\r\n\"Zo\xEB Bront\xEB, jr\"\r\n\"v\"\r\n\"4\"\r\n"));
    // Six lines for the tag, name, sex, age, filled in by and date, plus one for each of the 48
    // answers.
    QCOMPARE(bytes.count("\r\n"), 54);

    // Forget, then load.
    wissen_scores();
    seam->clearRecords();
    seam->fileAnswers.push_back({true, path, QStringLiteral("zoe.rlb")});
    frame->toolbar1().click(QStringLiteral("rlv-scores_laden"));
    QCOMPARE(seam->fileDialogs.size(), 1);
    const FileDialogRequest& open = seam->fileDialogs[0];
    QCOMPARE(open.kind, FileDialogRequest::Open);
    QCOMPARE(open.title, QStringLiteral("Laden  .rlb-scores "));
    QCOMPARE(open.filter, QStringLiteral("RLB-bestanden (*.rlb)|*.rlb||"));
    QCOMPARE(open.flags, 1044L);
    QCOMPARE(open.helpContext, 500);
    QCOMPARE(state().client.naam, QStringLiteral("Zoë Brontë, jr"));
    QCOMPARE(state().client.geslacht, QStringLiteral("v"));
    QCOMPARE(state().client.leeftijd, QStringLiteral("4"));
    for (int i = 1; i <= 16; ++i) {
        QCOMPARE(state().answers.antwoorden_A1[i], float(a.a1[i]));
        QCOMPARE(state().answers.antwoorden_B1[i], float(a.b1[i]));
    }
    for (int q = 1; q <= 8; ++q) {
        QCOMPARE(state().answers.antwoorden_A2[q], Integer(a.a2[q]));
        QCOMPARE(state().answers.antwoorden_B2[q], Integer(a.b2[q]));
    }
    // The file holds answers and no scores, so the loaded scores have been worked out again and
    // must equal those from before saving.
    QVERIFY(state().scores.scores_A == scores.scores_A);
    QVERIFY(state().scores.scores_B == scores.scores_B);
    QCOMPARE(state().scores.inconsistentie, inconsistentie);
    QCOMPARE(state().statusvlaggen[flag::scores_in_geheugen], Integer(1));
    // Scores that come from a file do not count as saved.
    QCOMPARE(state().statusvlaggen[flag::scores_bewaard], Integer(0));
    const MessageRequest& summary = seam->messages.last();
    QCOMPARE(summary.title, QStringLiteral("Laden RLB-scores"));
    QCOMPARE(summary.text, QStringLiteral("   Geladen: ") + path + QStringLiteral("\r \r   Naam                  : "
                           "Zoë Brontë, jr  (v)\r   Leeftijd                : 4 jaar\r\r"
                           "   Ingevuld door      : juf Els\r   Datum                 : 05 mrt 2004"));
    QVERIFY(frame->toolbar1().isEnabled());
    QVERIFY(!frame->toolbar1().pressed(14));
    QVERIFY(!frame->host().isLoaded(QStringLiteral("laden_scores")));
    QCOMPARE(state().text.versieregel, tagLine());
    flush();
}

void TestScoreScreens::saveWithoutScores()
{
    frame->toolbar1().click(QStringLiteral("rlv-scores_bewaren"));
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].text, QStringLiteral("Er zijn geen vragenlijsten ingevuld of geladen!    \r"));
    QCOMPARE(seam->messages[0].title, QStringLiteral("Relavisor-Brumo"));
    QVERIFY(seam->fileDialogs.isEmpty());
    QVERIFY(frame->toolbar1().isEnabled());
    QVERIFY(!frame->host().isLoaded(QStringLiteral("Bewaren_scores")));
    // Cancel in the dialog: nothing written, no message.
    seam->clearRecords();
    // Only the flag is set, which is enough to get past the first refusal. No file answer is
    // queued, and the scripted dialog then behaves as if it was cancelled.
    state().statusvlaggen[flag::scores_in_geheugen] = 1;
    frame->toolbar1().click(QStringLiteral("rlv-scores_bewaren"));
    QCOMPARE(seam->fileDialogs.size(), 1);
    QVERIFY(seam->messages.isEmpty());
    QCOMPARE(state().statusvlaggen[flag::scores_bewaard], Integer(0));
    QVERIFY(frame->toolbar1().isEnabled());
    flush();
}

void TestScoreScreens::saveRetryAfterWriteProtection_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("OK writes after all") << int(vbOK);
    QTest::newRow("Cancel gives up") << int(vbCancel);
}

void TestScoreScreens::saveRetryAfterWriteProtection()
{
    QFETCH(int, answer);
    state().client.naam = QStringLiteral("Bo Smit");
    state().statusvlaggen[flag::scores_in_geheugen] = 1;
    int attempts = 0;
    // Fails on the first attempt and really writes on the later ones. The counter is captured by
    // reference, so this writer must not outlive the test; it is replaced below and cleanup
    // restores the real one.
    scoreFileWriter() = [&attempts](const QString& p, const QByteArray& b) {
        if (++attempts == 1)
            return AppError(err::PermissionDenied);
        return writeScoreFile(p, b);
    };
    const QString path = dir->filePath(QStringLiteral("bo.rlb"));
    seam->fileAnswers.push_back({true, path, QStringLiteral("bo.rlb")});
    // The second answer is for the confirmation that follows a successful save; after Cancel that
    // message does not come.
    seam->messageAnswers = {answer, vbOK};
    frame->toolbar1().click(QStringLiteral("rlv-scores_bewaren"));
    const MessageRequest& retry = seam->messages[0];
    QCOMPARE(retry.title, QStringLiteral("Bewaren RLB-scores"));
    QCOMPARE(retry.style, 49);
    QCOMPARE(retry.text, QStringLiteral("Diskette is schrijfbeveiligd.\rVerwijder de schrijfbeveiliging en kies OK."));
    // OK leads to a second attempt, a file on disk and the saved flag. Cancel stops after one
    // attempt and leaves none of these.
    QCOMPARE(attempts, answer == vbOK ? 2 : 1);
    QCOMPARE(QFile::exists(path), answer == vbOK);
    QCOMPARE(seam->messages.size(), answer == vbOK ? 2 : 1);
    QCOMPARE(state().statusvlaggen[flag::scores_bewaard], Integer(answer == vbOK ? 1 : 0));
    QVERIFY(frame->toolbar1().isEnabled());
    // Another error goes to the error routine.
    seam->clearRecords();
    scoreFileWriter() = [](const QString&, const QByteArray&) { return AppError(err::DiskFull); };
    // The OK row has just set this flag. Without the reset, the check at the end could not show
    // that a failed save leaves it alone.
    state().statusvlaggen[flag::scores_bewaard] = 0;
    seam->fileAnswers.push_back({true, path, QStringLiteral("bo.rlb")});
    frame->toolbar1().click(QStringLiteral("rlv-scores_bewaren"));
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].title, QStringLiteral("Error 61 in Bewaren RLB-scores"));
    QCOMPARE(state().statusvlaggen[flag::scores_bewaard], Integer(0));
    flush();
}

void TestScoreScreens::saveRefusesQuote()
{
    // Set directly in the state, because the boxes do not let a double quote be typed. The refusal
    // must come before the file dialog opens.
    state().client.naam = QStringLiteral("Piet \"PJ\" Smit");
    state().statusvlaggen[flag::scores_in_geheugen] = 1;
    frame->toolbar1().click(QStringLiteral("rlv-scores_bewaren"));
    QVERIFY(seam->fileDialogs.isEmpty());
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].title, QStringLiteral("Bewaren RLB-scores"));
    QVERIFY(seam->messages[0].text.contains(QStringLiteral("de naam bevat een dubbel aanhalingsteken")));
    QCOMPARE(state().statusvlaggen[flag::scores_bewaard], Integer(0));
    QVERIFY(frame->toolbar1().isEnabled());
    flush();
}

void TestScoreScreens::loadRefusals_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("naamAfter");
    // A complete file of six heading lines and 48 scores; the rows below damage it in one place
    // each. An empty expected text marks a load that succeeds, and the last column is the name
    // left in memory afterwards.
    QByteArray good = "\"RLV versie 3/brumini\"\r\n\"Kim Bos\"\r\n\"m\"\r\n\"5\"\r\n\"x\"\r\n\"01 jan 2005\"\r\n";
    for (int i = 0; i < 48; ++i)
        good += "1\r\n";
    // The extension is compared with regard to capitals, so .Rlb is refused just as .txt is.
    QTest::newRow("extension .Rlb") << "kim.Rlb" << good << "Laden RLB-scores"
                                    << "   U kunt alleen .rlb-bestanden laden!   " << "";
    QTest::newRow("extension .txt") << "kim.txt" << good << "Laden RLB-scores"
                                    << "   U kunt alleen .rlb-bestanden laden!   " << "";
    // One blank too many in the tag is enough for refusal. The replacement works on a copy, since
    // QByteArray::replace changes the array itself and the later rows need it whole.
    QTest::newRow("wrong tag") << "kim.rlb" << QByteArray(good).replace("brumini\"", "brumini \"") << "ATTENTIE"
                               << "» %1«\n\r\n is GEEN RLV versie 3/brumini bestand!\n" << "";
    // Empty contents mean that the test writes no file, so the load meets a path that does not
    // exist.
    QTest::newRow("missing file") << "weg.rlb" << QByteArray() << "Error 53 in laden RLB-scores"
                                  << "De volgende fout is opgetreden:\r\n\r\nBestand niet gevonden" << "";
    // The first "1" followed by a line end is the first score, because the heading lines end in a
    // quote. The cut leaves the heading whole and no scores, so the name has been read by the time
    // the error comes.
    QTest::newRow("ends early") << "kort.rlb" << good.left(good.indexOf("1\r\n")) << "Error 62 in laden RLB-scores"
                                << "De volgende fout is opgetreden:\r\n\r\nInvoer voorbij einde van bestand" << "Kim Bos";
    // The date is part of the pattern so that only the first score changes; replacing the bare "1"
    // line would hit all 48. The value becomes 1,000,000, and the name read before the error stays
    // in memory.
    QTest::newRow("score overflow") << "groot.rlb" << QByteArray(good).replace("\"01 jan 2005\"\r\n1\r\n", "\"01 jan 2005\"\r\n1e6\r\n")
                                    << "Error 6 in laden RLB-scores" << "De volgende fout is opgetreden:\r\n\r\nOverloop" << "Kim Bos";
    // Small letters rlb at the end of the name are enough to be let through, with or without a
    // dot.
    QTest::newRow("no dot before rlb passes") << "kimrlb" << good << "Laden RLB-scores" << "" << "Kim Bos";
}

void TestScoreScreens::loadRefusals()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, naamAfter);
    const QString path = dir->filePath(fileName);
    if (!bytes.isEmpty()) {
        // The file object lives in this block only, so it is flushed and closed before the program
        // opens the same path.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    seam->fileAnswers.push_back({true, path, fileName});
    frame->menuItem(QStringLiteral("Disk_laden"))->trigger();
    QVERIFY(!seam->messages.isEmpty());
    const MessageRequest& m = seam->messages.last();
    QCOMPARE(m.title, title);
    // The path is filled in only where the text has a place for it, because QString::arg warns
    // when there is no marker.
    if (!text.isEmpty())
        QCOMPARE(m.text, text.contains(QLatin1String("%1")) ? text.arg(path) : text);
    QCOMPARE(state().client.naam, naamAfter);
    const bool loaded = text.isEmpty();
    QCOMPARE(state().statusvlaggen[flag::scores_in_geheugen], Integer(loaded ? 1 : 0));
    QVERIFY(frame->toolbar1().isEnabled());
    QVERIFY(!frame->host().isLoaded(QStringLiteral("laden_scores")));
    QCOMPARE(QDir::currentPath(), QDir(programFolder()).absolutePath());
    flush();
}

void TestScoreScreens::loadAnswerNo()
{
    state().client.naam = QStringLiteral("Anna de Vries");
    state().statusvlaggen[flag::scores_in_geheugen] = 1;
    state().statusvlaggen[flag::wielen_uitgeprint] = 1;
    // Planted along with the name and the flags to show that No leaves everything in memory
    // untouched.
    state().scores.scores_A[2] = 12;
    seam->messageAnswers = {vbNo};
    frame->toolbar1().click(QStringLiteral("rlv-scores_laden"));
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].style, 308);
    QCOMPARE(seam->messages[0].text, QStringLiteral(" De scores van ANNA DE VRIES zijn nog in het geheugen!\n\r\n\r"
                                                    "Als u kiest om verder te gaan gaan die scores verloren\n\r"
                                                    "en kunt u nieuwe scores laden.\n\r\n\rVerder met laden nieuwe scores?"));
    QVERIFY(seam->fileDialogs.isEmpty());
    QCOMPARE(state().client.naam, QStringLiteral("Anna de Vries"));
    QCOMPARE(state().statusvlaggen[flag::wielen_uitgeprint], Integer(1));
    QCOMPARE(state().scores.scores_A[2], Integer(12));
    QVERIFY(frame->toolbar1().isEnabled());
    // Yes and then Cancel: the scores stay cleared.
    seam->clearRecords();
    seam->messageAnswers = {vbYes};
    frame->toolbar1().click(QStringLiteral("rlv-scores_laden"));
    // The clearing comes between the Yes and the dialog, so cancelling the dialog does not bring
    // the scores back. No file answer is queued, which counts as Cancel.
    QCOMPARE(seam->fileDialogs.size(), 1);
    QVERIFY(state().client.naam.isEmpty());
    QCOMPARE(state().statusvlaggen[flag::scores_in_geheugen], Integer(0));
    flush();
}

// Makes a main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestScoreScreens)
#include "tst_scorescreens.moc"
