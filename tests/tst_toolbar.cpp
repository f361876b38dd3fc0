/*
 * Checks a toolbar model by itself and then the widget that shows it, on one fixed layout of ten
 * buttons. Buttons count from 1, so the index numbers in the tables are places in that layout, and
 * 0 stands for "not found". User clicks go through click(), which may refuse them, while
 * setPressed() lets code press buttons the user could not; both release the other buttons of a
 * group. Tests build their own model, so no pressed state carries over from one to the next.
 */
#include "platform/toolbar.h"

#include <QAction>
#include <QSignalSpy>
#include <QtTest>

using namespace rlv::platform;

namespace {

// Fills in style and key only. The other fields keep their defaults, and the click tests count on
// a button being visible and enabled by default.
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
    // The group at 8 follows the check button at 7 without a separator between them, so the layout
    // also shows that a change of style alone ends a group.
    return {b(S::Default, "einde"), b(S::Separator, ""), b(S::Group, "a"), b(S::Group, "b"), b(S::Group, "c"),
            b(S::Separator, ""), b(S::Check, "about"), b(S::Group, "x"), b(S::Group, "y"), b(S::Default, "help")};
}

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
    // 0 is what indexOf() gives for an unknown key, so the result of a failed lookup can be passed
    // on and simply reads as not pressed.
    QVERIFY(!m.pressed(0));
    m.setPressed(42, true); // out of range: nothing
}

// A group is an unbroken run of Group buttons. Asking from 3 and from 5 makes the search run
// forwards and backwards; both must give 3, 4, 5. Other styles get an empty list, not a list
// holding the button itself.
void TestToolbar::groups_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("group");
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

void TestToolbar::clickPressesBeforeHandler()
{
    ToolbarModel m(QStringLiteral("t"), sample());
    QList<bool> pressedInHandler;
    // The state is read inside the slot, while click() is still running. Read after click() has
    // returned, it could not show whether the press came before the signal.
    connect(&m, &ToolbarModel::buttonClick, this, [&](int i, const QString&) { pressedInHandler << m.pressed(i); });
    QVERIFY(m.click(3));
    QVERIFY(m.click(4));
    QCOMPARE(pressedInHandler, (QList<bool>{true, true}));
    QVERIFY(!m.pressed(3)); // one of a group at a time
    QVERIFY(m.pressed(4));
    QVERIFY(m.click(8));
    QVERIFY(m.pressed(4)); // another group keeps its own
    QVERIFY(m.pressed(8));
    // The return value says that the click was accepted, not that the button is now down: here it
    // is true although pressed(1) is false afterwards.
    QVERIFY(m.click(1));
    QVERIFY(!m.pressed(1)); // a default button does not stay pressed
    // None pressed is allowed in a group.
    m.setPressed(4, false);
    QVERIFY(!m.pressed(3) && !m.pressed(4) && !m.pressed(5));
}

void TestToolbar::checkToggles()
{
    ToolbarModel m(QStringLiteral("t"), sample());
    m.click(7);
    QVERIFY(m.pressed(7));
    m.click(7);
    QVERIFY(!m.pressed(7));
}

// Each of the first three rows spoils one condition and leaves the others good, so a failure
// points to the check that went missing.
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
    // A refused click has to show in three places: the return value, the absence of a signal and
    // the unchanged pressed state.
    QVERIFY(!m.click(index));
    QCOMPARE(spy.count(), 0);
    QVERIFY(!m.pressed(index));
}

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
    m.setPressed(QStringLiteral("about"), true);
    QVERIFY(m.pressed(7));
}

void TestToolbar::widgetMirrorsModel()
{
    ToolbarModel m(QStringLiteral("Toolbar1"), sample());
    // Declared after the model, so it is destroyed first and does not outlive the model it points
    // to.
    ToolbarWidget w(&m, nullptr);
    QCOMPARE(w.objectName(), QStringLiteral("Toolbar1"));
    QSignalSpy spy(&m, &ToolbarModel::buttonClick);
    // A click on the widget goes through the model.
    w.action(1)->trigger();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][1].toString(), QStringLiteral("einde"));
    QVERIFY(!w.action(1)->isChecked()); // Qt's own toggle undone
    w.action(4)->trigger();
    QVERIFY(w.action(4)->isChecked());
    // From here on the changes start at the model, and the actions have to follow without any
    // click.
    m.setPressed(3, true);
    QVERIFY(w.action(3)->isChecked());
    QVERIFY(!w.action(4)->isChecked());
    m.setVisible(10, false);
    QVERIFY(!w.action(10)->isVisible());
    m.setEnabled(false);
    QVERIFY(!w.isEnabled());
    m.setPressed(1, true);
    QVERIFY(w.action(1)->isChecked());
}

QTEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
