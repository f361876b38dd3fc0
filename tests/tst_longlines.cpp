// Lines longer than a paragraph the box keeps whole: whatever the user does
// at the places where such a line goes on in the next paragraph, the text
// is that of a plain string edited the same way, on screen, in the files
// and on the clipboard.
#include "platform/longlines.h"
#include "platform/plaintext.h"
#include "platform/programfolder.h"
#include "platform/richtextbox.h"
#include "platform/rtfreader.h"
#include "platform/userfolders.h"
#include "report_screen_fixture.h"
#include "report/verslag_handplan.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

using namespace rlv;
using namespace rlv::platform;

namespace {

// The text position of a place in the box's document: paragraph ends that
// only continue a line are no characters of the text.
int textPositionOf(const QTextDocument& doc, int position)
{
    int skipped = 0;
    for (QTextBlock b = doc.begin().next(); b.isValid() && b.position() <= position; b = b.next())
        skipped += continuesLine(b) ? 1 : 0;
    return position - skipped;
}

// The places in the document of a text position: two where a line goes on
// in the next paragraph (the end of the one, the start of the other).
QList<int> documentPositionsOf(const QTextDocument& doc, int textPosition)
{
    QList<int> places;
    int skipped = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin() && continuesLine(b))
            ++skipped;
        const int at = textPosition + skipped;
        if (at >= b.position() && at < b.position() + b.length())
            places << at;
    }
    return places;
}

// Text positions where the box's paragraphs continue a line.
QList<int> splitsOf(const QTextDocument& doc)
{
    QList<int> splits;
    for (QTextBlock b = doc.begin().next(); b.isValid(); b = b.next())
        if (continuesLine(b))
            splits << textPositionOf(doc, b.position());
    return splits;
}

// The text as a plain string with a cursor, edited as the box is meant to
// edit it, undo steps included: typed characters, Backspaces and Deletes
// each make one step while they go on where the last one ended.
struct Model {
    QString text;
    int anchor = 0;
    int position = 0;
    QString clipboard;
    bool clipboardHasText = false; // even when that text is empty
    QList<QString> undo;
    QList<QString> redo;
    enum class Run { None, Typing, Backspace, Delete } run = Run::None;
    int runAt = -1;

    int from() const { return std::min(anchor, position); }
    int to() const { return std::max(anchor, position); }
    QString selection() const { return text.mid(from(), to() - from()); }
    void moveTo(int p, bool keep)
    {
        position = std::clamp(p, 0, int(text.size()));
        if (!keep)
            anchor = position;
    }
    // One edit: [a, b) replaced by s, as a step of its own or as the next
    // of a run.
    void replace(int a, int b, const QString& s, Run kind)
    {
        const bool goesOn = kind != Run::None && run == kind && runAt == position && anchor == position;
        if (!goesOn)
            undo << text;
        redo.clear();
        text.replace(a, b - a, s);
        anchor = position = a + int(s.size());
        run = kind;
        runAt = position;
    }
    void back(bool undoing)
    {
        run = Run::None;
        QList<QString>& from = undoing ? undo : redo;
        if (from.isEmpty())
            return;
        (undoing ? redo : undo) << text;
        text = from.takeLast();
    }
};

// A key typed as a keyboard types it, with its character.
void typeCharacter(QWidget* box, QChar ch)
{
    const Qt::Key key = ch.isLetter() ? Qt::Key(Qt::Key_A + ch.toUpper().unicode() - 'A') : Qt::Key(ch.unicode());
    const Qt::Key sent = ch.unicode() < 0x80 ? key : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Press, box, sent, QString(ch), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, box, sent, QString(ch), Qt::NoModifier);
}

} // namespace

class TestLongLines : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editsAtSplitsFollowAPlainModel();

private:
    // A text of short lines and one to three lines of 8,000 to 30,000
    // characters, of words or of letters with no blank at all.
    static QString randomText(QRandomGenerator& random);
    // One random step, on the box and on the model; its name for the log.
    void randomStep(QRandomGenerator& random, Model& model, QString* name);
    // A random text position, most often at or beside a split.
    int placeNear(QRandomGenerator& random, const Model& model);
    void placeCursor(QRandomGenerator& random, int anchor, int position);

    fixture::ReportScreen fix;
    Verslag_handplan* editor = nullptr;
    RichTextBox* box = nullptr;
    QTemporaryDir dir;
};

void TestLongLines::initTestCase()
{
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
}

void TestLongLines::init()
{
    state() = AppState{};
    setUserFilesFolder(dir.path());
    fix.start();
    editor = fix.open();
    QVERIFY(editor);
    box = editor->richTextBox();
}

void TestLongLines::cleanup()
{
    fix.stop();
}

QString TestLongLines::randomText(QRandomGenerator& random)
{
    static const QStringList words = {QStringLiteral("woord "), QStringLiteral("lettersé"),
                                      QStringLiteral("een zin, nog een. "), QStringLiteral("ab\tc ")};
    QStringList lines;
    const int longLines = 1 + int(random.bounded(3));
    for (int i = 0; i < longLines; ++i) {
        if (random.bounded(2))
            lines << QStringLiteral("korte regel %1").arg(i);
        if (random.bounded(3) == 0)
            lines << QString();
        const QString& word = words.at(int(random.bounded(int(words.size()))));
        const int shortest = i == 0 ? kLongestParagraph + 1 : 8000; // one line at least is split
        const int length = shortest + int(random.bounded(30001 - shortest));
        QString line;
        line.reserve(length + word.size());
        while (line.size() < length)
            line += word;
        line.truncate(length);
        lines << line;
    }
    lines << QStringLiteral("einde");
    return lines.join(QLatin1Char('\n'));
}

int TestLongLines::placeNear(QRandomGenerator& random, const Model& model)
{
    const QList<int> splits = splitsOf(*box->document());
    const int kind = int(random.bounded(5));
    if (splits.isEmpty() || kind == 0)
        return int(random.bounded(int(model.text.size()) + 1));
    if (kind == 1) { // the start of a line
        const int from = int(random.bounded(int(model.text.size()) + 1));
        return from == 0 ? 0 : int(model.text.lastIndexOf(QLatin1Char('\n'), from - 1)) + 1;
    }
    const int split = splits.at(int(random.bounded(int(splits.size()))));
    return std::clamp(split + int(random.bounded(7)) - 3, 0, int(model.text.size()));
}

void TestLongLines::placeCursor(QRandomGenerator& random, int anchor, int position)
{
    // Either place a split has in the document: both stand for the same
    // text position.
    const QTextDocument& doc = *box->document();
    const QList<int> anchors = documentPositionsOf(doc, anchor);
    const QList<int> positions = documentPositionsOf(doc, position);
    QTextCursor c(box->document());
    c.setPosition(anchors.at(int(random.bounded(int(anchors.size())))));
    c.setPosition(positions.at(int(random.bounded(int(positions.size())))), QTextCursor::KeepAnchor);
    box->setTextCursor(c);
}

void TestLongLines::randomStep(QRandomGenerator& random, Model& m, QString* name)
{
    using Run = Model::Run;
    const auto key = [this](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(box, k, mods); };
    const auto boxPosition = [this] { return textPositionOf(*box->document(), box->textCursor().position()); };
    const auto boxAnchor = [this] { return textPositionOf(*box->document(), box->textCursor().anchor()); };
    static const QString typed = QStringLiteral("xyz é.");
    const int length = int(m.text.size());
    const bool shift = random.bounded(2);
    const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;

    switch (random.bounded(17)) {
    case 0: { // a click, or a selection dragged across a split
        const int a = placeNear(random, m);
        const int p = random.bounded(2) ? a : placeNear(random, m);
        *name = QStringLiteral("select %1-%2").arg(a).arg(p);
        placeCursor(random, a, p);
        m.anchor = a;
        m.position = p;
        break;
    }
    case 1:
    case 2: {
        const QChar ch = typed.at(int(random.bounded(int(typed.size()))));
        *name = QStringLiteral("type '%1'").arg(ch);
        typeCharacter(box, ch);
        m.replace(m.from(), m.to(), QString(ch), Run::Typing);
        break;
    }
    case 3:
        *name = QStringLiteral("Enter");
        key(Qt::Key_Return);
        m.replace(m.from(), m.to(), QStringLiteral("\n"), Run::None);
        break;
    case 4:
        *name = QStringLiteral("Backspace");
        key(Qt::Key_Backspace);
        if (m.anchor != m.position)
            m.replace(m.from(), m.to(), QString(), Run::Backspace);
        else if (m.position > 0)
            m.replace(m.position - 1, m.position, QString(), Run::Backspace);
        break;
    case 5:
        *name = QStringLiteral("Delete");
        key(Qt::Key_Delete);
        if (m.anchor != m.position)
            m.replace(m.from(), m.to(), QString(), Run::Delete);
        else if (m.position < length)
            m.replace(m.position, m.position + 1, QString(), Run::Delete);
        break;
    case 6:
    case 7: {
        const bool left = random.bounded(2);
        *name = QStringLiteral("%1%2").arg(shift ? QStringLiteral("Shift+") : QString(),
                                           left ? QStringLiteral("Left") : QStringLiteral("Right"));
        key(left ? Qt::Key_Left : Qt::Key_Right, mods);
        if (!shift && m.anchor != m.position)
            m.moveTo(left ? m.from() : m.to(), false);
        else
            m.moveTo(m.position + (left ? -1 : 1), shift);
        break;
    }
    case 8: {
        // Moves by the layout: where they go the model does not know, only
        // that the text stays and a selection keeps its anchor (a move that
        // finds no line to go to leaves even the selection as it was).
        static const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
        const Qt::Key k = keys[random.bounded(4)];
        *name = QStringLiteral("%1key %2").arg(shift ? QStringLiteral("Shift+") : QString()).arg(int(k), 0, 16);
        key(k, mods);
        m.moveTo(boxPosition(), true);
        if (!shift && boxAnchor() == boxPosition())
            m.anchor = m.position;
        break;
    }
    case 9:
    case 10: {
        // The editor's commands put the selection on the clipboard even when
        // it is empty; Qt's keys only a selection.
        const bool cut = random.bounded(2);
        const bool command = random.bounded(2);
        *name = QStringLiteral("%1 %2").arg(command ? QStringLiteral("command") : QStringLiteral("key"),
                                            cut ? QStringLiteral("cut") : QStringLiteral("copy"));
        if (command)
            cut ? editor->knippen() : editor->kopieren();
        else
            key(cut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
        if (command || m.anchor != m.position) {
            m.clipboard = m.selection();
            m.clipboardHasText = true;
        }
        if (cut && m.anchor != m.position)
            m.replace(m.from(), m.to(), QString(), Run::None);
        break;
    }
    case 11: {
        // The editor's command replaces the selection even by nothing; Qt's
        // key pastes only what the clipboard holds as text.
        const bool command = random.bounded(2);
        *name = command ? QStringLiteral("command paste") : QStringLiteral("key paste");
        if (command)
            editor->plakken();
        else
            key(Qt::Key_V, Qt::ControlModifier);
        if (!m.clipboard.isEmpty() || ((command || m.clipboardHasText) && m.anchor != m.position))
            m.replace(m.from(), m.to(), m.clipboard, Run::None);
        break;
    }
    case 16: {
        // Word moves and word deletions go where Qt's go in the line held
        // as one paragraph.
        const bool left = random.bounded(2);
        const bool remove = random.bounded(3) == 0;
        const Qt::Key k = remove ? (left ? Qt::Key_Backspace : Qt::Key_Delete) : (left ? Qt::Key_Left : Qt::Key_Right);
        *name = QStringLiteral("%1Ctrl+key %2").arg(shift && !remove ? QStringLiteral("Shift+") : QString()).arg(int(k), 0, 16);
        key(k, (remove ? Qt::NoModifier : mods) | Qt::ControlModifier);
        QTextDocument whole;
        whole.setPlainText(m.text);
        QTextCursor c(&whole);
        c.setPosition(m.anchor);
        c.setPosition(m.position, QTextCursor::KeepAnchor);
        if (!remove) {
            c.movePosition(left ? QTextCursor::WordLeft : QTextCursor::WordRight);
            m.moveTo(c.position(), shift);
        } else if (m.anchor != m.position) {
            m.replace(m.from(), m.to(), QString(), Run::None);
        } else {
            c.movePosition(left ? QTextCursor::PreviousWord : QTextCursor::NextWord, QTextCursor::KeepAnchor);
            if (c.position() != m.position)
                m.replace(std::min(c.position(), m.position), std::max(c.position(), m.position), QString(), Run::None);
        }
        break;
    }
    case 12:
        *name = QStringLiteral("Ctrl+Z");
        key(Qt::Key_Z, Qt::ControlModifier);
        m.back(true);
        m.moveTo(boxPosition(), false);
        m.anchor = boxAnchor();
        break;
    case 13:
        *name = QStringLiteral("Ctrl+Y");
        key(Qt::Key_Y, Qt::ControlModifier);
        m.back(false);
        m.moveTo(boxPosition(), false);
        m.anchor = boxAnchor();
        break;
    default: { // a run of keys at one place, where runs of undo steps are made
        const int p = placeNear(random, m);
        placeCursor(random, p, p);
        m.moveTo(p, false);
        const int k = int(random.bounded(3));
        const int times = 1 + int(random.bounded(4));
        *name = QStringLiteral("at %1: %2 x%3").arg(p).arg(k).arg(times);
        for (int i = 0; i < times; ++i) {
            if (k == 0) {
                typeCharacter(box, QLatin1Char('q'));
                m.replace(m.position, m.position, QStringLiteral("q"), Run::Typing);
            } else if (k == 1) {
                key(Qt::Key_Backspace);
                if (m.position > 0)
                    m.replace(m.position - 1, m.position, QString(), Run::Backspace);
            } else {
                key(Qt::Key_Delete);
                if (m.position < int(m.text.size()))
                    m.replace(m.position, m.position + 1, QString(), Run::Delete);
            }
        }
        break;
    }
    }
}

void TestLongLines::editsAtSplitsFollowAPlainModel()
{
    // Seeded random sequences of edits at and across the places where a
    // long line goes on in the next paragraph. After every step the box's
    // text and its cursor are the model's; at the end of a sequence so are
    // the text file, the rich text read back and the clipboard.
#if defined(__SANITIZE_ADDRESS__)
    const int sequences = 40; // the sanitizer build runs several times slower
#else
    const int sequences = 150;
#endif
    constexpr int kSteps = 50;
    for (int seed = 1; seed <= sequences; ++seed) {
        QRandomGenerator random{quint32(seed)};
        Model m;
        m.text = randomText(random);
        box->setText(m.text);
        QCOMPARE(box->text(), m.text);
        QVERIFY(!splitsOf(*box->document()).isEmpty());
        QGuiApplication::clipboard()->clear();
        QStringList done;
        for (int step = 0; step < kSteps; ++step) {
            QString name;
            randomStep(random, m, &name);
            done << name;
            const QString where = QStringLiteral("seed %1, steps: %2").arg(seed).arg(done.join(QStringLiteral("; ")));
            const QString text = box->text();
            if (text != m.text) {
                int at = 0;
                while (at < std::min(text.size(), m.text.size()) && text.at(at) == m.text.at(at))
                    ++at;
                QFAIL(qPrintable(QStringLiteral("text differs at %1 (box %2, model %3 characters); %4")
                                     .arg(at).arg(text.size()).arg(m.text.size()).arg(where)));
            }
            const QTextCursor c = box->textCursor();
            QVERIFY2(textPositionOf(*box->document(), c.position()) == m.position
                         && textPositionOf(*box->document(), c.anchor()) == m.anchor,
                     qPrintable(QStringLiteral("cursor %1-%2, model %3-%4; %5")
                                    .arg(textPositionOf(*box->document(), c.anchor()))
                                    .arg(textPositionOf(*box->document(), c.position()))
                                    .arg(m.anchor).arg(m.position).arg(where)));
        }
        const QString where = QStringLiteral("seed %1").arg(seed);
        QVERIFY2(QGuiApplication::clipboard()->text() == m.clipboard, qPrintable(where));
        const QString textFile = dir.filePath(QStringLiteral("model.txt"));
        const QString rtfFile = dir.filePath(QStringLiteral("model.rtf"));
        QVERIFY(box->saveFile(textFile, false));
        QVERIFY(box->saveFile(rtfFile, true));
        QFile saved(textFile);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY2(saved.readAll() == encodePlainText(m.text), qPrintable(where));
        QFile rtf(rtfFile);
        QVERIFY(rtf.open(QIODevice::ReadOnly));
        QTextDocument readBack;
        QVERIFY(readRtf(rtf.readAll(), &readBack));
        QVERIFY2(readBack.toPlainText() == m.text, qPrintable(where));
    }
}

QTEST_MAIN(TestLongLines)
#include "tst_longlines.moc"
