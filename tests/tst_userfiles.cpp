// The user's files at the edges of the file system: names that are links
// of every shape, saves and prints killed half-way, names as long as the
// system allows, files of another owner, links planted where a printed page
// goes, and the one-time move done by two starts of the program at once.
// Where the fault lives in the file system, the test makes it there.

#include "disk_fixture.h"
#include "platform/basics.h"
#include "platform/programfolder.h"
#include "platform/richtextbox.h"
#include "platform/safewrite.h"
#include "platform/scriptedui.h"
#include "platform/surface.h"
#include "platform/userfolders.h"
#include "printing/print_service.h"
#include "scores/scorefile.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace rlv;
using namespace rlv::platform;
using fixture::readBytes;
using fixture::SmallDisk;
using fixture::writeBytes;

namespace {

// How tree() shows a file that holds these bytes (a long one by its hash).
QByteArray fileEntry(const QByteArray& bytes)
{
    // A short file stays readable in a failed comparison. A longer one, such as the megabyte files
    // further down, becomes "file " and the 40 hex digits of its SHA-1, so a single changed byte
    // still makes two trees differ.
    return "file " + (bytes.size() <= 64 ? bytes : QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

// Everything under the folder, links not followed: each entry's kind and
// what it holds (a file's bytes, a link's text).
QMap<QString, QByteArray> tree(const QString& root)
{
    QMap<QString, QByteArray> entries;
    // Hidden brings in names that begin with a dot, and System brings in dangling links and FIFOs.
    // Without these two flags a leftover temporary file or a planted link could go unseen, and the
    // comparisons would pass on less than what is there. The keys are paths relative to the root,
    // the same form in which the tests name the entry they expect to change.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray native = QFile::encodeName(path);
        struct stat st {};
        // lstat describes the link itself, where stat would describe its target and fail on a
        // dangling link. An entry that is gone by the time it is looked at is left out.
        if (::lstat(native.constData(), &st) != 0)
            continue;
        QByteArray what;
        if (S_ISLNK(st.st_mode)) {
            char text[4096];
            // readlink puts no zero at the end, so the text is cut at the returned length. A
            // failure returns -1, which qMax turns into an empty text.
            const ssize_t n = ::readlink(native.constData(), text, sizeof text);
            what = "link " + QByteArray(text, int(qMax<ssize_t>(n, 0)));
        } else if (S_ISREG(st.st_mode)) {
            // Only a regular file is opened. Opening a FIFO for reading would block until
            // something opened it for writing, so a FIFO is merely recorded as "other".
            what = fileEntry(readBytes(path));
        } else {
            what = S_ISDIR(st.st_mode) ? "folder" : "other";
        }
        entries.insert(QDir(root).relativeFilePath(path), what);
    }
    return entries;
}

// The three writers of the user's files, each writing its own bytes.
using Writer = std::function<bool(const QString& path)>;
// Each writer reduces its own result to a bool: true means saved. What they write must differ from
// "echt" and "buiten", the old contents in the link test, because that is how the test sees that a
// save arrived.
QList<QPair<QString, Writer>> writers()
{
    return {
        {QStringLiteral("safe writer"), [](const QString& p) { return writeFileSafely(p, "nieuw").ok(); }},
        {QStringLiteral("score file"), [](const QString& p) { return writeScoreFile(p, "\"nieuw\"\r\n").number == 0; }},
        {QStringLiteral("report"),
         [](const QString& p) {
             RichTextBox box;
             box.setText(QStringLiteral("Een nieuw verslag."));
             return box.saveFile(p, true);
         }},
    };
}

// A document large enough to be written in many parts.
printing::Job largeJob()
{
    // One call of the drawing function puts down 3000 lines and 3000 numbers. The printed file has
    // to grow past the 16384 bytes the killed child may write. With a smaller drawing the child
    // would reach its _exit(0) and the test would fail.
    return {QStringLiteral("groot"), {}, 3, [](Surface& s, int) {
                for (int i = 0; i < 3000; ++i) {
                    s.line(i, 500, 5000, i * 3);
                    s.setCurrent(i, i);
                    s.print({PrintItem(QString::number(i))});
                }
            }};
}


// Runs body in count child processes that start at one moment; their exit
// codes (-1 for a child that did not exit by itself).
QList<int> forkedAtOnce(int count, const std::function<int()>& body)
{
    // The pipe is a starting gate and no byte is ever written to it. A read on it returns only
    // when every copy of the writing end is closed, so each child first closes the copy it
    // inherited, and the parent closes the last one after all the forks. If a child kept its copy,
    // all of them would wait forever.
    int go[2];
    // Without a pipe the list comes back empty. That equals none of the lists the callers expect,
    // so their test fails and does not pass unnoticed.
    if (::pipe(go) != 0)
        return {};
    QList<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t child = ::fork();
        // The child leaves by _exit, so it never returns into the test and runs no destructors of
        // the objects it copied from the parent, such as the one of the temporary folder the other
        // processes still use. An exit status holds eight bits, so body should return 0 to 255.
        if (child == 0) {
            char c;
            ::close(go[1]);
            (void)::read(go[0], &c, 1); // until the pipe closes
            ::_exit(body());
        }
        children << child;
    }
    ::close(go[0]);
    ::close(go[1]);
    QList<int> codes;
    for (pid_t child : children) {
        int status = -1;
        // A failed fork is stored as -1, and waitpid(-1) would take the status of whichever child
        // ended first, hence the test on child > 0. The codes are in the order of the forks, not
        // of the exits.
        codes << (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return codes;
}

} // namespace

// Qt Test runs init and cleanup around every data row, and a slot ending in _data supplies the
// rows of the slot it is named after. The program folder, the user's folder, the PDF folder, the
// way of moving and the clock are settings of the whole process, so a test may change them only
// because cleanup puts them back.
class TestUserFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void savesReplaceTheFileTheSystemOpens_data();
    void savesReplaceTheFileTheSystemOpens();
    void killedWritesLeaveNothing_data();
    void killedWritesLeaveNothing();
    void longestNamesSave_data();
    void longestNamesSave();
    void replacedFileKeepsItsOwner();
    void printedPageIsANewFileOfTheFolder_data();
    void printedPageIsANewFileOfTheFolder();
    void twoStartsMoveEveryFileOnce_data();
    void twoStartsMoveEveryFileOnce();
    void namesThatAreNoTextAreMovedAndNamed();
    void startsAtOnceChooseOneFolder();

private:
    std::unique_ptr<ScriptedUi> seam;
    // Made anew for each row, and deleted with its contents in cleanup. A SmallDisk on a folder
    // inside it is a local of the test function, and so is destroyed before this folder is
    // removed.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestUserFiles::initTestCase()
{
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
}

void TestUserFiles::init()
{
    seam = std::make_unique<ScriptedUi>();
    dir = std::make_unique<QTemporaryDir>();
}

void TestUserFiles::cleanup()
{
    seam.reset();
    dir.reset();
    // These calls stand here and not at the end of the tests, since a failed check or a QSKIP
    // returns from the test function at once, while cleanup still runs.
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
    setUserFilesFolder(QString());
    setMoveAsBetweenDisks(false);
    printing::setPdfFolder(QString());
    Clock::reset();
}

void TestUserFiles::savesReplaceTheFileTheSystemOpens_data()
{
    // Links as "name>text" ("@" stands for the test's folder), the name
    // saved to, and the file the system opens by that name.
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("relative link")
        << QStringList{"a.rtf>f.rtf"}
        << QStringLiteral("a.rtf") << QStringLiteral("f.rtf");
    QTest::newRow("absolute link")
        << QStringList{"a.rtf>@/echt/f.rtf"}
        << QStringLiteral("a.rtf") << QStringLiteral("echt/f.rtf");
    // alias/L.rtf is really echt/sub/L.rtf, and its text ../f.rtf counts from the folder where the
    // link really lies: echt/sub/../f.rtf, which is echt/f.rtf. Counting from the name as typed
    // gives alias/../f.rtf, and striking out "alias/.." would end at the wrong f.rtf in the root.
    QTest::newRow("up from a linked folder")
        << QStringList{"alias>echt/sub", "echt/sub/L.rtf>../f.rtf"}
        << QStringLiteral("alias/L.rtf") << QStringLiteral("echt/f.rtf");
    QTest::newRow("link text up through a linked folder")
        << QStringList{"alias>echt/sub", "a.rtf>alias/../f.rtf"}
        << QStringLiteral("a.rtf") << QStringLiteral("echt/f.rtf");
    // No file link here: the ".." is in the name itself. The system enters alias first, arrives in
    // echt/sub and goes up to echt. A path cleaned as text, by QDir::cleanPath for one, would
    // become f.rtf before the system saw it.
    QTest::newRow("name up through a linked folder")
        << QStringList{"alias>echt/sub"}
        << QStringLiteral("alias/../f.rtf") << QStringLiteral("echt/f.rtf");
    // a.rtf leads to b.rtf, that to echt/c.rtf, and the text sub/../f.rtf is then read from echt:
    // into echt/sub, back up to echt, and so to echt/f.rtf. Each step starts from the folder of
    // the link just reached.
    QTest::newRow("chain")
        << QStringList{"a.rtf>b.rtf", "b.rtf>echt/c.rtf", "echt/c.rtf>sub/../f.rtf"}
        << QStringLiteral("a.rtf") << QStringLiteral("echt/f.rtf");
    // alias/d.rtf is echt/sub/d.rtf, which leads to alias2/e.rtf, which is echt/e.rtf. From echt
    // the text ../f.rtf goes up to the root, so this is the row with linked folders where the
    // outer f.rtf is the right one.
    QTest::newRow("chain through linked folders")
        << QStringList{"alias>echt/sub", "echt/sub/d.rtf>@/alias2/e.rtf", "alias2>echt", "echt/e.rtf>../f.rtf"}
        << QStringLiteral("alias/d.rtf") << QStringLiteral("f.rtf");
    // The target does not exist yet, so the save has to create echt/nieuw.rtf, and the link must
    // stay a link. The expected tree gains an entry here, where the other rows change an existing
    // one.
    QTest::newRow("dangling link up from a linked folder")
        << QStringList{"alias>echt/sub", "echt/sub/n.rtf>../nieuw.rtf"}
        << QStringLiteral("alias/n.rtf") << QStringLiteral("echt/nieuw.rtf");
}

void TestUserFiles::savesReplaceTheFileTheSystemOpens()
{
    QFETCH(QStringList, links);
    QFETCH(QString, name);
    QFETCH(QString, file);
    // Every writer gets a folder of its own, because a save changes the tree and the next writer
    // must start from the old contents. The two files named f.rtf hold different words, so a save
    // that lands in the wrong one shows.
    for (const auto& [writerName, write] : writers()) {
        QTemporaryDir root;
        const QDir r(root.path());
        QVERIFY(r.mkpath(QStringLiteral("echt/sub")));
        QVERIFY(writeBytes(r.filePath(QStringLiteral("f.rtf")), "buiten"));
        QVERIFY(writeBytes(r.filePath(QStringLiteral("echt/f.rtf")), "echt"));
        for (const QString& link : links) {
            const QStringList parts = link.split(QLatin1Char('>'));
            QString text = parts[1];
            text.replace(QLatin1Char('@'), root.path());
            QVERIFY(::symlink(QFile::encodeName(text).constData(), QFile::encodeName(r.filePath(parts[0])).constData())
                    == 0);
        }
        // Taken after the links are made and before the save. Just one entry of it is changed
        // afterwards, so the final comparison also fails when a link was replaced by a file, when
        // the other f.rtf was touched or when a temporary file stayed behind.
        QMap<QString, QByteArray> expected = tree(root.path());

        QVERIFY2(write(r.filePath(name)), qPrintable(writerName));
        const QByteArray written = readBytes(r.filePath(name)); // as the system opens it
        QVERIFY2(!written.isEmpty() && written != "echt" && written != "buiten", qPrintable(writerName));
        expected[file] = fileEntry(written);
        QCOMPARE(tree(root.path()), expected);
    }
}

void TestUserFiles::killedWritesLeaveNothing_data()
{
    QTest::addColumn<bool>("tmpfs");
    QTest::addColumn<bool>("print");
    QTest::newRow("save on the work disk") << false << false;
    QTest::newRow("save on a tmpfs") << true << false;
    QTest::newRow("print on the work disk") << false << true;
    QTest::newRow("print on a tmpfs") << true << true;
}

void TestUserFiles::killedWritesLeaveNothing()
{
    QFETCH(bool, tmpfs);
    QFETCH(bool, print);
    const QString folder = dir->filePath(QStringLiteral("map"));
    QVERIFY(QDir().mkpath(folder));
    std::unique_ptr<SmallDisk> disk;
    if (tmpfs) {
        // The mount has to come before the old report is written: mounting over a folder hides
        // what was already in it.
        disk = std::make_unique<SmallDisk>(folder, "4m");
        if (!disk->mounted())
            QSKIP("A tmpfs can only be mounted as root; the kill on it is not tried here.");
    }
    const QString path = QDir(folder).filePath(QStringLiteral("verslag.rtf"));
    QVERIFY(writeBytes(path, "het oude verslag"));
    const auto before = tree(folder);
    // Set before the fork, so that the child inherits it and prints into the folder being watched.
    printing::setPdfFolder(folder);

    // The system kills the writer when its file grows past the limit: half
    // way through the new file, before it has a name.
    const pid_t child = ::fork();
    if (child == 0) {
        // SIGXFSZ by default ends a process with a core dump. The limit of zero keeps that file
        // from being written.
        const struct rlimit noCore {0, 0};
        // The save is 1048576 bytes, 64 times this limit, so it cannot finish. The limits are set
        // in the child alone; the parent and the later tests keep theirs.
        const struct rlimit small {16384, 16384};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &small);
        if (print)
            printing::printJob(largeJob());
        else
            writeFileSafely(path, QByteArray(1 << 20, 'x'));
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    // The signal is checked by name, since a child that crashed for another reason, before writing
    // a byte, would also leave the folder unchanged and prove nothing.
    QCOMPARE(WTERMSIG(status), SIGXFSZ);
    QCOMPARE(tree(folder), before);
}

void TestUserFiles::longestNamesSave_data()
{
    QTest::addColumn<QString>("suffix");
    for (const char* suffix : {".rlb", ".rtf", ".txt"})
        QTest::newRow(suffix) << QString::fromLatin1(suffix);
}

void TestUserFiles::longestNamesSave()
{
    QFETCH(QString, suffix);
    // As long as a name may be: 255 bytes.
    const QString name = QString(255 - suffix.size(), QLatin1Char('v')) + suffix;
    // With a suffix of four characters the name has 251 times "v", and all of it is ASCII, so
    // characters and bytes are equal in number. A writer that made its temporary file by adding
    // even one character to this name would be refused with ENAMETOOLONG.
    const QString path = dir->filePath(name);
    for (int round = 0; round < 2; ++round) { // a new file, then over it
        if (suffix == QLatin1String(".rlb")) {
            QCOMPARE(writeScoreFile(path, "\"kind\"\r\n" + QByteArray::number(round)).number, 0);
        } else {
            RichTextBox box;
            box.setText(QStringLiteral("Verslag ") + QString::number(round));
            QString reason;
            QVERIFY2(box.saveFile(path, suffix == QLatin1String(".rtf"), &reason), qPrintable(reason));
        }
        QVERIFY(readBytes(path).contains(QByteArray::number(round)));
    }
    // Hidden files are listed too, so a temporary file left by either round would be a second name
    // here.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

void TestUserFiles::replacedFileKeepsItsOwner()
{
    const struct passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody)
        QSKIP("Only root saves over a file of another user here.");
    const QString path = dir->filePath(QStringLiteral("kind.rlb"));
    QVERIFY(writeBytes(path, "oud"));
    const QByteArray native = QFile::encodeName(path);
    QCOMPARE(::chown(native.constData(), nobody->pw_uid, nobody->pw_gid), 0);
    QCOMPARE(::chmod(native.constData(), 0640), 0);
    // The test runs as root, so a save that puts a new file in the place of the old one would
    // leave it to root, unless the writer hands over the owner, group and mode. The checks below
    // tell the two apart.
    QCOMPARE(writeScoreFile(path, "\"kind\"\r\n").number, 0);
    struct stat st {};
    QCOMPARE(::stat(native.constData(), &st), 0);
    QCOMPARE(st.st_uid, nobody->pw_uid);
    QCOMPARE(st.st_gid, nobody->pw_gid);
    // The mask takes off the bits for the kind of file: a regular file has 0100640 in st_mode, of
    // which 0640 remains.
    QCOMPARE(int(st.st_mode & 07777), 0640);
    QCOMPARE(readBytes(path), QByteArray("\"kind\"\r\n"));
}

void TestUserFiles::printedPageIsANewFileOfTheFolder_data()
{
    QTest::addColumn<QString>("planted"); // what has the page's first name
    QTest::newRow("a dangling link") << "dangling";
    QTest::newRow("a link to a file outside") << "file";
    QTest::newRow("a link to a folder outside") << "folder";
    QTest::newRow("a FIFO") << "fifo";
}

void TestUserFiles::printedPageIsANewFileOfTheFolder()
{
    QFETCH(QString, planted);
    // The time is part of the page's name. Holding the clock at 09:30:00 makes that name known
    // beforehand, so something can be planted under it before the page is printed.
    Clock::setFixed(QDateTime(QDate(2027, 1, 5), QTime(9, 30, 0)));
    const QDir d(dir->path());
    QVERIFY(d.mkpath(QStringLiteral("afdrukken")) && d.mkpath(QStringLiteral("buiten")));
    const QString folder = d.filePath(QStringLiteral("afdrukken"));
    printing::setPdfFolder(folder);
    const QString first = QDir(folder).filePath(QStringLiteral("proefpagina 2027-01-05 09.30.00.pdf"));
    const QByteArray native = QFile::encodeName(first);
    const QString outside = d.filePath(QStringLiteral("buiten/pagina.pdf"));
    // Only this row creates the outside file. In the "dangling" row the link has the same text but
    // points at nothing, so printing through it would create buiten/pagina.pdf, which the final
    // comparison would show.
    if (planted == QLatin1String("file"))
        QVERIFY(writeBytes(outside, "van een ander"));
    // A FIFO opened for writing in the ordinary way blocks until there is a reader, so a print
    // that opened this name would hang rather than fail.
    if (planted == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    else
        QCOMPARE(::symlink(QFile::encodeName(planted == QLatin1String("folder") ? d.filePath(QStringLiteral("buiten"))
                                                                                : outside)
                               .constData(),
                           native.constData()),
                 0);
    auto expected = tree(dir->path());

    printing::Page page;
    page.fileName = QStringLiteral("proefpagina");
    page.draw = [](Surface& s) { s.box(600, 600, 3000, 3000); };
    QVERIFY(printing::printPage(page));
    // Every planted entry takes the first name, also the dangling link, for which an existence
    // check that follows links would answer that the name is free. The page therefore has to go to
    // the name with "(2)".
    const QString second = QDir(folder).filePath(QStringLiteral("proefpagina 2027-01-05 09.30.00 (2).pdf"));
    QCOMPARE(printing::lastPdfFile(), second);
    const QByteArray pdf = readBytes(second);
    // The opening mark and the end mark together show that the page was written through to its
    // end.
    QVERIFY(pdf.startsWith("%PDF") && pdf.contains("%%EOF"));
    expected.insert(QDir(dir->path()).relativeFilePath(second), fileEntry(pdf));
    QCOMPARE(tree(dir->path()), expected); // nothing else made or changed
}

void TestUserFiles::twoStartsMoveEveryFileOnce_data()
{
    QTest::addColumn<bool>("tmpfs");     // else: one disk, moved as between two
    QTest::addColumn<bool>("processes"); // else: two threads
    // A lock in the program's memory could keep two threads apart but not two processes, which
    // share only the file system. That is why each kind of disk is tried with both.
    QTest::newRow("two tmpfs, two threads") << true << false;
    QTest::newRow("two tmpfs, two processes") << true << true;
    QTest::newRow("one disk, a copy each, two threads") << false << false;
    QTest::newRow("one disk, a copy each, two processes") << false << true;
}

void TestUserFiles::twoStartsMoveEveryFileOnce()
{
    QFETCH(bool, tmpfs);
    QFETCH(bool, processes);
    const QDir d(dir->path());
    QVERIFY(d.mkpath(QStringLiteral("programma")) && d.mkpath(QStringLiteral("documenten")));
    const QString program = d.filePath(QStringLiteral("programma"));
    const QString mine = d.filePath(QStringLiteral("documenten"));
    std::unique_ptr<SmallDisk> first;
    std::unique_ptr<SmallDisk> second;
    if (tmpfs) {
        // Two mounts are two file systems, between which rename fails with EXDEV, so a move has to
        // be a copy and a removal. Each disk has 16 MB for the roughly 3 MB of a round.
        first = std::make_unique<SmallDisk>(program, "16m");
        second = std::make_unique<SmallDisk>(mine, "16m");
        if (!first->mounted() || !second->mounted())
            QSKIP("A tmpfs can only be mounted as root; the move between two is not tried here.");
    } else {
        setMoveAsBetweenDisks(true);
    }
    setProgramFolder(program);
    setUserFilesFolder(mine);
    const QStringList names = {QStringLiteral("kind.rlb"), QStringLiteral("Verslag Anna.rtf"), QStringLiteral("notities.txt")};
    for (int round = 0; round < 20; ++round) {
        // Counts how often each content is found again. The contents are the keys, not the names,
        // because a moved file may have been given another free name.
        QMap<QByteArray, int> contents;
        for (const QString& name : names) {
            // The name and the round at the end make the bytes unique: round 0 writes a megabyte
            // of "a" and then "kind.rlb0". A copy cut short, or a file left from an earlier round,
            // therefore matches no key. The size makes a copy last long enough for the two starts
            // to overlap.
            const QByteArray bytes = QByteArray(1 << 20, char('a' + round % 26)) + name.toUtf8() + QByteArray::number(round);
            QVERIFY(writeBytes(QDir(program).filePath(name), bytes));
            contents.insert(bytes, 0);
        }
        // Two starts at the same moment.
        MovedFiles results[2];
        // What a child process returns from the move stays in its own memory. Only its exit code
        // comes back, 0 when it left nothing, so in the rows with processes both entries of
        // results stay empty.
        bool nothingLeft = true; // by the processes' own account
        if (processes) {
            const QList<int> codes = forkedAtOnce(2, [] { return moveEarlierUserFiles().left.isEmpty() ? 0 : 1; });
            nothingLeft = codes == QList<int>{0, 0};
        } else {
            std::atomic<int> ready{0};
            const auto start = [&](int n) {
                ++ready;
                // Each thread counts itself in and spins until the other has done so too, so
                // neither begins while the other is still being started. They write to different
                // elements of results, which are read only after both joins, so no lock is needed.
                while (ready < 2) {
                }
                results[n] = moveEarlierUserFiles();
            };
            std::thread one(start, 0);
            std::thread two(start, 1);
            one.join();
            two.join();
        }

        // Every file once, under its own name or a free one; nothing else.
        QStringList found;
        for (const QString& folder : {program, mine})
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
                const QByteArray bytes = readBytes(QDir(folder).filePath(name));
                // Bytes that are no key are half a file or a changed one, whichever of the two
                // folders they lie in.
                QVERIFY2(contents.contains(bytes), qPrintable(name));
                ++contents[bytes];
                found << name;
            }
        // A count of 0 is a lost file and 2 a doubled one. The message lists all names found,
        // which shows how the duplicates were named.
        for (int seen : contents)
            QVERIFY2(seen == 1, qPrintable(QStringLiteral("round %1: %2").arg(round).arg(found.join(QLatin1Char(',')))));
        QVERIFY(nothingLeft && results[0].left.isEmpty() && results[1].left.isEmpty());
        // Each of the three files may be reported as moved by one start only, so the two lists
        // together hold 3 names, however the files were divided. For processes these lists are not
        // available here.
        if (!processes)
            QCOMPARE(results[0].moved.size() + results[1].moved.size(), int(names.size()));
        // The next round uses the same names with other bytes. Files left here would match no key
        // of its new map and would fail the check on contents.
        for (const QString& name : QDir(mine).entryList(QDir::Files))
            QVERIFY(QFile::remove(QDir(mine).filePath(name)));
    }
}

void TestUserFiles::namesThatAreNoTextAreMovedAndNamed()
{
    const QDir d(dir->path());
    QVERIFY(d.mkpath(QStringLiteral("programma")) && d.mkpath(QStringLiteral("documenten")));
    // The path is put together as bytes, because a QString cannot carry the lone byte 0xE9 of the
    // second file's name to the system unchanged.
    const QByteArray program = QFile::encodeName(d.filePath(QStringLiteral("programma")));
    const QString mine = d.filePath(QStringLiteral("documenten"));
    // A name of an older system's character set: "Verslag Jos\xe9.rtf" in Latin-1.
    const QByteArray latin = program + "/Verslag Jos\xe9.rtf";
    QVERIFY(writeBytes(QFile::decodeName(program + "/kind.rlb"), "kind"));
    {
        // Created with open itself, since QFile takes its name as a QString. In UTF-8 the byte
        // 0xE9 starts a sequence of three, and the "." after it cannot continue one, so decoding
        // gives U+FFFD, the sign in the name expected below.
        const int fd = ::open(latin.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "verslag", 7), ssize_t(7));
        ::close(fd);
    }
    setProgramFolder(QFile::decodeName(program));
    setUserFilesFolder(mine);

    const MovedFiles moved = moveEarlierUserFiles();
    // Shown as the file dialogs show such a name, and saved under it.
    const QString shown = QStringLiteral("Verslag Jos\uFFFD.rtf");
    QCOMPARE(moved.left, QStringList());
    QCOMPARE(moved.unreadable, QStringList{shown});
    QVERIFY2(movedFilesMessage(moved).contains(QStringLiteral("geen leesbare tekst; ze heten nu: ") + shown + "."),
             qPrintable(movedFilesMessage(moved)));
    QCOMPARE(readBytes(QDir(mine).filePath(shown)), QByteArray("verslag"));
    QCOMPARE(readBytes(QDir(mine).filePath(QStringLiteral("kind.rlb"))), QByteArray("kind"));
    struct stat st {};
    // Asked by the original bytes: the file was moved, not just copied under its readable name.
    QVERIFY(::lstat(latin.constData(), &st) != 0);
}

void TestUserFiles::startsAtOnceChooseOneFolder()
{
    // The first starts of a new user: each makes the documents folder's
    // "Relavisor" or finds it made by another start at that moment, and all
    // of them keep the user's files there.
    const QByteArray home = qgetenv("HOME");
    // Each round has an empty home, so the folder has to be made again and the starts meet in that
    // moment 40 times over.
    for (int round = 0; round < 40; ++round) {
        const QString fresh = QDir(dir->path()).filePath(QStringLiteral("thuis%1").arg(round));
        QVERIFY(QDir().mkpath(fresh));
        qputenv("HOME", QFile::encodeName(fresh));
        const QString expected = QDir(fresh).filePath(QStringLiteral("Documents/Relavisor"));
        // The children inherit HOME through the fork. A path cannot be returned in an exit code,
        // so each child compares its own answer and reports just 0 or 1.
        const QList<int> codes = forkedAtOnce(4, [&expected] { return userFilesFolder() == expected ? 0 : 1; });
        QCOMPARE(codes, (QList<int>{0, 0, 0, 0}));
        // No start may have turned to a "Relavisor" directly in the home folder because another
        // was making the one in Documents.
        QVERIFY(!QFileInfo::exists(QDir(fresh).filePath(QStringLiteral("Relavisor"))));
    }
    qputenv("HOME", home);
}

QTEST_MAIN(TestUserFiles)
#include "tst_userfiles.moc"
