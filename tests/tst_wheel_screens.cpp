#include "platform/basics.h"
#include "platform/programfolder.h"
#include "platform/scriptedui.h"
#include "platform/surface.h"
#include "printing/print_service.h"
#include "printing/printen_uitslag.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"
#include "wheels/figures.h"
#include "wheels/scores_scherm.h"
#include "wheels/wheel_model.h"
#include "wheels/wielen_scherm.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace rlv;
using namespace rlv::platform;
using namespace rlv::wheels;

namespace {

// The tests compare this text exactly, so the run of spaces and the carriage return at its end are
// part of the expected message.
const QString noScores = QStringLiteral("Er zijn geen vragenlijsten ingevuld of geladen!    \r");

// Fills the global state with a child and sets flag 0, enough for both screens to open without
// their message. Call it before opening a screen, because the drawing happens on activation.
// Scores and answers keep their start values, so a test sets only those it looks at.
void enterChild()
{
    AppState& st = state();
    st.client.naam = QStringLiteral("Anna Jansen");
    st.client.geslacht = QStringLiteral("v");
    st.client.leeftijd = QStringLiteral("4");
    st.client.ingevuld_door = QStringLiteral("Juf Petra");
    st.client.invuldatum = QStringLiteral("05 mrt 2004");
    st.statusvlaggen[0] = 1;
}

// Gives the titles in menu order, ampersands included, so a comparison also checks the order of
// the menus and their shortcut letters.
QStringList titles(const QList<QMenu*>& menus)
{
    QStringList out;
    for (QMenu* m : menus)
        out << m->title();
    return out;
}

// A menu item of a screen's own menus.
QAction* item(ChildScreen* screen, const QString& name)
{
    // Searches the menus in order, submenus included, and the first action with that object name
    // wins. An unknown name gives null, and the tests trigger the result directly, so the name
    // must exist in the menus of that screen.
    for (QMenu* menu : screen->menus())
        if (auto* a = menu->findChild<QAction*>(name))
            return a;
    return nullptr;
}

// What the wheels screen draws on an empty picture of its drawing area.
QImage freshDrawing(WielenScherm& screen)
{
    // Repeats the screen's drawing on a blank image of the same size, with the window colour as
    // background. Comparing this with the screen's own picture shows whether anything of an
    // earlier drawing was left behind, such as wheels of another size.
    const QSize area = screen.drawingArea();
    QImage image(area, QImage::Format_RGB32);
    setScreenResolution(image);
    image.fill(screen.palette().color(QPalette::Window));
    {
        // The surface lives in its own block, so it is gone before the image is returned and
        // nothing is still painting on it.
        PainterSurface s(&image, 96);
        s.setForeColor(DrawnScreen::windowTextColor());
        drawWheelsPicture(s, wheelsLayout(area.width(), area.height()), state());
    }
    return image;
}

bool near(double a, double b, double tolerance = 0.005)
{
    return std::abs(a - b) <= tolerance;
}

} // namespace

class TestWheelScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layoutOfThePart();
    void layoutRoundsHalfToEven_data();
    void layoutRoundsHalfToEven();
    void wideAreasLayOutOnTheExampleProportion_data();
    void wideAreasLayOutOnTheExampleProportion();
    void pictureDrawingOrder();
    void figuresAreServed();

    void wheelsScreenShowsTheResult();
    void boxesShowTheStartOfLongTexts();
    void footerBoxesCentreTheirText();
    void wheelsScreenWithoutScores();
    void wheelsScreenRedrawsOnlyWhenActivated();
    void backFromThePrintChoiceDrawsForTheNewSize();
    void bottomToolbarsAreOpaque_data();
    void bottomToolbarsAreOpaque();
    void wheelsScreenEntries();

    void scoreTableLayout();
    void scoreTableStretchesColumns();
    void scoreTableFitsTheArea_data();
    void scoreTableFitsTheArea();
    void scoreTableValues_data();
    void scoreTableValues();
    void scoreScreenWithoutScores();
    void scoreScreenShowsTheTable();
    void scoreScreenToTheWheels();
    void scoreScreenPrint();

private:
    // Opens a screen the way a user does, through a button of the main toolbar, so the toolbar and
    // menu changes that go with it happen too. The result is null when the host has no such screen
    // afterwards, for example because it closed itself while opening.
    template <typename T> T* open(const QString& key, const QString& form)
    {
        frame->tonen_vragenlijstmenu();
        frame->toolbar1().click(key);
        return frame->host().find<T>(form);
    }

    // Members are destroyed in reverse order, so with the interface declared first the window goes
    // before it, even when cleanup has not run.
    std::unique_ptr<ScriptedUi> seam;
    std::unique_ptr<MDIForm1> frame;
};

// Runs once, before the first test. The figures are read from files under this folder, which the
// build passes in as a macro.
void TestWheelScreens::initTestCase()
{
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
}

// Runs before each test and each data row. The state is global, so without the reset a row would
// see the scores of the row before it. The scripted interface is created before the window, so
// that a message during start-up is recorded instead of blocking the run.
void TestWheelScreens::init()
{
    state() = AppState{};
    seam = std::make_unique<ScriptedUi>();
    frame = std::make_unique<MDIForm1>();
    frame->resize(1100, 800);
    frame->show();
    frame->activateOnce();
}

// The window goes first, and the pending deleteLater calls are then carried out at once, so that
// screens closed during the test are destroyed while the scripted interface still exists. The
// print hook is cleared because a test may have stored a lambda there that refers to its own local
// variables.
void TestWheelScreens::cleanup()
{
    frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    seam.reset();
    printen_uitslag_procedure() = nullptr;
}

// Checks the numbers at the example size of 1028 x 602. The wheel centres stand at a quarter and
// three quarters of the width, 257 and 771, and at half the height, 301. The distance d is R
// divided by the square root of two: 144 / 1.41421 = 101.82.
void TestWheelScreens::layoutOfThePart()
{
    const WheelsLayout l = wheelsLayout(1028, 602);
    QCOMPARE(l.R, 144);
    QCOMPARE(l.r, 123);
    QCOMPARE(l.aCentre, QPoint(257, 301));
    QCOMPARE(l.bCentre, QPoint(771, 301));
    QVERIFY(near(l.d, 101.82));
    // Both radii are sixteenths of r: a score of 12 reaches 123 / 16 x 12 = 92.25 and a score of 4
    // reaches 30.75. They stay fractions; rounding is done for R, r and the centres.
    QCOMPARE(l.r / 16.0 * 12, 92.25);
    QCOMPARE(l.r / 16.0 * 4, 30.75);
    // The label positions are fixed shares of the width and are kept unrounded here: 0.05 x 1028 =
    // 51.4, 0.58 x 1028 = 596.24 and 0.8 x 1028 = 822.4. The screen rounds them only when it
    // places its labels.
    QVERIFY(near(l.label1Left, 51.4, 1e-9));
    QVERIFY(near(l.label2Left, 596.24, 1e-9));
    QVERIFY(near(l.label7Left, 822.4, 1e-9));
    QCOMPARE(l.labelTop, 30);
    QCOMPARE(l.figure(Figure::Baasje), QRect(727, 11, 88, 142));
    QCOMPARE(l.figure(Figure::Tegen), QRect(527, 218, 90, 166));
    QCOMPARE(l.figure(Figure::Verlegen), QRect(724, 449, 94, 119));
    QCOMPARE(l.figure(Figure::Mee), QRect(919, 223, 115, 156));
    QCOMPARE(l.words[0].text, QStringLiteral("winnen"));
    QVERIFY(near(l.words[0].x, 141.35));
    QVERIFY(near(l.words[0].y, 154.67));
    QCOMPARE(l.words[7].text, QStringLiteral("leiden"));
    QVERIFY(near(l.fontSize, 1.028, 1e-9));
    // Too small for the screen's font: the words show at its smallest size.
    QCOMPARE(l.wordFontSize, 8.0);
    QCOMPARE(l.aWheel().R, 144.0);
    QCOMPARE(l.bWheel().cx, 771.0);
}

// The sizes are chosen so that a quarter, three quarters or half of them ends in exactly .5, where
// rounding to even and rounding upwards part. The rows need both directions: 257.5 goes up to 258,
// but 256.5 goes down to 256.
void TestWheelScreens::layoutRoundsHalfToEven_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<QPoint>("aCentre");
    QTest::addColumn<QPoint>("bCentre");
    QTest::addColumn<int>("R");
    QTest::addColumn<QRect>("tegen");
    QTest::addColumn<QRect>("verlegen");

    // 257.5 -> 258, 772.5 -> 772, 301.5 -> 302
    QTest::newRow("1030 x 603") << 1030 << 603 << QPoint(258, 302) << QPoint(772, 302) << 144
                                << QRect(528, 219, 91, 166) << QRect(725, 450, 94, 119);
    // 256.5 -> 256, 769.5 -> 770, 300.5 -> 300
    QTest::newRow("1026 x 601") << 1026 << 601 << QPoint(256, 300) << QPoint(770, 300) << 144
                                << QRect(526, 217, 90, 166) << QRect(723, 448, 94, 119);
    // R: 143.5 -> 144; Tegen's top 300 - 165/2 = 217.5 -> 218
    QTest::newRow("1025 x 600") << 1025 << 600 << QPoint(256, 300) << QPoint(769, 300) << 144
                                << QRect(525, 218, 90, 165) << QRect(722, 448, 94, 119);
    // Verlegen's left 806 - 99/2 = 756.5 -> 756
    QTest::newRow("1075 x 640") << 1075 << 640 << QPoint(269, 320) << QPoint(806, 320) << 151
                                << QRect(551, 232, 95, 176) << QRect(756, 475, 99, 126);
}

void TestWheelScreens::layoutRoundsHalfToEven()
{
    // The names and types fetched here must match the columns added in the data slot exactly, or
    // Qt Test stops the run.
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(QPoint, aCentre);
    QFETCH(QPoint, bCentre);
    QFETCH(int, R);
    QFETCH(QRect, tegen);
    QFETCH(QRect, verlegen);
    const WheelsLayout l = wheelsLayout(W, H);
    QCOMPARE(l.aCentre, aCentre);
    QCOMPARE(l.bCentre, bCentre);
    QCOMPARE(l.R, R);
    QCOMPARE(l.figure(Figure::Tegen), tegen);
    QCOMPARE(l.figure(Figure::Verlegen), verlegen);
}

// An area wider than 1028 : 602 is laid out on a centred part with that proportion, and one that
// is narrower is used whole. For 1920 x 400 the part is 400 x 1028 / 602 = 683 wide and starts at
// (1920 - 683) / 2 = 618.5, which rounds to the even 618.
void TestWheelScreens::wideAreasLayOutOnTheExampleProportion_data()
{
    QTest::addColumn<QSize>("drawingArea");
    QTest::addColumn<QRect>("laidOut");
    QTest::newRow("the example") << QSize(1028, 602) << QRect(0, 0, 1028, 602);
    QTest::newRow("narrower") << QSize(1028, 700) << QRect(0, 0, 1028, 700);
    QTest::newRow("a little wider") << QSize(1030, 602) << QRect(1, 0, 1028, 602);
    // 1366 x 768 maximised: 600 × 1028 / 602 = 1024.6 -> 1025, centred at 170.5 -> 170
    QTest::newRow("wide screen") << QSize(1366, 600) << QRect(170, 0, 1025, 600);
    QTest::newRow("very wide") << QSize(1920, 400) << QRect(618, 0, 683, 400);
}

// The wheel size follows the width, with R 144 at 1028 and 151 at 1075. Without a limit a wide,
// low screen would get wheels and figures too tall for it, which is what the proportion prevents.
void TestWheelScreens::wideAreasLayOutOnTheExampleProportion()
{
    QFETCH(QSize, drawingArea);
    QFETCH(QRect, laidOut);
    QCOMPARE(wheelsArea(drawingArea.width(), drawingArea.height()), laidOut);
    // The Part's layout of an area of that size, moved to where it stands.
    const WheelsLayout l = wheelsLayout(drawingArea.width(), drawingArea.height());
    // Laying out an area of exactly the limited size gives the reference. The real layout must
    // equal it with x moved by dx, while sizes, fonts and y positions stay the same.
    const WheelsLayout own = wheelsLayout(laidOut.width(), laidOut.height());
    const int dx = laidOut.left();
    // W and H keep the size of the whole drawing area, not of the centred part. The screen tests
    // rely on this when they compare the layout's size with the screen's.
    QCOMPARE(QSize(l.W, l.H), drawingArea);
    QCOMPARE(l.area, laidOut);
    QCOMPARE(l.R, own.R);
    QCOMPARE(l.r, own.r);
    QCOMPARE(l.aCentre, own.aCentre + QPoint(dx, 0));
    QCOMPARE(l.bCentre, own.bCentre + QPoint(dx, 0));
    QCOMPARE(l.fontSize, own.fontSize);
    QCOMPARE(l.label7Left, own.label7Left + dx);
    for (const Figure f : allFigures)
        QCOMPARE(l.figure(f), own.figure(f).translated(dx, 0));
    for (size_t i = 0; i < l.words.size(); ++i) {
        QCOMPARE(l.words[i].x, own.words[i].x + dx);
        QCOMPARE(l.words[i].y, own.words[i].y);
    }
    // The words stand beside their wheel, never under it: "leiden" and
    // "volgen" right of the A-wiel's centre and within the left half.
    for (size_t i : {size_t(5), size_t(7)}) {
        QVERIFY(l.words[i].x > l.aCentre.x());
        QVERIFY(l.words[i].x < laidOut.left() + laidOut.width() / 2.0);
    }
    // The Baasje figure keeps its head on the screen.
    QVERIFY(l.figure(Figure::Baasje).top() >= 0);
}

// Later calls paint over earlier ones, so the order is part of the result: the figures and words
// come last and lie on top of the wheels. The recording surface keeps the calls without painting,
// which makes the order visible.
void TestWheelScreens::pictureDrawingOrder()
{
    enterChild();
    const WheelsLayout l = wheelsLayout(1028, 602);
    RecordingSurface s(96, 1028, 602);
    drawWheelsPicture(s, l, state());
    const QStringList ops = s.ops();
    // The divider, the A-wiel (32 calls), the B-wiel (49), the four
    // pictures, the eight words.
    QCOMPARE(ops.size(), 1 + 32 + 49 + 4 + 8);
    QCOMPARE(s.calls()[0].op, QStringLiteral("line"));
    // The divider runs over the full height at half the width, 1028 / 2 = 514.
    QCOMPARE(s.calls()[0].args, (QList<double>{514, 0, 514, 602}));
    QCOMPARE(s.calls()[1].args, (QList<double>{257, 301, 144}));  // the A disc
    QCOMPARE(s.calls()[33].args, (QList<double>{771, 301, 144})); // the B disc
    const Figure order[] = {Figure::Baasje, Figure::Tegen, Figure::Verlegen, Figure::Mee};
    for (int i = 0; i < 4; ++i) {
        // The figures start at index 82, after 1 divider, 32 calls for the first wheel and 49 for
        // the second, counted from zero.
        const auto& c = s.calls()[82 + i];
        QCOMPARE(c.op, QStringLiteral("picture"));
        const QRect box = l.figure(order[i]);
        QCOMPARE(c.args, (QList<double>{double(box.x()), double(box.y()), double(box.width()), double(box.height())}));
        // The call carries the figure's own size next to the box it must fill, so the scaling is
        // left to the surface. Baasje, for example, is 125 x 284 and is squeezed into 88 x 142,
        // which does not keep its proportions.
        QCOMPARE(c.pictureSize, screenFigureSize(order[i]));
    }
    for (int i = 0; i < 8; ++i) {
        // The words follow the four figures, 82 + 4 = 86, and bring the total to 94 calls.
        const auto& c = s.calls()[86 + i];
        QCOMPARE(c.op, QStringLiteral("text"));
        QCOMPARE(c.text, l.words[size_t(i)].text);
        QCOMPARE(c.args, (QList<double>{l.words[size_t(i)].x, l.words[size_t(i)].y}));
        QCOMPARE(c.state.fontBold, true);
        QCOMPARE(c.state.fontSize, 8.0);
    }
}

// The declared sizes are constants used for layout and drawing, so they must agree with the image
// files. A figure file replaced by one of another size fails here.
void TestWheelScreens::figuresAreServed()
{
    for (const Figure f : allFigures) {
        QVERIFY(QFile::exists(programFile(screenFigureFile(f))));
        QCOMPARE(screenFigure(f).size(), screenFigureSize(f));
        QCOMPARE(pageFigure(f).size(), pageFigureSize(f));
        QCOMPARE(&screenFigure(f), &screenFigure(f)); // read once
    }
    QCOMPARE(screenFigureSize(Figure::Baasje), QSize(125, 284));
    QCOMPARE(pageFigureSize(Figure::Mee), QSize(448, 330));
}

// Follows one result from the state to the pixels, then closes the screen and checks that the main
// toolbar is restored. The scores are set before the screen opens, because it draws on activation
// and does not follow later changes of the state.
void TestWheelScreens::wheelsScreenShowsTheResult()
{
    enterChild();
    AppState& st = state();
    st.scores.scores_A[1] = 16; // zorgen: a red wedge up to the inner circle
    // With 9 everywhere the rings of the B-wiel stay grey at the points read below, so the one
    // answer set to 0 stands out.
    st.answers.antwoorden_B2.fill(9);
    st.answers.antwoorden_B2[7] = 0; // leiden: solid ring on the B-wiel

    auto* screen = open<WielenScherm>(QStringLiteral("wielen_scherm"), QStringLiteral("wielen_scherm"));
    QVERIFY(screen);
    QCOMPARE(frame->host().active(), screen);
    QVERIFY(screen->window()->isVisible());
    QVERIFY(seam->messages.isEmpty());
    // While the screen is open the main toolbar is disabled, button 18 is hidden and button 8
    // stays pressed. The end of this test checks the reverse of all three.
    QVERIFY(!frame->toolbar1().visible(18));
    QVERIFY(!frame->toolbar1().isEnabled());
    QVERIFY(frame->toolbar1().pressed(8));
    QCOMPARE(titles(frame->shownMenus()), (QStringList{"&Menu relaschijven", "&Help"}));

    QCOMPARE(screen->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), QStringLiteral("Anna Jansen (v)"));
    QCOMPARE(screen->findChild<QPlainTextEdit*>(QStringLiteral("Text2"))->toPlainText(), QStringLiteral("Juf Petra"));
    QCOMPARE(screen->findChild<QLineEdit*>(QStringLiteral("Text3"))->text(), QStringLiteral("05 mrt 2004"));

    const QSize area = screen->drawingArea();
    const WheelsLayout& l = screen->layout();
    QCOMPARE(QSize(l.W, l.H), area);
    QCOMPARE(screen->picture().size(), area);
    auto* label1 = screen->findChild<CaptionLabel*>(QStringLiteral("Label1"));
    auto* label7 = screen->findChild<CaptionLabel*>(QStringLiteral("Label7"));
    QCOMPARE(label1->caption(), QStringLiteral("    kind - opvoeder    "));
    QCOMPARE(label7->caption(), QStringLiteral(" andere kinderen "));
    QCOMPARE(label1->pos(), QPoint(int(roundHalfEven(l.label1Left)), 30));
    QCOMPARE(label7->pos(), QPoint(int(roundHalfEven(l.label7Left)), 30));

    // What the picture shows.
    const QImage& picture = screen->picture();
    // Reads the pixel at an angle and distance from a wheel's centre. Angles run counter-clockwise
    // from the right, as in mathematics, so the sine is subtracted because y grows downwards in an
    // image.
    auto at = [&](QPoint c, double degrees, double radius) {
        const double a = degrees * M_PI / 180;
        return picture.pixelColor(int(std::lround(c.x() + radius * std::cos(a))),
                                  int(std::lround(c.y() - radius * std::sin(a))));
    };
    // Each segment spans 45 degrees, so 22.5 and 67.5 are the middles of segments 1 and 2, well
    // away from the lines between them. Segment 1 has score 16 and is red at 0.9 r; segment 2 has
    // score 0 and shows grey even at half the radius.
    QCOMPARE(at(l.aCentre, 22.5, 0.9 * l.r), QColor(255, 0, 0));
    QCOMPARE(at(l.aCentre, 67.5, 0.5 * l.r), QColor(192, 192, 192));
    // The ring lies between r and R, so the middle is read: (144 + 123) / 2 = 133.5 at the example
    // size. Answer 7 belongs to segment 2, hence the colour at 67.5 degrees and plain grey at
    // 22.5.
    QCOMPARE(at(l.bCentre, 67.5, (l.R + l.r) / 2.0), QColor(0, 128, 128));
    QCOMPARE(at(l.bCentre, 22.5, (l.R + l.r) / 2.0), QColor(192, 192, 192));
    int inked = 0;
    const QRect baasje = l.figure(Figure::Baasje);
    for (int y = baasje.top(); y <= baasje.bottom(); ++y)
        for (int x = baasje.left(); x <= baasje.right(); ++x)
            inked += picture.pixelColor(x, y) != QColor(Qt::white);
    QVERIFY(inked > baasje.width() * baasje.height() / 10);

    screen->toolbar().click(QStringLiteral("wielen_annuleren"));
    QVERIFY(!frame->host().isLoaded(QStringLiteral("wielen_scherm")));
    QVERIFY(frame->toolbar1().isEnabled());
    QVERIFY(frame->toolbar1().visible(18));
    QVERIFY(!frame->toolbar1().pressed(8));
}

// Qt leaves the cursor of a line edit at the end of a text that is set, and the box then scrolls
// to it. A long name would show only its tail unless the cursor is put back to 0.
void TestWheelScreens::boxesShowTheStartOfLongTexts()
{
    enterChild();
    state().client.naam = QStringLiteral("Annemarie Wilhelmina van Oldenbarnevelt-Jansen");
    state().client.invuldatum = QStringLiteral("woensdag 12 mrt 2024");
    auto* screen = open<WielenScherm>(QStringLiteral("wielen_scherm"), QStringLiteral("wielen_scherm"));
    for (const char* name : {"Text1", "Text3"}) {
        auto* box = screen->findChild<QLineEdit*>(QLatin1String(name));
        QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) > box->width()); // it does not fit
        QCOMPARE(box->cursorPosition(), 0); // so the box shows its first characters
    }
}

// The rows of a box's grabbed image that hold text (dark pixels), inside
// its frame: the first and the last.
static QPair<int, int> inkedRows(QWidget* box)
{
    const QImage image = box->grab().toImage();
    int first = -1, last = -1;
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (qGray(image.pixel(x, y)) < 40) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

// The educator's name sits in its box where the child's name and the date
// sit in theirs: the same text shows at the same height.
void TestWheelScreens::footerBoxesCentreTheirText()
{
    enterChild();
    state().client.ingevuld_door = QStringLiteral("Anna Jansen (v)");
    auto* screen = open<WielenScherm>(QStringLiteral("wielen_scherm"), QStringLiteral("wielen_scherm"));
    QVERIFY(screen);
    QCoreApplication::processEvents();
    auto* name = screen->findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* educator = screen->findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
    QCOMPARE(educator->toPlainText(), name->text());
    QCOMPARE(educator->y(), name->y());
    const QPair<int, int> expected = inkedRows(name);
    QVERIFY(expected.first > 0);
    const QPair<int, int> shown = inkedRows(educator);
    // Above the text, inside the frame, each box shows its own colour.
    QCOMPARE(educator->grab().toImage().pixelColor(educator->width() / 2, 3),
             name->grab().toImage().pixelColor(name->width() / 2, 3));
    QVERIFY2(qAbs(shown.first - expected.first) <= 1 && qAbs(shown.second - expected.second) <= 1,
             qPrintable(QStringLiteral("rows %1-%2, beside %3-%4")
                            .arg(shown.first).arg(shown.second).arg(expected.first).arg(expected.second)));
}

// Without scores the wheels screen gives its message and stays open, unlike the score screen,
// which closes itself. The name box shows only the fixed parts around an empty name and sex.
void TestWheelScreens::wheelsScreenWithoutScores()
{
    auto* screen = open<WielenScherm>(QStringLiteral("wielen_scherm"), QStringLiteral("wielen_scherm"));
    QVERIFY(screen);
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].text, noScores);
    QCOMPARE(seam->messages[0].style, int(vbInformation));
    QCOMPARE(seam->messages[0].title, appTitle());
    QVERIFY(frame->host().isLoaded(QStringLiteral("wielen_scherm"))); // it stays open
    QCOMPARE(screen->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), QStringLiteral(" ()"));

    // The box closing reactivates the window: no second box.
    QMdiSubWindow* window = screen->window();
    // Taking the activation away and giving it back imitates what happens when a message box
    // closes over the window. A screen that treated this as a new visit would ask again each time
    // its own box closed, without end.
    frame->host().area()->setActiveSubWindow(nullptr);
    frame->host().area()->setActiveSubWindow(window);
    // The signal is also sent by hand, so that at least one report of activation arrives, whatever
    // the area itself has emitted.
    emit frame->host().area()->subWindowActivated(window);
    QCOMPARE(seam->messages.size(), 1);
    // Every new activation draws and asks again.
    frame->host().show(QStringLiteral("openingsscherm"));
    frame->host().show(QStringLiteral("wielen_scherm"));
    QCOMPARE(seam->messages.size(), 2);
}

void TestWheelScreens::wheelsScreenRedrawsOnlyWhenActivated()
{
    enterChild();
    auto* screen = open<WielenScherm>(QStringLiteral("wielen_scherm"), QStringLiteral("wielen_scherm"));
    const QSize first = screen->picture().size();
    // This is a copy, so drawing on the screen's picture later does not change it. QImage shares
    // its pixels only until one of the two is written to.
    const QImage before = screen->picture();
    // Drawn again over itself with the same scores: the same picture.
    frame->host().show(QStringLiteral("openingsscherm"));
    frame->host().show(QStringLiteral("wielen_scherm"));
    QCOMPARE(screen->picture(), before);
    // A new size shows only at the next activation.
    frame->resize(1200, 860);
    QCoreApplication::processEvents();
    // The first check proves that the resize really changed the drawing area; otherwise the next
    // one, that the picture kept its old size, would say nothing.
    QVERIFY(screen->drawingArea() != first);
    QCOMPARE(screen->picture().size(), first);
    frame->host().show(QStringLiteral("openingsscherm"));
    frame->host().show(QStringLiteral("wielen_scherm"));
    QCOMPARE(screen->picture().size(), screen->drawingArea());
    QCOMPARE(screen->layout().W, screen->drawingArea().width());
    // At the new size the picture starts afresh: only the new wheels show.
    QCOMPARE(screen->picture(), freshDrawing(*screen));
}

// The resize takes place while the print choice covers the wheels screen. On return that screen
// must take the size of the area and draw for it, not show the picture made before.
void TestWheelScreens::backFromThePrintChoiceDrawsForTheNewSize()
{
    enterChild();
    auto* screen = open<WielenScherm>(QStringLiteral("wielen_scherm"), QStringLiteral("wielen_scherm"));
    const QSize first = screen->drawingArea();
    // Two rounds, because the second starts from a screen that has already been redrawn once. The
    // window shrinks from 1100 x 800 to 980 x 710 and then to 860 x 620.
    for (int round = 0; round < 2; ++round) {
        screen->toolbar().click(QStringLiteral("wielen_printen"));
        QCOMPARE(frame->host().active()->objectName(), QStringLiteral("Printkeuze"));
        frame->resize(frame->width() - 120, frame->height() - 90);
        QCoreApplication::processEvents();
        item(frame->host().active(), QStringLiteral("print_menu_terug"))->trigger();
        // Carries out a delayed deletion of the closed print choice at once, since no event loop
        // of the application runs in a test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(frame->host().active(), screen);
        QCOMPARE(screen->window()->size(), frame->host().area()->viewport()->size());
        QVERIFY(screen->drawingArea() != first);
        QCOMPARE(QSize(screen->layout().W, screen->layout().H), screen->drawingArea());
        QCOMPARE(screen->picture(), freshDrawing(*screen));
    }
}

// The first group needs scores in memory, without which the score screen would close before its
// toolbar can be looked at. The second group opens from an empty state.
void TestWheelScreens::bottomToolbarsAreOpaque_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("scores"); // shown with scores in memory
    for (const char* form : {"wielen_scherm", "scores_scherm"})
        QTest::newRow(form) << QString::fromLatin1(form) << true;
    for (const char* form : {"reclame5", "adressen", "Gegevens", "Uitleg", "typ_in"})
        QTest::newRow(form) << QString::fromLatin1(form) << false;
}

void TestWheelScreens::bottomToolbarsAreOpaque()
{
    QFETCH(QString, form);
    QFETCH(bool, scores);
    if (scores)
        enterChild();
    ChildScreen* screen = frame->host().show(form);
    QVERIFY(screen);
    // Drawn at full size, then the window shrinks: the kept drawing must not
    // show through the toolbar, nor the screen's own colour.
    frame->resize(frame->width() - 150, frame->height() - 120);
    QCoreApplication::processEvents();
    QWidget* bar = screen->bottomToolbar();
    QVERIFY(bar && bar->isVisible());
    const QImage shot = screen->grab().toImage();
    const QColor toolbar = ToolbarWidget::toolbarColor();
    // The two colours must differ, or the pixel read below could not tell an opaque toolbar from a
    // transparent one.
    QVERIFY(toolbar != screen->palette().color(QPalette::Window));
    // The toolbar's empty right end, away from its buttons and boxes.
    const QPoint probe = bar->geometry().topRight() + QPoint(-4, bar->height() / 2);
    QCOMPARE(shot.pixelColor(probe), toolbar);
}

// Goes through the ways to reach help, print and close, from the toolbar as well as from the
// menus. The scripted interface adds one record per call, so the growing counts show that a step
// fired exactly once.
void TestWheelScreens::wheelsScreenEntries()
{
    enterChild();
    auto* screen = open<WielenScherm>(QStringLiteral("wielen_scherm"), QStringLiteral("wielen_scherm"));

    screen->toolbar().click(QStringLiteral("help"));
    QCOMPARE(seam->helps.size(), 1);
    QCOMPARE(seam->helps.last().file, QStringLiteral("rlv-help-bm.hlp"));
    QCOMPARE(seam->helps.last().context, 470);
    item(screen, QStringLiteral("menu_wielen_help2"))->trigger();
    QCOMPARE(seam->helps.size(), 2);

    // Right button over the drawing: the screen's menu; left button: nothing.
    QTest::mouseRelease(screen, Qt::RightButton, {}, QPoint(5, screen->drawingArea().height() - 5));
    QCOMPARE(seam->popups.size(), 1);
    QCOMPARE(seam->popups.first()->objectName(), QStringLiteral("menu_wielen"));
    QTest::mouseRelease(screen, Qt::LeftButton, {}, QPoint(5, screen->drawingArea().height() - 5));
    QCOMPARE(seam->popups.size(), 1);

    // Print: the print choice opens over the wheels screen, which stays loaded.
    screen->toolbar().click(QStringLiteral("wielen_printen"));
    QCOMPARE(frame->host().active()->objectName(), QStringLiteral("Printkeuze"));
    QVERIFY(frame->host().isLoaded(QStringLiteral("wielen_scherm")));
    QVERIFY(!frame->toolbar1().isEnabled());
    // Closing the print choice must make the wheels screen active again before the same path is
    // tried from the menu.
    frame->host().unload(QStringLiteral("Printkeuze"));
    QCOMPARE(frame->host().active(), screen);
    item(screen, QStringLiteral("menu_wielen_printen"))->trigger();
    QCOMPARE(frame->host().active()->objectName(), QStringLiteral("Printkeuze"));
    frame->host().unload(QStringLiteral("Printkeuze"));

    // Sluiten from the menu.
    item(screen, QStringLiteral("menu_wielen_annuleren"))->trigger();
    QVERIFY(!frame->host().isLoaded(QStringLiteral("wielen_scherm")));
    QVERIFY(frame->toolbar1().visible(18));
}

void TestWheelScreens::scoreTableLayout()
{
    enterChild();
    RecordingSurface s(1440, 12000, 7395, RecordingSurface::FixedMetrics{100, 200, 100});
    drawScoreTable(s, state());
    const auto& calls = s.calls();
    QCOMPARE(calls[0].op, QStringLiteral("box"));
    QCOMPARE(calls[0].args, (QList<double>{1250, 700, 10500, 1500}));
    QCOMPARE(calls[0].state.fontSize, 11.0);
    QCOMPARE(calls[0].state.fillStyle, FillStyle::Transparent);

    // Finds where a text was drawn first. A missing text gives (-1, -1), which matches none of the
    // expected points and so fails the comparison.
    auto textAt = [&](const QString& text) -> QPointF {
        for (const auto& c : calls)
            if (c.op == QLatin1String("text") && c.text == text)
                return QPointF(c.args[0], c.args[1]);
        return QPointF(-1, -1);
    };
    const double h = 200;
    QCOMPARE(textAt(QStringLiteral("Naam: ")), QPointF(1500, 800));
    // A value starts where its caption ends: "Naam: " has 6 characters of 100, so the name stands
    // at 1500 + 600 = 2100.
    QCOMPARE(textAt(QStringLiteral("Anna Jansen")), QPointF(1500 + 600, 800));
    QCOMPARE(textAt(QStringLiteral("Ingevuld door: ")), QPointF(6500, 800));
    QCOMPARE(textAt(QStringLiteral("Leeftijd: ")), QPointF(1500, 800 + h));
    QCOMPARE(textAt(QStringLiteral(" jaar")), QPointF(1500 + 1000 + 100 + 100, 800 + h));
    QCOMPARE(textAt(QStringLiteral("Datum: ")), QPointF(6500, 800 + h));
    QCOMPARE(textAt(QStringLiteral("A1")), QPointF(4500, 800 + 4 * h));
    QCOMPARE(textAt(QStringLiteral("A2")), QPointF(6000, 800 + 4 * h));
    QCOMPARE(textAt(QStringLiteral("B1")), QPointF(7500, 800 + 4 * h));
    QCOMPARE(textAt(QStringLiteral("B2")), QPointF(9000, 800 + 4 * h));

    int line = -1;
    // Keeps the index of the last line drawn. The rows follow directly after it, so the checks
    // below need no count of the header's calls.
    for (int i = 0; i < calls.size(); ++i)
        if (calls[i].op == QLatin1String("line"))
            line = i;
    QCOMPARE(calls[line].args, (QList<double>{4000, 2200, 10500, 2200}));

    // Rows: row r at 2200 + (2r - 1)·h, in table order.
    const QStringList labels{"Leiden", "Zorgen", "Volgen", "Afwachten", "Terugtrekken", "Protesteren", "Strijden",
                             "Winnen"};
    int i = line + 1;
    for (int r = 1; r <= 8; ++r) {
        // Rows are two text lines apart: row 1 at 2200 + 200 = 2400, row 2 at 2800 and row 8 at
        // 2200 + 15 x 200 = 5200. Each row makes five calls, one for the label and four for the
        // columns.
        const double y = 2200 + (2 * r - 1) * h;
        QCOMPARE(calls[i].text, labels[r - 1]);
        QCOMPARE(calls[i].args, (QList<double>{1500, y}));
        QCOMPARE(calls[i + 1].args, (QList<double>{4500, y})); // A score
        QCOMPARE(calls[i + 2].args, (QList<double>{6000, y})); // A2 symbol
        QCOMPARE(calls[i + 3].args, (QList<double>{7500, y})); // B score
        QCOMPARE(calls[i + 4].args, (QList<double>{9000, y})); // B2 symbols
        i += 5;
    }
    // Nothing may be drawn after the eighth row.
    QCOMPARE(i, calls.size());
}

void TestWheelScreens::scoreTableStretchesColumns()
{
    // Twice as wide: the columns move by the scaled part only.
    enterChild();
    RecordingSurface s(1440, 24000, 7395, RecordingSurface::FixedMetrics{100, 200, 100});
    drawScoreTable(s, state());
    // A column position has a scaled and a fixed part. A1 stands at 4000 + 500 = 4500 in the
    // normal width and at 2 x 4000 + 500 = 8500 in twice that width. The box below scales as a
    // whole, from 1250 to 2500.
    for (const auto& c : s.calls())
        if (c.op == QLatin1String("text") && c.text == QLatin1String("A1"))
            QCOMPARE(c.args[0], 8500.0);
    QCOMPARE(s.calls()[0].args, (QList<double>{2500, 700, 21000, 1500}));
    // The text follows the height, which has not grown: 11 points.
    QCOMPARE(s.calls()[0].state.fontSize, 11.0);
}

void TestWheelScreens::scoreTableFitsTheArea_data()
{
    QTest::addColumn<QSize>("area"); // pixels
    // A pixel is 1440 / 96 = 15 twips, so 800 x 493 pixels is exactly 12000 x 7395. The other rows
    // are limited by the width (1280 x 850) or by the height (the last two).
    QTest::newRow("the layout's own") << QSize(800, 493);
    QTest::newRow("1280 x 1024") << QSize(1280, 850);
    QTest::newRow("1366 x 768") << QSize(1366, 614);
    QTest::newRow("very wide") << QSize(1920, 500);
}

void TestWheelScreens::scoreTableFitsTheArea()
{
    QFETCH(QSize, area);
    enterChild();
    RecordingSurface s(1440, area.width() * 15.0, area.height() * 15.0);
    drawScoreTable(s, state());
    // The font follows the smaller of the two scales, so that text fits both ways. At 1366 x 614
    // the scales are 1.7075 and 1.2454, which gives 11 x 1.2454 = 13.7 points.
    const double sx = s.scaleWidth() / 12000, sy = s.scaleHeight() / 7395;
    int texts = 0;
    for (const RecordingSurface::Call& c : s.calls()) {
        if (c.op != QLatin1String("text"))
            continue;
        ++texts;
        QVERIFY(std::abs(c.state.fontSize - 11 * std::min(sx, sy)) < 1e-4);
        // Text is measured in the surface's current font, so the size recorded with the call is
        // set again before measuring. This surface has no fixed metrics, because the real text
        // widths matter here.
        s.setFontSize(c.state.fontSize);
        QVERIFY2(c.args[0] + s.textWidth(c.text) <= s.scaleWidth(), qPrintable(c.text));
        QVERIFY2(c.args[1] + s.textHeight() <= s.scaleHeight(), qPrintable(c.text));
    }
    // Eight rows of five texts make 40 and the header adds more, so the loop cannot pass on a
    // half-drawn table.
    QVERIFY(texts > 40);
}

// A score is shown minus 8, so 0 to 16 becomes -8 to 8, with a space in place of the sign when it
// is not negative. For A2 the answers 0, 1 and 2 give "-", "o" and "+"; for B2 one number stands
// for three symbols, from 0, "+ + +", to 9, "- - -".
void TestWheelScreens::scoreTableValues_data()
{
    QTest::addColumn<int>("scoreA");
    QTest::addColumn<int>("a2");
    QTest::addColumn<int>("scoreB");
    QTest::addColumn<int>("b2");
    QTest::addColumn<QStringList>("shown"); // A, A2, B, B2 of the row "Leiden"

    QTest::newRow("half way") << 8 << 1 << 8 << 4 << QStringList{" 0 ", "o", " 0 ", "+ o -"};
    QTest::newRow("lowest and highest") << 0 << 0 << 16 << 9 << QStringList{"-8 ", "-", " 8 ", "- - -"};
    QTest::newRow("clear, whole group") << 12 << 2 << 4 << 0 << QStringList{" 4 ", "+", "-4 ", "+ + +"};
    // From a damaged file: no symbol, and no overflow in the shown score.
    QTest::newRow("out of range") << 32767 << 3 << -32768 << 10 << QStringList{" 32759 ", "", "-32776 ", ""};
}

void TestWheelScreens::scoreTableValues()
{
    QFETCH(int, scoreA);
    QFETCH(int, a2);
    QFETCH(int, scoreB);
    QFETCH(int, b2);
    QFETCH(QStringList, shown);

    enterChild();
    AppState& st = state();
    // Leiden is segment 2 with ring question 7; Zorgen segment 1, question 4.
    st.scores.scores_A[2] = Integer(scoreA);
    st.scores.scores_B[2] = Integer(scoreB);
    st.answers.antwoorden_A2[7] = Integer(a2);
    st.answers.antwoorden_B2[7] = Integer(b2);
    // A second row with other answers shows that segment and question numbers are not mixed up
    // between rows. Its scores stay 0, hence the "-8 " in both score columns.
    st.answers.antwoorden_A2[4] = 2;
    st.answers.antwoorden_B2[4] = 6;
    RecordingSurface s(1440, 12000, 7395, RecordingSurface::FixedMetrics{100, 200, 100});
    drawScoreTable(s, st);

    // Collects the four cells at one height by their exact positions. A cell without a text gives
    // an empty string, so it makes no difference whether an empty symbol is drawn or left out.
    auto row = [&](double y) {
        QStringList cells;
        for (const double x : {4500.0, 6000.0, 7500.0, 9000.0}) {
            QString text;
            for (const auto& c : s.calls())
                if (c.op == QLatin1String("text") && c.args == QList<double>{x, y})
                    text = c.text;
            cells << text;
        }
        return cells;
    };
    QCOMPARE(row(2200 + 200), shown);
    QCOMPARE(row(2200 + 3 * 200), (QStringList{"-8 ", "+", "-8 ", "o o o"}));
}

void TestWheelScreens::scoreScreenWithoutScores()
{
    state().client.naam = QStringLiteral("Anna Jansen"); // a child, but nothing finished
    auto* screen = open<ScoresScherm>(QStringLiteral("scores_scherm"), QStringLiteral("scores_scherm"));
    // The screen closes itself after the message, so the pointer is not used; the checks below go
    // through the host and the toolbar.
    Q_UNUSED(screen);
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].text, noScores);
    QCOMPARE(seam->messages[0].style, int(vbInformation));
    QVERIFY(!frame->host().isLoaded(QStringLiteral("scores_scherm")));
    QCOMPARE(frame->host().active()->objectName(), QStringLiteral("openingsscherm"));
    QVERIFY(frame->toolbar1().isEnabled());
    QVERIFY(!frame->toolbar1().pressed(9));
    QVERIFY(frame->toolbar1().visible(18));
}

void TestWheelScreens::scoreScreenShowsTheTable()
{
    enterChild();
    auto* screen = open<ScoresScherm>(QStringLiteral("scores_scherm"), QStringLiteral("scores_scherm"));
    QVERIFY(screen);
    QVERIFY(seam->messages.isEmpty());
    QVERIFY(!frame->toolbar1().visible(18));
    QCOMPARE(titles(frame->shownMenus()), (QStringList{"&Menu scores", "&Help"}));
    auto* frameLabel = screen->findChild<CaptionLabel*>(QStringLiteral("Label1"));
    QCOMPARE(frameLabel->caption(), QStringLiteral("  "));
    QCOMPARE(frameLabel->pos(), QPoint(20, 13));
    // The expected size is worked out in twips and converted back, as a margin of 1100 twips is
    // 73.33 pixels and the result depends on where the rounding is done.
    QCOMPARE(frameLabel->size(), QSize(twipsToPixels(pixelsToTwips(screen->width()) - 1200),
                                       twipsToPixels(pixelsToTwips(screen->height()) - 1100)));
    // The drawing: grey with the header box in the fore colour.
    const QImage& picture = screen->picture();
    QCOMPARE(picture.size(), screen->drawingArea());
    QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() - 5), QColor(128, 128, 128));
    const double sx = picture.width() * 15 / 12000.0;
    const double sy = picture.height() * 15 / 7395.0;
    // The top edge of the header box lies at 700 twips, scaled with the height. In a picture of
    // 800 x 493 pixels that is 700 / 15 = 46.67, so row 46. The row above and the row below count
    // too, since the line may land on either after rounding.
    const int boxTop = int(std::floor(700 * sy / 15));
    bool edge = false;
    for (int dy = -1; dy <= 1; ++dy)
        edge |= picture.pixelColor(int(5000 * sx / 15), boxTop + dy) == QColor(Qt::black);
    QVERIFY(edge);

    screen->toolbar().click(QStringLiteral("help"));
    QCOMPARE(seam->helps.last().context, 480);
    QCOMPARE(seam->helps.last().file, QStringLiteral("rlv-help-bm.hlp"));
    QTest::mouseRelease(screen, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(seam->popups.size(), 1);
    QCOMPARE(seam->popups.first()->objectName(), QStringLiteral("menu_scores"));
    // Inside the frame label too: it is only a frame over the background.
    QTest::mouseRelease(screen, Qt::RightButton, {}, frameLabel->geometry().center());
    QCOMPARE(seam->popups.size(), 2);

    item(screen, QStringLiteral("menu_scores_annuleren"))->trigger();
    QVERIFY(!frame->host().isLoaded(QStringLiteral("scores_scherm")));
    QVERIFY(frame->toolbar1().isEnabled());
    QVERIFY(!frame->toolbar1().pressed(9));
}

// One screen replaces the other here, so button 9 has to come up while button 8 goes down. The
// main toolbar stays disabled throughout, because closing the scores must not undo what the wheels
// screen has set.
void TestWheelScreens::scoreScreenToTheWheels()
{
    enterChild();
    auto* screen = open<ScoresScherm>(QStringLiteral("scores_scherm"), QStringLiteral("scores_scherm"));
    QVERIFY(frame->toolbar1().pressed(9));
    screen->toolbar().click(QStringLiteral("scores_wielen"));
    QVERIFY(!frame->host().isLoaded(QStringLiteral("scores_scherm")));
    auto* wheels = frame->host().find<WielenScherm>(QStringLiteral("wielen_scherm"));
    QVERIFY(wheels);
    QCOMPARE(frame->host().active(), wheels);
    QVERIFY(frame->toolbar1().pressed(8));
    QVERIFY(!frame->toolbar1().pressed(9));
    QVERIFY(!frame->toolbar1().isEnabled());
    QVERIFY(!frame->toolbar1().visible(18));
    // The wheels screen restores the questionnaire menu when it closes.
    wheels->sluiten();
    QVERIFY(frame->toolbar1().isEnabled());
    QVERIFY(!frame->toolbar1().pressed(8));
}

void TestWheelScreens::scoreScreenPrint()
{
    enterChild();
    auto* screen = open<ScoresScherm>(QStringLiteral("scores_scherm"), QStringLiteral("scores_scherm"));

    // The program's results page: one set-up dialog, one page, flag 4.
    QTemporaryDir pages;
    printing::setPdfFolder(pages.path());
    screen->toolbar().click(QStringLiteral("scores_printen"));
    QCOMPARE(seam->printSetups.size(), 1);
    QCOMPARE(QDir(pages.path()).entryList({QStringLiteral("*.pdf")}).size(), 1);
    QCOMPARE(state().statusvlaggen[flag::scores_uitgeprint], Integer(1));
    printing::setPdfFolder(QString());
    seam->clearRecords();

    int printed = 0;
    bool fail = false;
    printen_uitslag_procedure() = [&] {
        if (fail)
            throw AppError(err::PrinterError);
        ++printed;
    };
    screen->toolbar().click(QStringLiteral("scores_printen"));
    QCOMPARE(seam->printSetups.size(), 1);
    QCOMPARE(seam->printSetups[0].flags, 64L);
    QCOMPARE(seam->printSetups[0].orientation, std::optional(QPageLayout::Portrait));
    QVERIFY(seam->printSetups[0].a4);
    QCOMPARE(printed, 1);

    // Cancel in the set-up dialog: nothing printed, no message.
    seam->printSetupAnswers.push_back(false);
    item(screen, QStringLiteral("menu_scores_printen"))->trigger();
    QCOMPARE(seam->printSetups.size(), 2);
    QCOMPARE(printed, 1);

    // An error of the page is dropped; the screen stays open.
    fail = true;
    screen->toolbar().click(QStringLiteral("scores_printen"));
    QCOMPARE(seam->printSetups.size(), 3);
    QVERIFY(seam->messages.isEmpty());
    QVERIFY(frame->host().isLoaded(QStringLiteral("scores_scherm")));
    QCOMPARE(frame->host().active(), screen);
}

// Creates the application object that widgets need and runs the slots. The class is defined in a
// source file, so its generated meta-object code is included here, after the class.
QTEST_MAIN(TestWheelScreens)
#include "tst_wheel_screens.moc"
