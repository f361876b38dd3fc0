/*
 * Drives the program's main window through its three modes, main menu, questionnaires and
 * follow-up, and checks toolbars, menus, pictures, help calls and child screens along the way.
 * init() builds a fresh MDIForm1 for each data row on top of a ScriptedUi, which records message
 * boxes, help calls, popups and program ends and supplies scripted answers. The tests click
 * toolbar buttons or trigger menu items on the frame, and its ScreenHost loads, activates and
 * unloads the screens. Unloaded screens are deleted later, so tests deliver DeferredDelete events
 * by hand where the object has to be gone.
 */
#include "followup/followup_store.h"
#include "platform/buttons.h"
#include "platform/programfolder.h"
#include "platform/scriptedui.h"
#include "scores/current_scores.h"
#include "shell/about.h"
#include "shell/installation.h"
#include "shell/status.h"
#include "shell/mainwindow.h"
#include "shell/openingsscherm.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QProcess>
#include <QtTest>
#include <memory>

using namespace rlv;
using namespace rlv::platform;

namespace {

// A stand-in screen that counts what happens to it.
class ProbeScreen : public ChildScreen {
    Q_OBJECT

public:
    explicit ProbeScreen(const QString& name, bool withMenu) : ChildScreen(name)
    {
        // Without a menu of its own the screen lets the frame's menus stay in the bar;
        // screenProtocol() relies on that for Vragenlijst_B2.
        if (withMenu) {
            QMenu* m = addMenu(QStringLiteral("menu_probe"), QStringLiteral("&Probe"));
            m->addAction(QStringLiteral("Sluiten"));
            setPopupMenu(m);
        }
        setHelpContextId(470);
    }
    void onActivate() override
    {
        ++activations;
        // The box comes from inside the activation itself, which is the situation
        // messageOnActivationOnce() tests.
        if (messageOnActivate)
            MsgBox(QStringLiteral("Er zijn geen scores!"), vbInformation);
    }
    void closeRequested() override
    {
        ++closeRequests;
        // The order counts: the screen leaves the host first, then the restore puts the toolbar
        // and the opening screen back. The object itself lives on until its DeferredDelete event.
        unloadMe();
        herstellen_vragenlijstmenu();
    }
    int activations = 0;
    int closeRequests = 0;
    bool messageOnActivate = false;
};

void registerProbes()
{
    for (const char* name : {"wielen_scherm", "Vragenlijst_A1", "Vragenlijst_B2", "Volgladen", "probe2"}) {
        const QString n = QLatin1String(name);
        // The name is captured by copy because the factory runs after this loop variable is gone.
        // Only Vragenlijst_B2 is built without a menu.
        ScreenHost::registerScreen(n, [n] { return new ProbeScreen(n, n != QLatin1String("Vragenlijst_B2")); });
    }
}

// Titles keep their ampersands, so comparisons also cover the Alt letters.
QStringList titles(const QList<QMenu*>& menus)
{
    QStringList out;
    for (QMenu* m : menus)
        out << m->title();
    return out;
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modes_data();
    void modes();
    void restoreFromBusyState();
    void screenProtocol();
    void unknownScreenDoesNothing();
    void messageOnActivationOnce();
    void closeBoxRunsClosingSteps();
    void aboutAndAddresses();
    void addressTextStructure();
    void popupOnRightRelease();
    void helpContexts();
    void eindeRelavisorWithScores();
    void coloursOfTheExitConfirmationAndCaptionBox_data();
    void coloursOfTheExitConfirmationAndCaptionBox();
    void focusedNeeShowsTheFocus();
    void endProgram();
    void followUpLoadQuestion_data();
    void followUpLoadQuestion();
    void openingPicturePlacement();
    void hiddenEntries_data();
    void hiddenEntries();
    void noDisplaySaysSoInOneLine_data();
    void noDisplaySaysSoInOneLine();
    void altLetterOpensItsMenuEveryTime_data();
    void altLetterOpensItsMenuEveryTime();
    void closingFrameWithUnsavedScores_data();
    void closingFrameWithUnsavedScores();

private:
    // isHidden() looks at the toolbar's own flag; isVisible() would also be false whenever the
    // frame itself is not on screen.
    bool toolbarShown(const QString& name) const { return !frame->toolbarWidget(name)->isHidden(); }
    // Empty when the opening screen is not loaded, so a comparison with a file name then fails
    // instead of crashing.
    QString picture() const
    {
        auto* s = frame->host().find<Openingsscherm>(QStringLiteral("openingsscherm"));
        return s ? s->pictureFile() : QString();
    }

    // Declared before the frame so that it is destroyed after it, the same order cleanup() uses.
    std::unique_ptr<ScriptedUi> seam;
    std::unique_ptr<MDIForm1> frame;
};

void TestShell::initTestCase()
{
    // Once for the run, before init() builds the first frame. RLV_PROGRAM_DIR comes from the build
    // and is also where noDisplaySaysSoInOneLine() finds the program.
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
}

void TestShell::init()
{
    // State first, then the seam, then the frame: the frame starts from empty data, and whatever
    // it shows while being built and activated already reaches the recorder.
    state() = AppState{};
    followUpStore() = FollowUpStore{};
    seam = std::make_unique<ScriptedUi>();
    frame = std::make_unique<MDIForm1>();
    registerProbes(); // in place of the real screens of those names
    frame->show();
    frame->activateOnce();
}

void TestShell::cleanup()
{
    // The frame goes first, then the screens still waiting for deletion, and the seam last, so
    // none of them is destroyed after the recorder it may call.
    frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    seam.reset();
}

void TestShell::modes_data()
{
    // A step is "toolbar:button key" for a click, "menu:name" for a menu item, or the word
    // volgsysteem for the procedure call. The f1Context column shows what lasts: follow-up mode
    // sets 103, and it is still 103 back in the main menu.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("f1Context");

    const QStringList mainMenus{QStringLiteral(" Hoofd&menu"), QStringLiteral("&Over"), QStringLiteral("&Help")};
    const QStringList questionnaireMenus{QStringLiteral("&RLV vragenlijsten"), QStringLiteral("&Uitslag scherm"),
                                         QStringLiteral("&Disk"), QStringLiteral("&Help")};
    const QStringList followUpMenus{QStringLiteral("&Menu volgsysteem"), QStringLiteral("&Disk"), QStringLiteral("&Help")};
    QTest::newRow("start") << QStringList{} << "Toolbar_hoofdmenu" << mainMenus << "rlvkleur_met.bmp" << 1000;
    QTest::newRow("relavisor button") << QStringList{"Toolbar_hoofdmenu:relavisor"} << "Toolbar1" << questionnaireMenus
                                      << "rlvkleur_zonder.bmp" << 1000;
    QTest::newRow("relavisor menu") << QStringList{"menu:Hoofd_Relavisor"} << "Toolbar1" << questionnaireMenus
                                    << "rlvkleur_zonder.bmp" << 1000;
    QTest::newRow("einde relavisor") << QStringList{"Toolbar_hoofdmenu:relavisor", "Toolbar1:einde"}
                                     << "Toolbar_hoofdmenu" << mainMenus << "rlvkleur_met.bmp" << 1000;
    QTest::newRow("einde relavisor menu") << QStringList{"menu:Hoofd_Relavisor", "menu:RLV_einde"}
                                          << "Toolbar_hoofdmenu" << mainMenus << "rlvkleur_met.bmp" << 1000;
    QTest::newRow("volgsysteem") << QStringList{"volgsysteem"} << "Toolbar_volg" << followUpMenus
                                 << "rlvkleur_zonder_7.bmp" << 103;
    QTest::newRow("einde volgsysteem") << QStringList{"volgsysteem", "Toolbar_volg:volg_annuleer"}
                                       << "Toolbar_hoofdmenu" << mainMenus << "rlvkleur_met.bmp" << 103;
    QTest::newRow("einde volgsysteem menu") << QStringList{"volgsysteem", "menu:volgsysteem_annuleer"}
                                            << "Toolbar_hoofdmenu" << mainMenus << "rlvkleur_met.bmp" << 103;
}

void TestShell::modes()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, toolbar);
    QFETCH(QStringList, menus);
    QFETCH(QString, picture);
    QFETCH(int, f1Context);

    QCOMPARE(frame->windowTitle(), QStringLiteral("Relavisor Brumo v.3"));
    QCOMPARE(state().text.versieregel, QStringLiteral("RLV versie 3/brumini"));
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1String("menu:"))) {
            frame->menuItem(step.mid(5))->trigger();
        } else if (step == QLatin1String("volgsysteem")) {
            // The button is stored hidden; the mode is entered by its procedure.
            QVERIFY(!frame->toolbarHoofdmenu().visible(5));
            frame->starten_volgsysteem();
        } else {
            const QStringList parts = step.split(QLatin1Char(':'));
            // click() must report success, so a misspelt key fails here and not in a later
            // comparison.
            QVERIFY(frame->toolbarWidget(parts[0])->model()->click(parts[1]));
        }
    }
    // Exactly one toolbar may be shown: the expected one has to be visible and the other two
    // hidden.
    for (const char* t : {"Toolbar_hoofdmenu", "Toolbar1", "Toolbar_volg"})
        QCOMPARE(toolbarShown(QLatin1String(t)), toolbar == QLatin1String(t));
    QCOMPARE(titles(frame->shownMenus()), menus);
    // The this-> reaches the helper, which the fetched local variable picture hides.
    QCOMPARE(this->picture(), picture);
    QCOMPARE(frame->host().active(), frame->host().find(QStringLiteral("openingsscherm")));
    if (toolbar == QLatin1String("Toolbar_hoofdmenu")) {
        QVERIFY(frame->toolbarHoofdmenu().isEnabled());
        // Back in the main menu no button may stay pressed, whichever way the mode was left.
        for (int i = 1; i <= 10; ++i)
            QVERIFY2(!frame->toolbarHoofdmenu().pressed(i), qPrintable(QString::number(i)));
    }
    if (toolbar == QLatin1String("Toolbar_volg"))
        QVERIFY(frame->toolbarVolg().isEnabled());
    // F1 on the frame, the help entries always 1000.
    frame->helpForActiveWindow();
    QCOMPARE(seam->helps.last().context, f1Context);
    QCOMPARE(seam->helps.last().file, QStringLiteral("rlv-help-bm.hlp"));
    frame->menuItem(QStringLiteral("help"))->trigger();
    QCOMPARE(seam->helps.last().context, 1000);
    QCOMPARE(seam->helps.last().command, 1);
}

// Puts toolbar, menus and screens into a deliberately bad state, then checks what
// herstellen_vragenlijstmenu() repairs: it enables the bar, shows button 18, releases the screen
// buttons, enables the menu items, unloads the questionnaires and loads the opening screen again.
void TestShell::restoreFromBusyState()
{
    frame->tonen_vragenlijstmenu();
    ToolbarModel& t = frame->toolbar1();
    // Pressing runs upwards through the groups, so a later button of a group releases an earlier
    // one. Button 10 is pressed again afterwards to be certain it is down before the restore.
    for (int i = 1; i <= t.count(); ++i)
        t.setPressed(i, true);
    t.setPressed(10, true); // the last of its group pressed
    t.setVisible(18, false);
    t.setEnabled(false);
    for (const char* item : {"vragenlijst_maken", "typ_in", "RLV_einde", "Scherm_wielen", "Disk_bewaren"})
        frame->menuItem(QLatin1String(item))->setEnabled(false);
    frame->host().unload(QStringLiteral("openingsscherm"));
    frame->host().show(QStringLiteral("Vragenlijst_A1"));
    frame->host().show(QStringLiteral("Vragenlijst_B2"));

    frame->herstellen_vragenlijstmenu();

    QVERIFY(t.isEnabled());
    QVERIFY(t.visible(18));
    // Groups allow one pressed button each; what code pressed last stays until released.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15})
        QVERIFY2(!t.pressed(i), qPrintable(QString::number(i)));
    QVERIFY(t.pressed(10)); // the report button keeps its state
    QVERIFY(t.pressed(18)); // 16 to 18 are not touched
    for (const char* item : {"vragenlijst_maken", "typ_in", "RLV_einde", "Scherm_wielen", "Disk_bewaren"})
        QVERIFY2(frame->menuItem(QLatin1String(item))->isEnabled(), item);
    // Enabling does not show these two: they are hidden in this frame, and the restore leaves
    // visibility alone.
    QVERIFY(!frame->menuItem(QStringLiteral("Scherm_Verslag"))->isVisible());
    QVERIFY(!frame->menuItem(QStringLiteral("Scherm_handelingsplan"))->isVisible());
    QVERIFY(!frame->host().isLoaded(QStringLiteral("Vragenlijst_A1")));
    QVERIFY(!frame->host().isLoaded(QStringLiteral("Vragenlijst_B2")));
    QVERIFY(frame->host().isLoaded(QStringLiteral("openingsscherm")));
    QCOMPARE(frame->host().active(), frame->host().find(QStringLiteral("openingsscherm")));
    QVERIFY(frame->host().active()->window()->isMaximized());
    // The mode stays the questionnaire mode.
    QVERIFY(toolbarShown(QStringLiteral("Toolbar1")));
    // Restoring when nothing is loaded but the opening screen only shows it.
    frame->herstellen_vragenlijstmenu();
    // A second restore must not load a second opening screen or bring anything else back.
    QCOMPARE(frame->host().loadedNames(), QStringList{QStringLiteral("openingsscherm")});
}

// Follows one screen from entry to close. Entry presses its button and disables the toolbar, so no
// other screen can be started from there meanwhile; the close command undoes both and the opening
// screen becomes active again.
void TestShell::screenProtocol()
{
    frame->tonen_vragenlijstmenu();
    QVERIFY(frame->toolbar1().click(QStringLiteral("wielen_scherm")));
    auto* screen = frame->host().find<ProbeScreen>(QStringLiteral("wielen_scherm"));
    QVERIFY(screen);
    QCOMPARE(frame->host().active(), screen);
    QVERIFY(frame->toolbar1().pressed(8));
    QVERIFY(!frame->toolbar1().isEnabled());
    QVERIFY(frame->toolbar1().visible(18)); // this screen's own load hides it, not the entry
    QCOMPARE(titles(frame->shownMenus()), QStringList{QStringLiteral("&Probe")});
    // Loading, showing and activating together may run onActivate() only once.
    QCOMPARE(screen->activations, 1);

    // A screen without menus of its own shows the frame's menus.
    frame->host().show(QStringLiteral("Vragenlijst_B2"));
    QVERIFY(titles(frame->shownMenus()).contains(QStringLiteral("&RLV vragenlijsten")));
    frame->host().unload(QStringLiteral("Vragenlijst_B2"));
    // The menu bar is read again only after the deletion, so it has to follow the remaining screen
    // and not the destroyed one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(titles(frame->shownMenus()), QStringList{QStringLiteral("&Probe")});

    screen->closeRequested(); // its own close command
    QVERIFY(!frame->host().isLoaded(QStringLiteral("wielen_scherm")));
    QVERIFY(frame->toolbar1().isEnabled());
    QVERIFY(!frame->toolbar1().pressed(8));
    QCOMPARE(frame->host().active(), frame->host().find(QStringLiteral("openingsscherm")));

    // Entries that hide the help button themselves: the menu item presses too.
    frame->menuItem(QStringLiteral("Scherm_wielen"))->trigger();
    QVERIFY(frame->toolbar1().pressed(8));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the unloaded one goes
}

// An entry whose screen has no registered factory must end as if it had not been used. Were the
// toolbar left disabled or button 10 pressed, there would be no screen whose closing could restore
// them.
void TestShell::unknownScreenDoesNothing()
{
    frame->tonen_vragenlijstmenu();
    // The report screen is not part of this program: its (hidden) entries do nothing.
    ToolbarModel& t = frame->toolbar1();
    // Shown first, so that hiding cannot be what keeps the click without effect.
    t.setVisible(10, true);
    t.click(QStringLiteral("verslag_scherm"));
    QVERIFY(t.isEnabled());
    QVERIFY(t.visible(18));
    for (int i = 1; i <= 18; ++i)
        QVERIFY(!t.pressed(i));
    QAction* item = frame->menuItem(QStringLiteral("Scherm_Verslag"));
    item->setVisible(true);
    item->setEnabled(true);
    item->trigger();
    QVERIFY(t.isEnabled());
    QVERIFY(!t.pressed(10));
    QCOMPARE(frame->host().loadedNames(), QStringList{QStringLiteral("openingsscherm")});
    // A key without an action does nothing.
    t.setVisible(11, true);
    t.click(11);
    QVERIFY(t.isEnabled());
}

void TestShell::messageOnActivationOnce()
{
    ScreenHost& host = frame->host();
    host.load(QStringLiteral("probe2"));
    auto* probe = host.find<ProbeScreen>(QStringLiteral("probe2"));
    // Loading alone already runs the activation once.
    QCOMPARE(probe->activations, 1);
    probe->messageOnActivate = true;
    host.unload(probe);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A screen that shows a box on activation: the box comes once.
    ScreenHost::registerScreen(QStringLiteral("probe3"), [] {
        // The flag is set inside the factory because the first activation comes right away, before
        // show() returns.
        auto* p = new ProbeScreen(QStringLiteral("probe3"), true);
        p->messageOnActivate = true;
        return p;
    });
    host.show(QStringLiteral("probe3"));
    QCOMPARE(seam->messages.size(), 1);
    // The window system reactivates the screen when the box closes.
    QMdiSubWindow* window = host.find(QStringLiteral("probe3"))->window();
    // Stands in for the window system: the active window is cleared and set again, and the signal
    // is emitted by hand in case the area reports no change. onActivate() must not run for this,
    // or every closed box would open the next one.
    host.area()->setActiveSubWindow(nullptr);
    host.area()->setActiveSubWindow(window);
    emit host.area()->subWindowActivated(window);
    QCOMPARE(seam->messages.size(), 1);
    // Another screen in between: activation runs again.
    host.show(QStringLiteral("openingsscherm"));
    host.show(QStringLiteral("probe3"));
    QCOMPARE(seam->messages.size(), 2);
}

// A close request from the window does not close it directly. It is refused and passed to
// closeRequested(), where a screen with closing steps unloads itself and restores the menus.
void TestShell::closeBoxRunsClosingSteps()
{
    frame->tonen_vragenlijstmenu();
    frame->toolbar1().click(QStringLiteral("wielen_scherm"));
    auto* screen = frame->host().find<ProbeScreen>(QStringLiteral("wielen_scherm"));
    // close() returns false although the screen is unloaded, because the unloading happens through
    // closeRequested() and not through an accepted close event.
    QVERIFY(!screen->window()->close()); // the close box: the screen decides
    QCOMPARE(screen->closeRequests, 1);
    QVERIFY(!frame->host().isLoaded(QStringLiteral("wielen_scherm")));
    QVERIFY(frame->toolbar1().isEnabled());
    QVERIFY(!frame->toolbar1().pressed(8));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Ctrl+F4 closes the active screen the same way, frameless ones included.
    frame->toolbarHoofdmenu().setEnabled(true);
    frame->tonen_hoofdmenu();
    frame->toolbarHoofdmenu().click(QStringLiteral("about"));
    QVERIFY(frame->host().isLoaded(QStringLiteral("reclame5")));
    QAction* ctrlF4 = frame->findChild<QAction*>(QStringLiteral("CtrlF4_sluiten"));
    QCOMPARE(ctrlF4->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    // The action works on whichever screen is active, here reclame5, and has to enable the main
    // toolbar and release button 9 as well.
    ctrlF4->trigger();
    QVERIFY(!frame->host().isLoaded(QStringLiteral("reclame5")));
    QVERIFY(frame->toolbarHoofdmenu().isEnabled());
    QVERIFY(!frame->toolbarHoofdmenu().pressed(9));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A screen without closing steps of its own stays open.
    QVERIFY(!frame->host().active()->window()->close());
    QVERIFY(frame->host().isLoaded(QStringLiteral("openingsscherm")));
}

// Goes from the main menu to the about screen, on to the addresses and back, by toolbar first and
// by menu the second time. The main toolbar is disabled on entry and is enabled again only when
// the last screen of the chain closes.
void TestShell::aboutAndAddresses()
{
    ToolbarModel& main = frame->toolbarHoofdmenu();
    QVERIFY(main.click(QStringLiteral("about")));
    ScreenHost& host = frame->host();
    QVERIFY(main.pressed(9));
    QVERIFY(!main.isEnabled());
    QVERIFY(!main.visible(10));
    QVERIFY(!host.isLoaded(QStringLiteral("openingsscherm")));
    auto* about = host.find<Reclame5>(QStringLiteral("reclame5"));
    QVERIFY(about);
    QCOMPARE(host.active(), about);
    QCOMPARE(titles(frame->shownMenus()), (QStringList{QStringLiteral("&Menu over..."), QStringLiteral("&Help")}));
    const Installation& inst = installation();
    // Guards the caption checks below: with empty installation texts two empty strings would
    // compare equal and prove nothing.
    QVERIFY(!inst.tekstProgrammeur.isEmpty() && !inst.naamAuteur2.isEmpty());
    // The line ends differ by label: Label1 and Label5 are joined with \n\r, Label6 with a bare
    // \n.
    QCOMPARE(about->findChild<CaptionLabel*>(QStringLiteral("Label1"))->caption(),
             inst.tekstProgrammeur.join(QStringLiteral("\n\r")));
    QCOMPARE(about->findChild<CaptionLabel*>(QStringLiteral("Label5"))->caption(),
             inst.tekstAuteur1.join(QStringLiteral("\n\r")));
    QCOMPARE(about->findChild<CaptionLabel*>(QStringLiteral("Label6"))->caption(),
             inst.tekstAuteur2.join(QStringLiteral("\n")));
    // The makers by name, as on the printed pages.
    QCOMPARE(about->findChild<CaptionLabel*>(QStringLiteral("Label3"))->caption(), QStringLiteral("Zandhover"));
    QCOMPARE(about->findChild<CaptionLabel*>(QStringLiteral("Label4"))->caption(), QStringLiteral("Krielmans"));
    QVERIFY(!about->findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());

    about->toolbar().click(QStringLiteral("help"));
    QCOMPARE(seam->helps.last().context, 105);

    // On to the addresses: the main toolbar stays disabled.
    state().text.werktekst = QStringLiteral("Sluiten van Relavisor");
    // The buffer holds other text at this point, so the comparisons below fail if the address text
    // is appended to it instead of replacing it.
    about->toolbar().click(QStringLiteral("over_adressen"));
    QVERIFY(!host.isLoaded(QStringLiteral("reclame5")));
    auto* adressen = host.find<Adressen>(QStringLiteral("adressen"));
    QVERIFY(adressen);
    QCOMPARE(host.active(), adressen);
    // Closing reclame5 on the way to the addresses must not run the full restore, which would
    // enable the toolbar behind an open screen.
    QVERIFY(!main.isEnabled());
    QVERIFY(!main.visible(10));
    const QString text = adressen->findChild<CaptionLabel*>(QStringLiteral("Label2"))->caption();
    QCOMPARE(text, addressText());
    QVERIFY(text.contains(QStringLiteral("Uitgeverij Kelmo")));
    QCOMPARE(state().text.werktekst, addressText());
    frame->helpForActiveWindow();
    QCOMPARE(seam->helps.last().context, 105);

    adressen->toolbar().click(QStringLiteral("adressen_annuleren"));
    QVERIFY(!host.isLoaded(QStringLiteral("adressen")));
    QVERIFY(main.isEnabled());
    QVERIFY(main.visible(10));
    QVERIFY(!main.pressed(9));
    QCOMPARE(picture(), QStringLiteral("rlvkleur_met.bmp"));
    QCOMPARE(host.active(), host.find(QStringLiteral("openingsscherm")));
    QCOMPARE(titles(frame->shownMenus()).first(), QStringLiteral(" Hoofd&menu"));

    // Twice in a run: the same text, whatever was in the buffer.
    state().text.werktekst = QStringLiteral("andere tekst");
    frame->menuItem(QStringLiteral("Over_Over"))->trigger();
    host.find<Reclame5>(QStringLiteral("reclame5"))->naarAdressen();
    QCOMPARE(host.find(QStringLiteral("adressen"))->findChild<CaptionLabel*>(QStringLiteral("Label2"))->caption(), text);
    // Its menu closes it too; the about screen closes by its own menu.
    host.find(QStringLiteral("adressen"))->menus().first()->actions().first()->trigger();
    QVERIFY(main.isEnabled());
    main.click(QStringLiteral("about"));
    host.find(QStringLiteral("reclame5"))->findChild<QAction*>(QStringLiteral("menu_over_annuleren"));
    for (QMenu* m : host.find(QStringLiteral("reclame5"))->menus())
        for (QAction* a : m->actions())
            if (a->objectName() == QLatin1String("menu_over_annuleren"))
                a->trigger();
    QVERIFY(!host.isLoaded(QStringLiteral("reclame5")));
    QVERIFY(main.isEnabled());
    QVERIFY(!main.pressed(9));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads the address text as blocks separated by empty lines. The first line of a block is its
// heading, in capitals and not indented; the lines after it are indented by exactly 8 spaces for
// an explanation or exactly 31 for a contact.
void TestShell::addressTextStructure()
{
    const QString text = addressText();
    QVERIFY(text.startsWith(QStringLiteral("\n\r")));
    QVERIFY(text.endsWith(QStringLiteral("\n\r")));
    // Lines end in \n\r, so \r\n can appear only where one line end directly follows another, that
    // is at an empty line.
    QVERIFY(!text.contains(QStringLiteral("\r\n")) || text.contains(QStringLiteral("\n\r\n\r")));
    // A text that starts and ends with the separator splits into an empty first and last entry:
    // "\n\rA\n\r" gives "", "A" and "".
    QStringList lines = text.split(QStringLiteral("\n\r"));
    QCOMPARE(lines.takeFirst(), QString()); // the empty first line
    QCOMPARE(lines.takeLast(), QString());  // after the last line end
    QStringList headings;
    bool blockStart = true;
    for (const QString& line : lines) {
        if (line.isEmpty()) {
            blockStart = true;
            continue;
        }
        if (blockStart) {
            QCOMPARE(line, line.toUpper());
            QVERIFY(!line.startsWith(QLatin1Char(' ')));
            headings << line;
            blockStart = false;
            continue;
        }
        // The character after the indent must not be a space. Without that test a line with 31
        // spaces would also pass as an explanation.
        const bool explanation = line.startsWith(QString(8, QLatin1Char(' '))) && line[8] != QLatin1Char(' ');
        const bool contact = line.startsWith(QString(31, QLatin1Char(' '))) && line[31] != QLatin1Char(' ');
        QVERIFY2(explanation || contact, qPrintable(line));
    }
    QCOMPARE(headings, (QStringList{QStringLiteral("HET COMPUTERPROGRAMMA:"), QStringLiteral("CURSUSSEN:"),
                                    QStringLiteral("INTERNETPAGINA'S RELAVISOR:"), QStringLiteral("E-MAILADRESSEN:")}));
    QVERIFY(text.contains(QStringLiteral("\n\r        Uitgever:")));
    QVERIFY(text.contains(QStringLiteral("\n\r        Auteurs :")));
}

void TestShell::popupOnRightRelease()
{
    frame->toolbarHoofdmenu().click(QStringLiteral("about"));
    ChildScreen* about = frame->host().find(QStringLiteral("reclame5"));
    about->resize(800, 600);
    QTest::mouseRelease(about, Qt::RightButton, {}, QPoint(2, 2));
    QCOMPARE(seam->popups.size(), 1);
    QCOMPARE(seam->popups.first()->objectName(), QStringLiteral("menu_over"));
    // Over a control: not the background.
    QWidget* frame1 = about->findChild<QWidget*>(QStringLiteral("Frame1"));
    // The event goes to the screen itself at a point inside Frame1, so the screen has to find out
    // what lies there before opening its menu. The left button after it must not open one either,
    // and the count stays 1.
    QTest::mouseRelease(about, Qt::RightButton, {}, frame1->geometry().center());
    QTest::mouseRelease(about, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(seam->popups.size(), 1);
}

// Keeps two kinds of help apart: the help buttons ask for 1000 in both modes tried, while F1
// follows the frame's own context, which starten_volgsysteem() sets to 103 and tonen_hoofdmenu()
// does not put back.
void TestShell::helpContexts()
{
    frame->toolbarHoofdmenu().click(QStringLiteral("help"));
    QCOMPARE(seam->helps.last().context, 1000);
    QCOMPARE(seam->helps.last().file, QStringLiteral("rlv-help-bm.hlp"));
    frame->starten_volgsysteem();
    frame->toolbarVolg().click(QStringLiteral("help"));
    QCOMPARE(seam->helps.last().context, 1000);
    frame->helpForActiveWindow();
    QCOMPARE(seam->helps.last().context, 103);
    frame->tonen_hoofdmenu();
    frame->helpForActiveWindow();
    QCOMPARE(seam->helps.last().context, 103); // for the rest of the run
    // The F1 key itself.
    seam->clearRecords();
    QAction* f1 = frame->findChild<QAction*>(QStringLiteral("F1_help"));
    QCOMPARE(f1->shortcut(), QKeySequence(Qt::Key_F1));
    f1->trigger();
    // Counted from zero after clearRecords(), so the key must reach help once and not twice.
    QCOMPARE(seam->helps.size(), 1);
}

void TestShell::coloursOfTheExitConfirmationAndCaptionBox_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("caption box") << QStringLiteral("Label3") << QColor(192, 192, 192);
    for (int i : {0, 1, 2, 4})
        QTest::newRow(qPrintable(QStringLiteral("check box %1").arg(i))) << QStringLiteral("Check1_%1").arg(i)
                                                                         << QColor(128, 128, 128);
}

void TestShell::coloursOfTheExitConfirmationAndCaptionBox()
{
    QFETCH(QString, widget);
    QFETCH(QColor, colour);
    frame->tonen_vragenlijstmenu();
    // With scores in memory the exit button opens the status screen, where these widgets live.
    state().statusvlaggen[flag::scores_in_geheugen] = 1;
    frame->toolbar1().click(QStringLiteral("einde"));
    // Pending show and layout events have to be handled before the widget is looked at and
    // grabbed.
    QCoreApplication::processEvents();
    auto* w = frame->findChild<QWidget*>(widget);
    QVERIFY(w && w->isVisible());
    // A corner, away from the caption and the tick.
    const QImage shot = w->grab().toImage();
    QCOMPARE(shot.pixelColor(shot.width() - 3, 2), colour);
}

// Compares the picture of the second button with and without focus by counting dark pixels on the
// top edge of its focus rectangle. The rectangle is read once and used for both grabs.
void TestShell::focusedNeeShowsTheFocus()
{
    frame->tonen_vragenlijstmenu();
    state().statusvlaggen[flag::scores_in_geheugen] = 1;
    frame->toolbar1().click(QStringLiteral("einde"));
    QCoreApplication::processEvents();
    PictureButton* nee = frame->host().find<Status>(QStringLiteral("status"))->command(2);
    QVERIFY(nee->hasFocus());
    const QRect focus = nee->focusRect();
    auto dark = [&focus](const QImage& shot) {
        int n = 0;
        // left() and right() both lie inside the rectangle, so the loop covers exactly width()
        // pixels; a gray value below 64 counts as dark.
        for (int x = focus.left(); x <= focus.right(); ++x)
            n += qGray(shot.pixel(x, focus.top())) < 64;
        return n;
    };
    const int focused = dark(nee->grab().toImage());
    // More than a third must be dark, which lets a broken line pass: of 60 pixels a dotted line
    // darkens 30, and 30 > 20.
    QVERIFY2(focused > focus.width() / 3, qPrintable(QString::number(focused)));
    nee->clearFocus();
    QCOMPARE(dark(nee->grab().toImage()), 0);
}

// Leaving the questionnaire mode depends on the value of scores_in_geheugen: 1 asks first, 0
// leaves at once and clears the client, and 2 does nothing.
void TestShell::eindeRelavisorWithScores()
{
    frame->tonen_vragenlijstmenu();
    state().client.naam = QStringLiteral("Anna Jansen");
    state().statusvlaggen[flag::scores_in_geheugen] = 1;
    frame->toolbar1().click(QStringLiteral("einde"));
    // The exit confirmation decides; until it does, nothing changes.
    QCOMPARE(frame->host().active()->objectName(), QStringLiteral("status"));
    QVERIFY(toolbarShown(QStringLiteral("Toolbar1")));
    QCOMPARE(state().client.naam, QStringLiteral("Anna Jansen"));
    QCOMPARE(state().statusvlaggen[flag::scores_in_geheugen], Integer(1));
    // It says no: the questionnaire mode stays.
    frame->host().find<Status>(QStringLiteral("status"))->nee();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frame->host().isLoaded(QStringLiteral("status")));
    QVERIFY(frame->toolbar1().isEnabled());
    // Any other value: nothing either.
    state().statusvlaggen[flag::scores_in_geheugen] = 2;
    frame->menuItem(QStringLiteral("RLV_einde"))->trigger();
    QVERIFY(toolbarShown(QStringLiteral("Toolbar1")));
    // Without scores: cleared but the surname and the date.
    state().statusvlaggen[flag::scores_in_geheugen] = 0;
    state().client.achternaam = QStringLiteral("Jansen");
    state().client.invuldatum = QStringLiteral("05 mrt 2004");
    state().statusvlaggen[flag::volgsysteem_aangevinkt] = 1;
    frame->toolbar1().click(QStringLiteral("einde"));
    QVERIFY(toolbarShown(QStringLiteral("Toolbar_hoofdmenu")));
    QVERIFY(state().client.naam.isEmpty());
    QCOMPARE(state().client.achternaam, QStringLiteral("Jansen"));
    QCOMPARE(state().statusvlaggen[flag::volgsysteem_aangevinkt], Integer(0));
}

// The seam counts the program ends instead of carrying them out, so the same test can go on with
// the menu item. With no scores in memory neither way asks anything.
void TestShell::endProgram()
{
    frame->toolbarHoofdmenu().click(QStringLiteral("einde rlv-serie"));
    QCOMPARE(seam->endProgramCalls, 1);
    QVERIFY(seam->messages.isEmpty());
    frame->menuItem(QStringLiteral("Hoofd_Einde"))->trigger();
    QCOMPARE(seam->endProgramCalls, 2);
}

void TestShell::followUpLoadQuestion_data()
{
    QTest::addColumn<int>("loaded");
    // An answer of 0 means that no question is expected and none is scripted.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    QTest::newRow("nothing loaded") << 0 << 0 << true;
    QTest::newRow("loaded, no") << 1 << int(vbNo) << false;
    QTest::newRow("loaded, yes") << 1 << int(vbYes) << true;
}

// Opening Volgladen over loaded follow-up scores asks first. Yes and the case with nothing loaded
// end the same: screen open, toolbar disabled, button 4 pressed, button 7 hidden and the name in
// volg_namen[1] cleared. No leaves all of that as it was.
void TestShell::followUpLoadQuestion()
{
    QFETCH(int, loaded);
    QFETCH(int, answer);
    QFETCH(bool, opens);
    frame->starten_volgsysteem();
    followUpStore().volg_namen[1] = QStringLiteral("Piet de Vries");
    state().statusvlaggen[flag::volgscores_geladen] = Integer(loaded);
    if (answer)
        seam->messageAnswers = {answer};
    frame->toolbarVolg().click(QStringLiteral("volg_laden"));
    if (loaded) {
        QCOMPARE(seam->messages.size(), 1);
        const MessageRequest& m = seam->messages[0];
        QCOMPARE(m.title, QStringLiteral("ATTENTIE"));
        // The second button, No, is the default, so a hasty Enter keeps the scores. The name is
        // stored in mixed case and shown in capitals.
        QCOMPARE(m.style, int(vbExclamation + vbYesNo + vbDefaultButton2));
        QCOMPARE(m.text, QStringLiteral(" De scores van PIET DE VRIES zijn nog in het geheugen!\n\r\n\r"
                                        "Als u kiest om verder te gaan gaan die scores verloren\n\r"
                                        "en kunt u nieuwe vragenlijsten invullen.\n\r\n\r"
                                        "Verder met invullen nieuwe vragenlijsten?"));
    } else {
        QVERIFY(seam->messages.isEmpty());
    }
    ToolbarModel& volg = frame->toolbarVolg();
    QCOMPARE(frame->host().isLoaded(QStringLiteral("Volgladen")), opens);
    QCOMPARE(volg.isEnabled(), !opens);
    QCOMPARE(volg.pressed(4), opens);
    QCOMPARE(volg.visible(7), !opens);
    QCOMPARE(followUpStore().volg_namen[1].isEmpty(), opens);
}

void TestShell::openingPicturePlacement()
{
    // Centred on the screen's width and the form's height; negative is allowed.
    QCOMPARE(Openingsscherm::placeBox(1280, 700, QSize(600, 400)), QPoint(340, 150));
    // Halves go to the even neighbour, so (500 - 601) / 2 = -50.5 and (301 - 400) / 2 = -49.5 both
    // end at -50.
    QCOMPARE(Openingsscherm::placeBox(500, 300, QSize(601, 401)), QPoint(-50, -50));  // -50.5 -> -50
    QCOMPARE(Openingsscherm::placeBox(1000, 301, QSize(600, 400)), QPoint(200, -50)); // -49.5 -> -50
    auto* s = frame->host().find<Openingsscherm>(QStringLiteral("openingsscherm"));
    QVERIFY(!s->pictureBox()->pixmap().isNull());
    QCOMPARE(s->objectName(), QStringLiteral("openingsscherm"));
    QCOMPARE(s->pictureBox()->objectName(), QStringLiteral("Picturebox_hoofdmenu"));
}

void TestShell::altLetterOpensItsMenuEveryTime_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QString>("menu");
    QTest::newRow("main menu") << "hoofdmenu" << QChar('O') << "Menu_over";
    QTest::newRow("questionnaires") << "vragenlijstmenu" << QChar('D') << "Menu_rlv_disk";
    QTest::newRow("follow-up") << "volgsysteem" << QChar('D') << "menu_volgsysteem_laden";
}

void TestShell::altLetterOpensItsMenuEveryTime()
{
    QFETCH(QString, mode);
    QFETCH(QChar, letter);
    QFETCH(QString, menu);
    if (mode == QLatin1String("vragenlijstmenu"))
        frame->tonen_vragenlijstmenu();
    else if (mode == QLatin1String("volgsysteem"))
        frame->starten_volgsysteem();
    QApplication::setActiveWindow(frame.get());
    // Shortcut keys act only in the active window, so without this wait the test could fail for
    // reasons outside the menus.
    QVERIFY(QTest::qWaitForWindowActive(frame.get()));

    // Every letter stands once in the bar: a menu with the same letter, even
    // a hidden one, would take every other press of the key.
    QSet<QChar> letters;
    for (QMenu* m : frame->shownMenus()) {
        // The letter follows the ampersand: " Hoofd&menu" gives M. For a title without one
        // indexOf() returns -1 and the title is left out of the comparison.
        const qsizetype amp = m->title().indexOf(QLatin1Char('&'));
        if (amp >= 0)
            QVERIFY2(!letters.contains(m->title()[amp + 1].toUpper()), qPrintable(m->title()));
        if (amp >= 0)
            letters.insert(m->title()[amp + 1].toUpper());
    }

    // Qt's key codes for letters equal their capital Latin-1 codes, so 'O' is Key_O; the letters
    // in the data table must therefore be capitals.
    const auto key = Qt::Key(letter.unicode());
    // Three rounds, since a shared letter could still open the right menu on the first press.
    for (int round = 1; round <= 3; ++round) {
        QTest::keyClick(frame.get(), key, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY2(popup, qPrintable(QStringLiteral("round %1").arg(round)));
        QCOMPARE(popup->objectName(), menu);
        popup->close();
        // A box in between, as after loading or saving.
        MsgBox(QStringLiteral("tussendoor"), vbInformation);
        // No popup may stay open here, or the next round would find the old one and not a newly
        // opened one.
        QVERIFY(!QApplication::activePopupWidget());
    }
}

void TestShell::closingFrameWithUnsavedScores_data()
{
    QTest::addColumn<int>("inMemory");
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<bool>("ends");
    QTest::newRow("nothing in memory") << 0 << 0 << 0 << true;
    QTest::newRow("saved") << 1 << 1 << 0 << true;
    QTest::newRow("unsaved, No") << 1 << 0 << int(vbNo) << false;
    QTest::newRow("unsaved, Yes") << 1 << 0 << int(vbYes) << true;
}

// Closing the frame with scores in memory that are not saved asks first. close() returns whether
// the close was accepted, and the program end may be requested only in that case.
void TestShell::closingFrameWithUnsavedScores()
{
    QFETCH(int, inMemory);
    QFETCH(int, saved);
    QFETCH(int, answer);
    QFETCH(bool, ends);
    frame->tonen_vragenlijstmenu();
    state().client.naam = QStringLiteral("Anna de Vries");
    state().statusvlaggen[flag::scores_in_geheugen] = inMemory;
    state().statusvlaggen[flag::scores_bewaard] = saved;
    if (answer)
        seam->messageAnswers.push_back(answer);

    QCOMPARE(frame->close(), ends);

    QCOMPARE(seam->endProgramCalls, ends ? 1 : 0);
    QCOMPARE(seam->messages.size(), answer ? 1 : 0);
    if (answer) {
        const MessageRequest& m = seam->messages[0];
        QCOMPARE(m.title, QStringLiteral("ATTENTIE"));
        QCOMPARE(m.buttons(), int(vbYesNo));
        QCOMPARE(m.defaultResult(), int(vbNo));
        QVERIFY(m.text.startsWith(QStringLiteral(" De scores van ANNA DE VRIES zijn nog in het geheugen!")));
        QCOMPARE(seam->unansweredMessages, 0);
    }
    if (!ends) { // nothing lost, nothing closed
        QVERIFY(frame->isVisible());
        QCOMPARE(state().statusvlaggen[flag::scores_in_geheugen], Integer(1));
        QCOMPARE(frame->host().active(), frame->host().find(QStringLiteral("openingsscherm")));
    }
}

// The generated main() needs only the class declaration, so test functions can be defined below
// this line.
QTEST_MAIN(TestShell)
void TestShell::hiddenEntries_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("shown");
    QTest::newRow("as stored") << QStringList{} << false;
    QTest::newRow("--alle-onderdelen") << QStringList{"--alle-onderdelen"} << true;
    // One unknown option rejects the whole list, also when a valid one comes before it.
    QTest::newRow("unknown option") << QStringList{"--alle-onderdelen", "--alles"} << false;
}

void TestShell::hiddenEntries()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, shown);
    QString error;
    const std::optional<StartOptions> options = parseStartOptions(QStringList{"relavisor"} + arguments, &error);
    if (arguments.contains(QStringLiteral("--alles"))) {
        QVERIFY(!options);
        QVERIFY2(error.contains(QLatin1String("\"--alles\"")), qPrintable(error));
        return;
    }
    QVERIFY(options);
    // The frame from init() goes first; a plain assignment would build the new one while the old
    // one still existed.
    frame.reset();
    frame = std::make_unique<MDIForm1>(*options);
    frame->show();
    frame->activateOnce();

    ToolbarModel& hoofdmenu = frame->toolbarHoofdmenu();
    ToolbarModel& t = frame->toolbar1();
    QAction* verslag = frame->menuItem(QStringLiteral("Scherm_Verslag"));
    QCOMPARE(hoofdmenu.visible(5), shown);
    // Model and widget are both checked, since a value in the model could fail to reach the bar on
    // screen.
    QCOMPARE(frame->toolbarWidget(QStringLiteral("Toolbar_hoofdmenu"))->action(5)->isVisible(), shown);
    QCOMPARE(t.visible(10), shown);
    QCOMPARE(verslag->isVisible(), shown);
    QVERIFY(!verslag->isEnabled()); // stored disabled either way
    QVERIFY(!t.visible(11));
    QVERIFY(!frame->menuItem(QStringLiteral("Scherm_handelingsplan"))->isVisible());

    // A toolbar's pictures are read when it is first shown, a button's when it shows.
    ToolbarWidget* bar1 = frame->toolbarWidget(QStringLiteral("Toolbar1"));
    // Toolbar1 has not been shown in this frame yet, so its icons must still be empty, whereas the
    // main toolbar has loaded its own.
    QVERIFY(bar1->action(1)->icon().isNull());
    QVERIFY(!frame->toolbarWidget(QStringLiteral("Toolbar_hoofdmenu"))->action(1)->icon().isNull());

    // The screen protocol enables the item and leaves what is shown as it is.
    frame->tonen_vragenlijstmenu();
    QCOMPARE(bar1->action(10)->isVisible(), shown);
    QVERIFY(!bar1->action(1)->icon().isNull());
    // Button 10 has a picture exactly when the option shows it; button 11 is hidden either way and
    // stays empty.
    QCOMPARE(bar1->action(10)->icon().isNull(), !shown);
    QVERIFY(bar1->action(11)->icon().isNull());
    frame->herstellen_vragenlijstmenu();
    QCOMPARE(verslag->isEnabled(), shown); // a hidden item never counts as enabled
    QCOMPARE(verslag->isVisible(), shown);
    QCOMPARE(t.visible(10), shown);
    QVERIFY(!t.visible(11));

    // The follow-up button, once shown, enters the follow-up mode.
    frame->tonen_hoofdmenu();
    if (shown) {
        QVERIFY(hoofdmenu.click(QStringLiteral("volgsysteem")));
        QVERIFY(toolbarShown(QStringLiteral("Toolbar_volg")));
    }
}

void TestShell::noDisplaySaysSoInOneLine_data()
{
    QTest::addColumn<QString>("display"); // empty: none set
    QTest::newRow("no display") << QString();
    QTest::newRow("display that does not answer") << QStringLiteral(":4711");
}

// Starts the real program as a separate process, because a missing display ends it at start-up. It
// has to finish by itself with code 1 and one line on the error output.
void TestShell::noDisplaySaysSoInOneLine()
{
    QFETCH(QString, display);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM has to go as well: set to offscreen, as a test run may have it, it would let
    // the program start without a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(RLV_PROGRAM_DIR "/relavisor"), {});
    QVERIFY(program.waitForFinished(60000));
    // Qt aborts when it finds no usable platform, which would count as CrashExit; NormalExit
    // therefore shows that the program dealt with the missing display itself.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    // The comparison is exact, so an extra line from Qt or another library would fail the test.
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), noDisplayMessage() + QLatin1Char('\n'));
    QVERIFY(program.readAllStandardOutput().isEmpty());
}

#include "tst_shell.moc"
