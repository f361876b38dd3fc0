/*
 * Pins down the results of small platform helpers: number and line-end texts, rounding, colours,
 * twips, error descriptions, the clock, message boxes, file filters and font names. QtTest runs
 * the private slots in declaration order, and a slot with a _data partner runs once for each row,
 * taking its columns by name through QFETCH. The message box tests declare a ScriptedUi first; it
 * records the requests and hands out scripted answers, so no box waits for a user. The clock and
 * the default locale are shared by the whole process, so the tests that change them set them again
 * for later slots.
 */
#include "platform/basics.h"
#include "platform/fonts.h"
#include "platform/ui.h"
#include "shell/error_routines.h"
#include "platform/scriptedui.h"

#include <QtTest>

using namespace rlv;
using namespace rlv::platform;

class TestBasics : public QObject {
    Q_OBJECT
private slots:
    void numberTexts_data();
    void numberTexts();
    void shortestNumbers_data();
    void shortestNumbers();
    void halfToEven_data();
    void halfToEven();
    void colours();
    void twips();
    void lineEnds_data();
    void lineEnds();
    void errors();
    void clock();
    void messageDefaults();
    void showErrorMessage_data();
    void showErrorMessage();
    void fileFilters();
    void fonts();
};

// Numbers that are not negative carry a blank where the minus sign would stand, so 16 gives " 16"
// and -8 gives "-8".
void TestBasics::numberTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("integral");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << true << " 0";
    QTest::newRow("positive") << 16.0 << true << " 16";
    QTest::newRow("negative") << -8.0 << true << "-8";
    QTest::newRow("fraction") << 2.5 << false << " 2.5";
    QTest::newRow("negative fraction") << -0.25 << false << "-0.25";
}

void TestBasics::numberTexts()
{
    QFETCH(double, value);
    QFETCH(bool, integral);
    QFETCH(QString, text);
    // Whole values go through both overloads and must give the same text. Fractions skip the
    // integer one, where the cast would cut 2.5 down to 2.
    if (integral)
        QCOMPARE(numText(static_cast<long long>(value)), text);
    QCOMPARE(numText(value), text);
}

void TestBasics::shortestNumbers_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 2.0f << "2";
    QTest::newRow("zero") << 0.0f << "0";
    // The sign of a negative zero is dropped: "0", not "-0".
    QTest::newRow("negative zero") << -0.0f << "0";
    QTest::newRow("half") << 2.5f << "2.5";
    // 0.1f widened to double is about 0.10000000149, so the text must be the shortest one that
    // still identifies the float.
    QTest::newRow("single tenth") << 0.1f << "0.1";
    QTest::newRow("negative") << -3.0f << "-3";
    QTest::newRow("large") << 40000.0f << "40000";
}

void TestBasics::shortestNumbers()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(QLocale::Dutch)); // decimal comma locale must not matter
    QCOMPARE(shortestNumber(value), text);
    // The default locale outlives this slot; without this line later slots would format with Dutch
    // settings.
    QLocale::setDefault(QLocale::c());
}

void TestBasics::halfToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("3.5") << 3.5 << 4.0;
    // 0.0 and -0.0 compare equal, so this row accepts a zero of either sign.
    QTest::newRow("-0.5") << -0.5 << 0.0;
    QTest::newRow("-1.5") << -1.5 << -2.0;
    QTest::newRow("2.4999") << 2.4999 << 2.0;
    QTest::newRow("2.5001") << 2.5001 << 3.0;
    QTest::newRow("7") << 7.0 << 7.0;
}

void TestBasics::halfToEven()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(roundHalfEven(value), rounded);
}

void TestBasics::colours()
{
    // The lowest byte is red, the next green, the third blue. 0x00808000 therefore splits into red
    // 0x00, green 0x80 and blue 0x80, or 0, 128, 128.
    QCOMPARE(vbColor(0x00808000), QColor(0, 128, 128));
    QCOMPARE(vbColor(0x00C0C0C0), QColor(192, 192, 192));
    QCOMPARE(vbColor(0x000000FF), QColor(255, 0, 0));
    QCOMPARE(vbColor(0x00FF0000), QColor(0, 0, 255));
    // The high bit marks a system colour index rather than an RGB value. No particular shade is
    // expected, only a valid colour.
    QVERIFY(vbColor(0x8000000C).isValid());
}

void TestBasics::twips()
{
    // A pixel is 15 twips here: 660 / 15 = 44.
    QCOMPARE(twipsToPixels(660), 44);
    QCOMPARE(twipsToPixels(15), 1);
    QCOMPARE(twipsToPixels(22.5), 2);  // 1.5 px: half to even
    QCOMPARE(twipsToPixels(37.5), 2);  // 2.5 px
    QCOMPARE(pixelsToTwips(44), 660.0);
}

void TestBasics::lineEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CR LF") << "a\r\nb" << "a\nb";
    QTest::newRow("LF CR") << "a\n\rb" << "a\nb";
    QTest::newRow("lone CR") << "a\rb" << "a\nb";
    QTest::newRow("lone LF") << "a\nb" << "a\nb";
    // Pairs are taken from left to right: LF CR, LF CR, so two line ends. Matching CR LF first
    // would leave LF, CR LF, CR and show three.
    QTest::newRow("LF CR LF CR") << "a\n\r\n\rb" << "a\n\nb";
    QTest::newRow("CR LF CR LF") << "a\r\n\r\nb" << "a\n\nb";
    QTest::newRow("CR CR") << "a\r\rb" << "a\n\nb";
    QTest::newRow("trailing CR") << "a\r" << "a\n";
    QTest::newRow("none") << "a <b>b</b>" << "a <b>b</b>";
}

void TestBasics::lineEnds()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(displayLines(text), shown);
}

void TestBasics::errors()
{
    QCOMPARE(AppError(53).description, QStringLiteral("Bestand niet gevonden"));
    QCOMPARE(AppError(62).description, QStringLiteral("Invoer voorbij einde van bestand"));
    QCOMPARE(AppError(70).description, QStringLiteral("Toegang geweigerd"));
    QCOMPARE(AppError(6).description, QStringLiteral("Overloop"));
    QVERIFY(!AppError(32755).description.isEmpty());
    QVERIFY(!AppError().isError());
    QVERIFY(AppError(70).isError());
}

void TestBasics::clock()
{
    const QDateTime when(QDate(2004, 3, 5), QTime(10, 0));
    Clock::setFixed(when);
    QCOMPARE(Clock::now(), when);
    QCOMPARE(Clock::today(), QDate(2004, 3, 5));
    Clock::reset();
    // The two clock readings are taken one after the other, hence the margin of five seconds; the
    // fixed date of 2004 falls far outside it.
    QVERIFY(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())) < 5);
}

void TestBasics::messageDefaults()
{
    ScriptedUi seam;
    MsgBox(QStringLiteral("tekst"));
    QCOMPARE(seam.messages.size(), 1);
    QCOMPARE(seam.messages[0].title, QStringLiteral("Relavisor-Brumo"));
    // An unanswered Yes/No box with No as the default answers No.
    QCOMPARE(MsgBox(QStringLiteral("?"), vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("ATTENTIE")), int(vbNo));
    QCOMPARE(seam.messages[1].title, QStringLiteral("ATTENTIE"));
    QCOMPARE(seam.messages[1].icon(), int(vbExclamation));
    seam.messageAnswers = {vbYes};
    QCOMPARE(MsgBox(QStringLiteral("?"), vbYesNo), int(vbYes));
    // The first two boxes had no scripted answer; the third took vbYes from messageAnswers and
    // does not count.
    QCOMPARE(seam.unansweredMessages, 2);
}

void TestBasics::showErrorMessage_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("allowCancel");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("result");
    // Error number 0 shows no box and returns true, so callers can pass on the result of a
    // successful operation as it is.
    QTest::newRow("no error") << 0 << "laden RLB-scores" << true << int(vbOK) << false << true;
    QTest::newRow("ok") << 53 << "laden RLB-scores" << true << int(vbOK) << true << true;
    QTest::newRow("cancel") << 70 << "Bewaren RLB-scores" << true << int(vbCancel) << true << false;
    QTest::newRow("ok only") << 62 << "laden rlv-scores" << false << int(vbOK) << true << true;
}

void TestBasics::showErrorMessage()
{
    QFETCH(int, number);
    QFETCH(QString, operation);
    QFETCH(bool, allowCancel);
    QFETCH(int, answer);
    QFETCH(bool, shown);
    QFETCH(bool, result);
    ScriptedUi seam;
    seam.messageAnswers = {answer};
    QCOMPARE(ShowErrorMessage(operation, allowCancel, AppError(number)), result);
    QCOMPARE(seam.messages.size(), shown ? 1 : 0);
    if (!shown)
        return;
    // m refers to an element of seam.messages, so it must not be used after the clearRecords()
    // call below.
    const MessageRequest& m = seam.messages[0];
    QCOMPARE(m.title, QStringLiteral("Error %1 in %2").arg(number).arg(operation));
    QCOMPARE(m.text, QStringLiteral("De volgende fout is opgetreden:\r\n\r\n") + errorDescription(number));
    QCOMPARE(m.icon(), int(vbExclamation));
    QCOMPARE(m.buttons(), allowCancel ? int(vbOKCancel) : int(vbOKOnly));
    // An empty description ends the text after the two line breaks.
    seam.clearRecords();
    // An explicitly empty description is kept; it is not replaced by the standard text for the
    // number.
    ShowErrorMessage(operation, allowCancel, AppError(number, QString()));
    QCOMPARE(seam.messages[0].text, QStringLiteral("De volgende fout is opgetreden:\r\n\r\n"));
}

void TestBasics::fileFilters()
{
    // The text holds description and pattern pairs split by pipes, and the closing "||" adds no
    // entry. Each letter of a pattern becomes a pair such as [rR], so files match in either case
    // on a case-sensitive file system.
    const QStringList f = nameFiltersFromPipes(QStringLiteral("rlb-bestanden (*.rlb)|*.rlb||"));
    QCOMPARE(f, QStringList{QStringLiteral("rlb-bestanden (*.rlb) (*.[rR][lL][bB])")});
    // "*.*" turns into "*", which also matches names without a dot.
    QCOMPARE(nameFiltersFromPipes(QStringLiteral("RTF Files|*.RTF|All Files|*.*")),
             (QStringList{QStringLiteral("RTF Files (*.[rR][tT][fF])"), QStringLiteral("All Files (*)")}));
}

void TestBasics::fonts()
{
    // Four requested Windows fonts map to three Liberation families: both sans serif names end at
    // the same one.
    QCOMPARE(installedFamily(QStringLiteral("MS Sans Serif")), QStringLiteral("Liberation Sans"));
    QCOMPARE(installedFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    QCOMPARE(installedFamily(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
    QCOMPARE(installedFamily(QStringLiteral("Times New Roman")), QStringLiteral("Liberation Serif"));
    const QFont f = namedFont(QStringLiteral("MS Sans Serif"), 12, true);
    QCOMPARE(f.family(), QStringLiteral("Liberation Sans"));
    QVERIFY(f.bold());
}

QTEST_MAIN(TestBasics)
#include "tst_basics.moc"
