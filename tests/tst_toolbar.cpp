/*
 * Checks toolbars at three levels. A model built from ten sample buttons shows the rules for keys,
 * groups, pressing and ignored clicks; a widget on the same sample shows that clicks go to the
 * model and that changes of the model come back to the actions. The last tests open the real
 * screens one by one, each in a fresh main window with its global state reset, and compare
 * tooltips and texts. Button positions count from 1, so 0 can mean "not found".
 */
#include "followup/followup_store.h"
#include "platform/programfolder.h"
#include "platform/scriptedui.h"
#include "platform/toolbar.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace rlv;
using namespace rlv::platform;

namespace {

// Only style and key are filled in; the other fields keep their defaults.
ToolButtonSetup b(ButtonStyle s, const char* key)
{
    ToolButtonSetup setup;
    setup.style = s;
    setup.key = QString::fromLatin1(key);
    return setup;
}

// 1 default, 2 sep, 3..5 group, 6 sep, 7 check, 8..9 group, 10 default
QList<ToolButtonSetup> sample()
{
    using S = ButtonStyle;
    // The check button at 7 stands directly before the group of 8 and 9, so the sample shows that
    // a group can end at something other than a separator.
    return {b(S::Default, "einde"), b(S::Separator, ""), b(S::Group, "a"), b(S::Group, "b"), b(S::Group, "c"),
            b(S::Separator, ""), b(S::Check, "about"), b(S::Group, "x"), b(S::Group, "y"), b(S::Default, "help")};
}

// Every screen with a toolbar, by form name ("" is the main window).
const char* const screensWithToolbars[] = {"",          "Gegevens",      "Uitleg",        "reclame5",
                                           "adressen",  "typ_in",        "wielen_scherm", "scores_scherm",
                                           "Printkeuze", "Verslag_handplan", "Volgladen",  "volgwielen",
                                           "volg_B_wielen", "volg_AB_wielen"};

// The main window, with a child's scores in memory, and the screen opened
// as its entry opens it; the main window itself for "".
struct OpenScreen {
    // Declared before the frame, so it exists before the main window is built and is still there
    // while the window is destroyed.
    std::unique_ptr<ScriptedUi> seam = std::make_unique<ScriptedUi>();
    std::unique_ptr<MDIForm1> frame;
    QWidget* widget = nullptr;

    explicit OpenScreen(const QString& name)
    {
        // The folder and the global state are set before the main window is created. Without the
        // reset, a row would start with whatever the previous screen left behind.
        setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
        state() = AppState{};
        // The child-data screen asks first when scores would be dropped.
        state().statusvlaggen[size_t(flag::scores_in_geheugen)] = name == QLatin1String("Gegevens") ? 0 : 1;
        followUpStore() = FollowUpStore{};
        frame = std::make_unique<MDIForm1>();
        frame->show();
        frame->activateOnce();
        widget = frame.get();
        if (name.isEmpty())
            return;
        if (name.startsWith(QLatin1String("vol")))
            frame->starten_volgsysteem();
        else
            frame->tonen_vragenlijstmenu();
        // Pressed from code, so no click handler runs. It must come before the screen is shown,
        // which is meant to find the button already pressed.
        if (name == QLatin1String("Gegevens"))
            frame->toolbar1().setPressed(4, true); // entered to fill in the questionnaires
        widget = frame->host().show(name);
    }
    ~OpenScreen()
    {
        // The window is destroyed before the other members. Objects marked with deleteLater would
        // otherwise wait for an event loop and could survive into the next row, so their deletion
        // is forced here.
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

class TestToolbar : public QObject {
    Q_OBJECT
private slots:
    void keysAndPositions();
    void groups_data();
    void groups();
    void clickPressesBeforeHandler();
    void checkToggles();
    void clicksIgnored_data();
    void clicksIgnored();
    void codeMayPressAnything();
    void widgetMirrorsModel();
    void tooltipsOfEveryScreen_data();
    void tooltipsOfEveryScreen();
    void noButtonShowsItsKey_data();
    void noButtonShowsItsKey();
};

void TestToolbar::keysAndPositions()
{
    ToolbarModel m(QStringLiteral("t"), sample());
    QCOMPARE(m.count(), 10);
    QCOMPARE(m.indexOf(QStringLiteral("about")), 7);
    QCOMPARE(m.indexOf(QStringLiteral("About")), 0); // keys compare exactly
    QCOMPARE(m.indexOf(QString()), 0);               // separators have no key
    QCOMPARE(m.key(10), QStringLiteral("help"));
    QCOMPARE(m.key(11), QString());
    QVERIFY(!m.pressed(0));
    // There is no return value to check; the call just has to come back without harm.
    m.setPressed(42, true); // out of range: nothing
}

void TestToolbar::groups_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("group");
    // Any member gives the whole run, itself included: 3 and 5 both give 3, 4, 5. Buttons of
    // another style give an empty list.
    QTest::newRow("first of run") << 3 << QList<int>{3, 4, 5};
    QTest::newRow("last of run") << 5 << QList<int>{3, 4, 5};
    QTest::newRow("after check") << 8 << QList<int>{8, 9};
    QTest::newRow("check") << 7 << QList<int>{};
    QTest::newRow("default") << 1 << QList<int>{};
}

void TestToolbar::groups()
{
    QFETCH(int, index);
    QFETCH(QList<int>, group);
    ToolbarModel m(QStringLiteral("t"), sample());
    QCOMPARE(m.groupOf(index), group);
}

// A handler may look at the pressed state to decide what to do, so the model must change it before
// it emits the signal. The lambda notes the state at that very moment.
void TestToolbar::clickPressesBeforeHandler()
{
    ToolbarModel m(QStringLiteral("t"), sample());
    QList<bool> pressedInHandler;
    connect(&m, &ToolbarModel::buttonClick, this, [&](int i, const QString&) { pressedInHandler << m.pressed(i); });
    QVERIFY(m.click(3));
    QVERIFY(m.click(4));
    // One entry per click so far. A signal sent too early would have noted false.
    QCOMPARE(pressedInHandler, (QList<bool>{true, true}));
    QVERIFY(!m.pressed(3)); // one of a group at a time
    QVERIFY(m.pressed(4));
    QVERIFY(m.click(8));
    QVERIFY(m.pressed(4)); // another group keeps its own
    QVERIFY(m.pressed(8));
    QVERIFY(m.click(1));
    QVERIFY(!m.pressed(1)); // a default button does not stay pressed
    // None pressed is allowed in a group.
    m.setPressed(4, false);
    QVERIFY(!m.pressed(3) && !m.pressed(4) && !m.pressed(5));
}

// Unlike a group button, a check button is released by a second click.
void TestToolbar::checkToggles()
{
    ToolbarModel m(QStringLiteral("t"), sample());
    m.click(7);
    QVERIFY(m.pressed(7));
    m.click(7);
    QVERIFY(!m.pressed(7));
}

// The first three rows each switch off one condition and leave the others on, so each is shown to
// be enough by itself. The separator is ignored with everything switched on.
void TestToolbar::clicksIgnored_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("toolbarEnabled");
    QTest::addColumn<bool>("buttonVisible");
    QTest::addColumn<bool>("buttonEnabled");
    QTest::newRow("disabled toolbar") << 3 << false << true << true;
    QTest::newRow("hidden button") << 3 << true << false << true;
    QTest::newRow("disabled button") << 3 << true << true << false;
    QTest::newRow("separator") << 2 << true << true << true;
}

void TestToolbar::clicksIgnored()
{
    QFETCH(int, index);
    QFETCH(bool, toolbarEnabled);
    QFETCH(bool, buttonVisible);
    QFETCH(bool, buttonEnabled);
    ToolbarModel m(QStringLiteral("t"), sample());
    QSignalSpy spy(&m, &ToolbarModel::buttonClick);
    m.setEnabled(toolbarEnabled);
    m.setVisible(index, buttonVisible);
    m.setButtonEnabled(index, buttonEnabled);
    // An ignored click must show in three ways: click() returns false, no signal is sent and the
    // pressed state stays as it was.
    QVERIFY(!m.click(index));
    QCOMPARE(spy.count(), 0);
    QVERIFY(!m.pressed(index));
}

// The limits on clicks do not hold for setPressed(): it works on a disabled toolbar and keeps a
// default button down. Only the rule of one pressed button per group stays in force.
void TestToolbar::codeMayPressAnything()
{
    ToolbarModel m(QStringLiteral("t"), sample());
    m.setEnabled(false);
    m.setPressed(1, true); // a default-style button
    m.setPressed(5, true);
    m.setPressed(3, true); // releases 5 of its group
    QVERIFY(m.pressed(1));
    QVERIFY(m.pressed(3));
    QVERIFY(!m.pressed(5));
    // The key is an alternative to the position; "about" is button 7.
    m.setPressed(QStringLiteral("about"), true);
    QVERIFY(m.pressed(7));
}

void TestToolbar::widgetMirrorsModel()
{
    ToolbarModel m(QStringLiteral("Toolbar1"), sample());
    ToolbarWidget w(&m, nullptr);
    QCOMPARE(w.objectName(), QStringLiteral("Toolbar1"));
    QSignalSpy spy(&m, &ToolbarModel::buttonClick);
    // A click on the widget goes through the model.
    w.action(1)->trigger();
    QCOMPARE(spy.count(), 1);
    // The second argument of the signal is the key; the first is the position.
    QCOMPARE(spy[0][1].toString(), QStringLiteral("einde"));
    QVERIFY(!w.action(1)->isChecked()); // Qt's own toggle undone
    w.action(4)->trigger();
    QVERIFY(w.action(4)->isChecked());
    // No click is involved here: the change in the model alone must update both actions, the one
    // pressed and the one released.
    m.setPressed(3, true);
    QVERIFY(w.action(3)->isChecked());
    QVERIFY(!w.action(4)->isChecked());
    m.setVisible(10, false);
    QVERIFY(!w.action(10)->isVisible());
    m.setEnabled(false);
    QVERIFY(!w.isEnabled());
    // The toolbar is disabled by now, yet the action still follows the model.
    m.setPressed(1, true);
    QVERIFY(w.action(1)->isChecked());
}

void TestToolbar::tooltipsOfEveryScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("tooltip");
    // The main window has an empty name, which is replaced in the row's label only; the test
    // itself still gets the empty string. Tips are read as UTF-8 because some hold characters such
    // as » and ë.
    auto rows = [](const char* screen, const char* toolbar, std::initializer_list<std::pair<int, const char*>> buttons) {
        for (const auto& [index, tip] : buttons)
            QTest::addRow("%s %s %d", *screen ? screen : "MDIForm1", toolbar, index)
                << QString::fromLatin1(screen) << QString::fromLatin1(toolbar) << index << QString::fromUtf8(tip);
    };
    // The tips are compared exactly, so leading and trailing blanks and the number of dots are
    // part of the expected text.
    rows("", "Toolbar_hoofdmenu", {{1, "Einde RLV-serie"}, {4, "Relavisor"}, {5, "RLV-volgsysteem"}, {9, "over....."}, {10, " help..."}});
    rows("", "Toolbar1", {{1, "einde RLV"}, {4, "invullen vragenlijst"}, {5, "typ-in scores"}, {8, "rlv-wielen"},
                          {9, "uitslag in cijfers"}, {10, "verslag"}, {11, "handelingsplan"}, {14, "laden rlv-scores"},
                          {15, "bewaren rlv-scores"}, {18, " help...."}});
    rows("", "Toolbar_volg", {{1, " einde volgsysteem "}, {4, " laden rlv-scores "}, {7, " help...."}});
    rows("Gegevens", "Toolbar2", {{1, " sluiten "}, {3, " verder met invullen vragenlijsten "}, {6, " help...."}});
    rows("Uitleg", "Toolbar1", {{1, " sluiten  "}, {3, " verder met vragenlijsten "}, {6, " help...."}});
    rows("reclame5", "Toolbar1", {{1, " sluiten  "}, {4, " naar adressen "}, {7, " help...."}});
    rows("adressen", "Toolbar1", {{1, " sluiten "}});
    rows("typ_in", "Toolbar2", {{1, " sluiten  "}, {6, " help...."}});
    rows("wielen_scherm", "Toolbar1", {{1, " sluiten  "}, {3, " printen relaschijven "}, {5, " help...."}});
    rows("scores_scherm", "Toolbar1", {{1, " sluiten  "}, {4, " printen scores "}, {5, " relaschijven "}, {8, " help...."}});
    rows("Printkeuze", "Toolbar1", {{1, " sluiten "}, {3, " terug naar wielen op scherm "}, {4, " printen "}, {6, " help "}});
    rows("Verslag_handplan", "Toolbar1",
         {{1, " sluiten  "}, {4, " printen verslag   "}, {5, " printen verslag met printerkeuze "}, {6, " verslag opslaan als... "},
          {7, " verslag openen... "}, {10, " kopiëren "}, {11, " knippen "}, {12, " plakken "}, {13, " alles selecteren "},
          {18, " lettertype..."}, {19, " vet "}, {20, " cursief "}, {21, " onderstreept "}, {22, " standaard "}, {25, " help..."}});
    rows("Volgladen", "Toolbar1", {{1, " sluiten "}, {4, " relaschijven  »kind - opvoeder« "},
                                   {5, " relaschijven  »kind - andere kinderen« "}, {6, " »kind - opvoeder« / »kind andere kinderen« "},
                                   {9, " segmentnamen toevoegen "}, {12, " help..."}});
    rows("volgwielen", "Toolbar1", {{1, " sluiten "}, {2, " terug naar laden "}, {5, ""},
                                    {8, " relaschijven »kind - andere kinderen« "},
                                    {9, " »kind-opvoeder« / »kind-andere kinderen«"}, {12, ""}});
    rows("volg_B_wielen", "Toolbar1", {{1, " sluiten "}, {2, " terug naar laden "}, {5, " printen "},
                                       {8, " relaschijven »kind - opvoeder«  "},
                                       {9, " »kind-opvoeder« / »kind-andere kinderen«"}, {12, ""}});
    rows("volg_AB_wielen", "Toolbar1", {{1, " sluiten "}, {2, " terug naar laden"}, {5, " printen "},
                                        {8, " relaschijven »kind - opvoeder«  "},
                                        {9, " relaschijven »kind - andere kinderen« "}, {12, ""}});
}

void TestToolbar::tooltipsOfEveryScreen()
{
    QFETCH(QString, screen);
    QFETCH(QString, toolbar);
    QFETCH(int, index);
    QFETCH(QString, tooltip);
    OpenScreen open(screen);
    QVERIFY2(open.widget, "the screen does not open");
    // Several screens have a bar named Toolbar1, as does the main window, so the search starts at
    // the opened screen and not at the frame.
    auto* bar = open.widget->findChild<ToolbarWidget*>(toolbar);
    QVERIFY(bar);
    QAction* action = bar->action(index);
    QVERIFY(action && !action->isSeparator());
    // What the pointer shows: the tooltip of the button of the action.
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    QVERIFY(button);
    QCOMPARE(button->toolTip(), tooltip);
    // QAction falls back to its text when it has no tooltip of its own. Where the table expects an
    // empty tip, the text must therefore be empty too.
    QCOMPARE(action->toolTip(), tooltip);
}

void TestToolbar::noButtonShowsItsKey_data()
{
    QTest::addColumn<QString>("screen");
    for (const char* name : screensWithToolbars)
        QTest::newRow(*name ? name : "MDIForm1") << QString::fromLatin1(name);
}

void TestToolbar::noButtonShowsItsKey()
{
    // Neither as tooltip nor as text: a key is the program's own name.
    QFETCH(QString, screen);
    OpenScreen open(screen);
    QVERIFY(open.widget);
    const QList<ToolbarWidget*> bars = open.widget->findChildren<ToolbarWidget*>();
    // A screen without any bar would pass the loop without a single check.
    QVERIFY(!bars.isEmpty());
    for (ToolbarWidget* bar : bars) {
        for (int i = 1; i <= bar->model()->count(); ++i) {
            const QString key = bar->model()->key(i);
            QAction* a = bar->action(i);
            // Separators have no key, so there is nothing they could show by mistake.
            if (key.isEmpty() || !a)
                continue;
            const QWidget* button = bar->widgetForAction(a);
            QVERIFY2(button->toolTip() != key, qPrintable(key));
            // The text may equal the key only when the button has a caption; then it is a label
            // meant for the user.
            QVERIFY2(a->text() != key || !bar->model()->caption(i).isEmpty(), qPrintable(key));
        }
    }
}

QTEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
