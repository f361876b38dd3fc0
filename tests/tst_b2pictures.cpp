// The pictures of the B2 screen as the build draws them into the program's
// folder: the ten group bitmaps, opened by bare name, and the choice
// pictograms, each showing the figures of its group code.

#include <QDir>
#include <QImage>
#include <QtTest>

namespace {

QString programFile(const QString& name)
{
    return QDir(QStringLiteral(RLV_PROGRAM_DIR)).filePath(name);
}

// Figures in each of the three boxes, counted as the dark runs along a row
// through the figures' bodies, a few pixels above the bottom of the boxes.
QList<int> figuresPerBox(const QImage& image, int gap)
{
    const int boxWidth = (image.width() - 2 * gap) / 3;
    const int y = image.height() - 6;
    QList<int> counts;
    for (int box = 0; box < 3; ++box) {
        int runs = 0;
        bool inRun = false;
        // Stay clear of the box outline.
        for (int x = box * (boxWidth + gap) + 2; x < box * (boxWidth + gap) + boxWidth - 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            const bool dark = c.alpha() > 128 && qGray(c.rgb()) < 110;
            if (dark && !inRun)
                ++runs;
            inRun = dark;
        }
        counts.append(runs);
    }
    return counts;
}

} // namespace

class TestB2Pictures : public QObject {
    Q_OBJECT

private slots:
    void groupCodes_data();
    void groupCodes();
    void buttonPictures_data();
    void buttonPictures();
};

void TestB2Pictures::groupCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("bitmap");
    QTest::addColumn<QList<int>>("figures"); // plus, circle, minus
    QTest::newRow("0") << 0 << "+++.bmp" << QList<int>{3, 0, 0};
    QTest::newRow("1") << 1 << "++0.bmp" << QList<int>{2, 1, 0};
    QTest::newRow("2") << 2 << "++-.bmp" << QList<int>{2, 0, 1};
    QTest::newRow("3") << 3 << "+00.bmp" << QList<int>{1, 2, 0};
    QTest::newRow("4") << 4 << "+0-.bmp" << QList<int>{1, 1, 1};
    QTest::newRow("5") << 5 << "plusminmin.bmp" << QList<int>{1, 0, 2};
    QTest::newRow("6") << 6 << "000.bmp" << QList<int>{0, 3, 0};
    QTest::newRow("7") << 7 << "00-.bmp" << QList<int>{0, 2, 1};
    QTest::newRow("8") << 8 << "nulminmin.bmp" << QList<int>{0, 1, 2};
    QTest::newRow("9") << 9 << "minminmin.bmp" << QList<int>{0, 0, 3};
}

void TestB2Pictures::groupCodes()
{
    QFETCH(int, code);
    QFETCH(QString, bitmap);
    QFETCH(QList<int>, figures);

    // The confirm button's bitmap, by its exact (case-sensitive) name.
    const QImage picture(programFile(bitmap), "BMP");
    QVERIFY2(!picture.isNull(), qPrintable(programFile(bitmap)));
    QCOMPARE(picture.size(), QSize(126, 42));
    QCOMPARE(figuresPerBox(picture, 3), figures);

    // The choice button's pictogram of the same code.
    const QString pictogram = programFile(QStringLiteral("pictogrammen/groepskeuze_%1.png").arg(code));
    const QImage face(pictogram);
    QVERIFY2(!face.isNull(), qPrintable(pictogram));
    QCOMPARE(face.size(), QSize(105, 35));
    QCOMPARE(figuresPerBox(face, 3), figures);
}

void TestB2Pictures::buttonPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("A1 close") << "vragenlijst_stop.png" << QSize(32, 32);
    QTest::newRow("A1 close, pressed") << "vragenlijst_stop_in.png" << QSize(32, 32);
    QTest::newRow("A1 back") << "vragenlijst_vorige.png" << QSize(30, 18);
    QTest::newRow("A1 next") << "vragenlijst_volgende.png" << QSize(30, 18);
    QTest::newRow("B2 close") << "vragenlijst_b2_stop.png" << QSize(25, 25);
    QTest::newRow("B2 help") << "vragenlijst_b2_help.png" << QSize(25, 25);
    QTest::newRow("B2 back") << "vragenlijst_b2_terug.png" << QSize(52, 19);
}

void TestB2Pictures::buttonPictures()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QImage image(programFile(QStringLiteral("pictogrammen/") + name));
    QVERIFY2(!image.isNull(), qPrintable(name));
    QCOMPARE(image.size(), size);
    // Drawn on a transparent ground, so the button's colour shows around it.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

QTEST_GUILESS_MAIN(TestB2Pictures)
#include "tst_b2pictures.moc"
