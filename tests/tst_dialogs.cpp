// The Qt side of the dialog seam: what the real dialogs show and offer for
// the requests the program makes, and the help window they lead to.
#include "platform/fonts.h"
#include "platform/helpfile.h"
#include "platform/printer.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "shell/application.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QAbstractSpinBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QPushButton>
#include <QScreen>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <utime.h>

using namespace rlv::platform;

namespace {

// Runs check on the modal dialog as soon as it shows, then cancels it.
void whileShown(const std::function<void(QDialog*)>& check)
{
    // The zero timer only queues the check. It runs once an event loop turns, and the modal call
    // made right after this helper starts one. So call whileShown before the blocking call, and
    // keep the locals that check captures by reference alive until that call returns.
    QTimer::singleShot(0, [check] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        check(dialog);
        // A failed QVERIFY inside check returns from check alone, so this reject still runs and
        // ends the modal loop the test is blocked in.
        dialog->reject();
    });
}

// Null is a meaningful answer here: it is how the tests establish that a dialog offers no Help
// button. The search goes through nested children too, so the button may sit inside a button box.
QPushButton* helpButton(QDialog* dialog)
{
    return dialog->findChild<QPushButton*>(QStringLiteral("helpButton"));
}

// Searches all widgets of the application, not the children of a dialog, because the help window
// is looked up from tests that have no pointer to it. Hidden widgets are found as well, so a
// result does not mean that the window is showing; callers ask isVisible() for that.
QWidget* helpWindow()
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("HelpWindow"))
            return w;
    return nullptr;
}

// Falls back to an empty string when the window or its title label is absent, so that a comparison
// with the expected topic fails with a readable message instead of dereferencing null.
QString helpTitle()
{
    QWidget* w = helpWindow();
    auto* title = w ? w->findChild<QLabel*>(QStringLiteral("HelpTitle")) : nullptr;
    return title ? title->text() : QString();
}

} // namespace

// Slots with a _data partner run once per row, and cleanup() runs after each row. The platform
// printer, the program folder and the environment are shared by the whole run, so a test that
// depends on one of their values sets that value itself first.
class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The help topics are loaded from the program folder, so it has to be known before the
        // first Help button is clicked.
        setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
        // The dialogs as a new user sees them: no state that Qt's file
        // dialog kept from earlier runs.
        QVERIFY(m_config.isValid());
        // Set before the first file dialog exists, since Qt reads its stored dialog state from
        // this place. A view mode or column width left by another run would otherwise change what
        // the tests measure.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }
    // Runs after failed rows too. A help window left open by one row could otherwise satisfy the
    // visibility check of the next.
    void cleanup()
    {
        if (QWidget* w = helpWindow())
            w->close();
    }

    void fileDialogs_data();
    void fileDialogs();
    void fileDetailsFitInDutch_data();
    void fileDetailsFitInDutch();
    void typedNameIsTakenWhole_data();
    void typedNameIsTakenWhole();
    void printSetupOffersNoFile();
    void pageSetupShowsThePage_data();
    void pageSetupShowsThePage();
    void fontDialogKeepsStyle_data();
    void fontDialogKeepsStyle();
    void helpWindowBesideAndClosedByKeys_data();
    void helpWindowBesideAndClosedByKeys();
    void messageBoxesHaveRoomForTheirTitles_data();
    void messageBoxesHaveRoomForTheirTitles();

private:
    // A member rather than a local, because the directory is deleted with its object and the
    // environment variable points to it for the whole run.
    QTemporaryDir m_config;
};

// Each row pairs a filter string and flags with what the dialog must then show. The numbers carry
// the L suffix because QTest requires the value's type to match the column type exactly, here
// long.
void TestDialogs::fileDialogs_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<long>("flags");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("mustExist");
    QTest::addColumn<bool>("asksOverwrite");
    QTest::addColumn<QString>("helpTopic"); // empty: no Help button

    // The filter ends in two bars. They must not add an empty choice: "rlb-bestanden
    // (*.rlb)|*.rlb||" gives a single entry in the type box.
    QTest::newRow("scores save") << int(FileDialogRequest::Save) << "rlb-bestanden (*.rlb)|*.rlb||" << 2098198L
                                 << QStringList{"rlb-bestanden (*.rlb)"} << false << true << "Scores bewaren";
    QTest::newRow("scores open") << int(FileDialogRequest::Open) << "RLB-bestanden (*.rlb)|*.rlb||" << 1044L
                                 << QStringList{"RLB-bestanden (*.rlb)"} << false << false << "Scores laden";
    QTest::newRow("file must exist") << int(FileDialogRequest::Open)
                                     << "RTF Files|*.RTF|Text Files|*.TXT|All Files|*.*" << 2101268L
                                     << QStringList{"RTF Files", "Text Files", "All Files"} << true << false
                                     << "Scores laden";
    // With flags 0 neither the overwrite question nor the Help button may appear, although the
    // test puts a help file and a context in this request as well. The flags decide, not the
    // presence of a help file.
    QTest::newRow("save without prompt or help") << int(FileDialogRequest::Save) << "Text Files|*.TXT" << 0L
                                                 << QStringList{"Text Files"} << false << false << "";
}

void TestDialogs::fileDialogs()
{
    QFETCH(int, kind);
    QFETCH(QString, filter);
    QFETCH(long, flags);
    QFETCH(QStringList, shown);
    QFETCH(bool, mustExist);
    QFETCH(bool, asksOverwrite);
    QFETCH(QString, helpTopic);

    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind(kind);
    // The double space and the trailing blank are deliberate test data: the window title is
    // compared with this text as it stands, so trimming or collapsing blanks would fail.
    request.title = QStringLiteral("Laden  .rlb-scores ");
    request.filter = filter;
    request.flags = flags;
    request.initialDir = QDir::tempPath();
    request.helpFile = QStringLiteral("rlv-help-bm.hlp");
    // Context 510 belongs to the topic "Scores bewaren" and 500 to "Scores laden". The save row
    // with flags 0 falls to 500 too, which has no effect because it expects no button.
    request.helpContext = request.kind == FileDialogRequest::Save && flags ? 510 : 500;

    // Becomes true only on the last line of the check. It stays false when the dialog never showed
    // or when a failed comparison left the check early.
    bool checked = false;
    whileShown([&](QDialog* dialog) {
        auto* fd = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(fd);
        QCOMPARE(fd->windowTitle(), request.title);
        // This is the object name of an inner widget of Qt's own file dialog, so the test relies
        // on the seam showing that dialog and not a native one of the desktop.
        auto* combo = fd->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(combo);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, shown);
        QCOMPARE(fd->fileMode() == QFileDialog::ExistingFile, mustExist);
        // The Qt option is a negative one, hence the inversion: the question is asked as long as
        // DontConfirmOverwrite is off.
        QCOMPARE(!fd->testOption(QFileDialog::DontConfirmOverwrite), asksOverwrite);
        QPushButton* help = helpButton(fd);
        QCOMPARE(help != nullptr, !helpTopic.isEmpty());
        if (help) {
            // The click is handled before it returns, so the help window must already be there in
            // the next statement, while the file dialog is still modal.
            help->click();
            QCOMPARE(helpTitle(), helpTopic);
            QVERIFY(helpWindow()->isVisible());
        }
        checked = true;
    });
    const FileDialogResult result = ui().fileDialog(request);
    QVERIFY(checked);
    QVERIFY(!result.accepted);
}

// The expected texts follow from the file made in the test: 3000000 / 1048576 = 2.861, shown as
// "2,86 MiB" with a decimal comma, while 226 bytes stay a plain count. A folder has an empty size.
// The time is set to 14:07:30 and the seconds are not shown.
void TestDialogs::fileDetailsFitInDutch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("bytes"); // -1: a folder
    QTest::addColumn<QStringList>("shown"); // size, type, date modified
    QTest::newRow("score file") << "kind.rlb" << 226LL << QStringList{"226 byte", "plattetekst-document", "05-03-2026 14:07"};
    QTest::newRow("large report") << "verslag van het kind.rtf" << 3000000LL
                                  << QStringList{"2,86 MiB", "RTF-document", "05-03-2026 14:07"};
    QTest::newRow("folder") << "Groep 1" << -1LL << QStringList{"", "Map", "05-03-2026 14:07"};
}

// The detail view of the file dialogs shows sizes, types and dates as the
// program's Dutch reads them, each column wide enough for its texts.
void TestDialogs::fileDetailsFitInDutch()
{
    QFETCH(QString, name);
    QFETCH(qint64, bytes);
    QFETCH(QStringList, shown);
    // Has to come before the dialog is made, because the expected type names, number format and
    // headings are the Dutch ones this call sets up.
    rlv::prepareApplication(*qApp);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (bytes < 0) {
        QVERIFY(QDir(dir.path()).mkdir(name));
    } else {
        // The file object lives in this block only, so it is flushed and closed before the time
        // stamp is set below. A later flush would replace the modification time with the present.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(bytes, 'x')) == bytes);
    }
    // The date is built in local time and the dialog shows local time, so the expected "14:07"
    // does not depend on the time zone of the machine.
    const qint64 modified = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 30)).toSecsSinceEpoch();
    const utimbuf times{time_t(modified), time_t(modified)};
    QCOMPARE(utime(QFile::encodeName(path).constData(), &times), 0);

    FileDialogRequest request;
    request.title = QStringLiteral("Laden  .rlb-scores ");
    request.filter = QStringLiteral("Alle bestanden|*.*");
    request.initialDir = dir.path();
    bool checked = false;
    whileShown([&](QDialog* dialog) {
        auto* fd = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(fd);
        fd->setViewMode(QFileDialog::Detail);
        auto* tree = fd->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(tree && tree->isVisible());
        const QAbstractItemModel* model = tree->model();
        // Qt's file system model reads the folder in the background, so the row count is polled
        // with the event loop running. One row is right, since the temporary folder holds just the
        // item under test.
        QTRY_COMPARE(model->rowCount(tree->rootIndex()), 1);
        const QModelIndex row = model->index(0, 0, tree->rootIndex());
        // The details of a row can arrive later than its name. Waiting for the date column keeps
        // the comparison below from reading half-filled cells.
        QTRY_VERIFY(!model->index(0, 3, tree->rootIndex()).data().toString().isEmpty());
        QStringList texts;
        for (int c = 1; c <= 3; ++c)
            texts << model->index(0, c, tree->rootIndex()).data().toString();
        QCOMPARE(texts, shown);
        // Every column shows its heading and its text whole.
        QCoreApplication::processEvents();
        // Column 0 is the name, which the text comparison above leaves out but which has to fit as
        // well. Widths are read after the pending events are processed, so that column sizing
        // still in the queue has taken effect.
        for (int c = 0; c <= 3; ++c) {
            const QModelIndex cell = row.siblingAtColumn(c);
            const int width = tree->header()->sectionSize(c);
            QVERIFY2(tree->sizeHintForIndex(cell).width() <= width,
                     qPrintable(QStringLiteral("%1: %2 px").arg(cell.data().toString()).arg(width)));
            const QString heading = model->headerData(c, Qt::Horizontal).toString();
            // The margin is counted twice below, once for each side of the heading text.
            const int margin = tree->header()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, tree->header());
            QVERIFY2(tree->header()->fontMetrics().horizontalAdvance(heading) + 2 * margin <= width, qPrintable(heading));
        }
        checked = true;
    });
    ui().fileDialog(request);
    QVERIFY(checked);
}

// The rule under test: a quote inside a typed name belongs to the name, while quotes around the
// whole name are taken off. Qt's file dialog by itself reads quotes as separators between several
// names, so without special treatment these names would be broken up.
void TestDialogs::typedNameIsTakenWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<long>("flags");
    QTest::addColumn<QString>("defaultExt");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen"); // in the folder; empty: the dialog stays open
    // The report editor's save and open, the score files' save and open.
    QTest::newRow("report save") << int(FileDialogRequest::Save) << 20L << "RTF" << "verslag \"q\".rtf"
                                 << "verslag \"q\".rtf";
    // The extension is added in the spelling of the request, so verslag "q" becomes verslag
    // "q".RTF with capitals.
    QTest::newRow("default extension") << int(FileDialogRequest::Save) << 20L << "RTF" << "verslag \"q\""
                                       << "verslag \"q\".RTF";
    QTest::newRow("enclosed: as typed") << int(FileDialogRequest::Save) << 20L << "RTF" << "\"verslag.txt\""
                                        << "verslag.txt";
    QTest::newRow("report open") << int(FileDialogRequest::Open) << 2101268L << "RTF" << "oud \"x\".rtf"
                                 << "oud \"x\".rtf";
    QTest::newRow("scores save") << int(FileDialogRequest::Save) << 2098198L << "rlb" << "kind \"a\""
                                 << "kind \"a\".rlb";
    // A typed extension stands even when it differs from the default: with default rlb, oud
    // "x".rtf does not become oud "x".rtf.rlb.
    QTest::newRow("scores open") << int(FileDialogRequest::Open) << 1044L << "rlb" << "oud \"x\".rtf"
                                 << "oud \"x\".rtf";
    // Typing the name of an existing folder goes into that folder instead of returning a file
    // name; the empty last column marks this outcome.
    QTest::newRow("a folder opens") << int(FileDialogRequest::Save) << 20L << "RTF" << "map \"m\"" << "";
}

void TestDialogs::typedNameIsTakenWhole()
{
    QFETCH(int, kind);
    QFETCH(long, flags);
    QFETCH(QString, defaultExt);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    // The two open rows name this file, so it must exist before the dialog is asked for it. An
    // empty one is enough because the dialog never reads it.
    QFile existing(dir.filePath(QStringLiteral("oud \"x\".rtf")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("map \"m\"")));

    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind(kind);
    request.flags = flags;
    request.initialDir = dir.path();
    request.defaultExt = defaultExt;
    request.filter = QStringLiteral("RTF Files|*.RTF|All Files|*.*");
    bool stayedOpen = false;
    // whileShown() is not used here because it rejects the dialog at the end, and in most rows the
    // Return key must already have accepted it.
    QTimer::singleShot(0, [&] {
        auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(fd);
        auto* edit = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        edit->setText(typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // The key is handled synchronously. If the name was accepted, the dialog is no longer the
        // active modal widget at this point; if it still is, the dialog went into the folder and
        // has to be rejected for the call below to return.
        if (QApplication::activeModalWidget() == fd) {
            stayedOpen = true;
            QCOMPARE(QDir(fd->directory()).dirName(), QStringLiteral("map \"m\""));
            fd->reject();
        }
    });
    const FileDialogResult result = ui().fileDialog(request);
    QCOMPARE(stayedOpen, chosen.isEmpty());
    QCOMPARE(result.accepted, !chosen.isEmpty());
    if (!chosen.isEmpty()) {
        // fileName is the full path and fileTitle the bare name; both must keep the inner quotes.
        QCOMPARE(result.fileName, QDir(dir.path()).filePath(chosen));
        QCOMPARE(result.fileTitle, chosen);
    }
}

void TestDialogs::printSetupOffersNoFile()
{
    QPrinter& printer = platformPrinter();
    // The printer is the platform's shared object, taken by reference. A file name set on it
    // beforehand must not turn up in the dialog.
    printer.setOutputFileName(QDir::temp().filePath(QStringLiteral("Wielen B.pdf.part")));
    PrintSetupRequest request;
    request.flags = 526400;
    request.helpFile = QStringLiteral("rlv-help.hlp");
    request.helpContext = 500;

    bool checked = false;
    whileShown([&](QDialog* dialog) {
        // isVisibleTo() tells whether a field would be seen inside the dialog. A hidden field may
        // therefore keep the file name, but a visible one may not.
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            QVERIFY2(!edit->isVisibleTo(dialog) || !edit->text().contains(QLatin1String(".part")),
                     qPrintable(edit->text()));
        for (QWidget* w : dialog->findChildren<QWidget*>())
            QVERIFY2(!w->isVisibleTo(dialog) || w->objectName() != QLatin1String("fileBrowser"),
                     "no choice of an output file");
        QPushButton* help = helpButton(dialog);
        QVERIFY(help);
        help->click();
        QCOMPARE(helpTitle(), QStringLiteral("Bestand openen of afdrukken instellen"));
        // The topic tells what this form of the dialog offers: no printer,
        // what its groups set up, and where the page goes.
        const std::optional<HelpFile> topics =
            HelpFile::load(QDir(programFolder()).filePath(QStringLiteral("rlv-help.hlp")));
        QVERIFY(topics && topics->topic(500));
        const QString body = topics->topic(500)->body;
        QVERIFY(body.contains(QLatin1String("geen printer")) && body.contains(QLatin1String("PDF-bestand")));
        // Ties the help text to the dialog: the title of each group box, without its mnemonic sign
        // and in lower case, must occur in the topic. A group titled "&Abc" is looked up as "abc".
        // The title is a copy, so the dialog itself is not changed.
        if (dialog->objectName() == QLatin1String("PageSetupDialog"))
            for (QGroupBox* group : dialog->findChildren<QGroupBox*>())
                QVERIFY2(body.contains(group->title().remove(QLatin1Char('&')).toLower()), qPrintable(group->title()));
        checked = true;
    });
    // whileShown() cancels the dialog, and a cancelled set-up returns false.
    QVERIFY(!ui().printSetup(request, &printer));
    QVERIFY(checked);

    // Flags without a help button give none.
    request.flags = 64;
    // The request still names a help file and a context, so this shows that the flags alone remove
    // the button.
    whileShown([&](QDialog* dialog) { QVERIFY(!helpButton(dialog)); });
    ui().printSetup(request, &printer);
}

// The notes differ in number: a request for a single page says "de pagina wordt", one with
// severalPages says "de pagina's worden". The empty title of the last row makes the dialog use its
// own title, "Afdrukinstelling".
void TestDialogs::pageSetupShowsThePage_data()
{
    QTest::addColumn<bool>("fixed"); // the page fixes A4 landscape, as the follow-up pages do
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("note");
    QTest::newRow("follow-up A") << true << "Printen A-wielen volgsysteem"
                                 << "Er is geen printer: de pagina wordt als PDF-bestand bewaard.";
    QTest::newRow("follow-up A and B")
        << true << "Printen wielen \u00bbkind-opvoeder\u00ab / \u00bbkind-andere kinderen\u00ab"
        << "Er is geen printer: de pagina wordt als PDF-bestand bewaard.";
    QTest::newRow("report") << false << ""
                            << "Er is geen printer: de pagina's worden als PDF-bestand bewaard.";
}

// Without a printer the set-up is a page set-up: it shows the orientation
// the page prints in, offers no margins (the files have their own), changes
// only what the page leaves open, and the print system warns of nothing.
// Its title shows whole beside the frame's buttons.
void TestDialogs::pageSetupShowsThePage()
{
    QFETCH(bool, fixed);
    QFETCH(QString, title);
    QFETCH(QString, note);
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("a printer is installed: the set-up is the print dialog");
    // Static because the message handler is a plain function pointer, and a lambda converts to one
    // only when it captures nothing. It therefore outlives a row and is emptied at the start of
    // each.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        warnings << m;
    });
    QPrinter& printer = platformPrinter();
    // Letter and portrait are neither of the expected results: the rows end in A4 landscape or A5
    // landscape. The final checks can thus succeed only if the set-up really changed the printer.
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    PrintSetupRequest request;
    request.flags = 2112;
    request.helpFile = QStringLiteral("rlv-help.hlp");
    request.helpContext = 320;
    request.title = title;
    if (fixed) {
        request.orientation = QPageLayout::Landscape;
        request.a4 = true;
    } else {
        request.severalPages = true;
    }

    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Accepts instead of rejecting, because setUpPrinter() has to return true and the chosen
        // values must reach the printer. As a guard it runs when the lambda is left, hence after
        // the choices made at its end.
        const auto close = qScopeGuard([dialog] { dialog->accept(); }); // also when a check fails
        auto* portrait = dialog->findChild<QRadioButton*>(QStringLiteral("portrait"));
        auto* landscape = dialog->findChild<QRadioButton*>(QStringLiteral("landscape"));
        auto* size = dialog->findChild<QComboBox*>(QStringLiteral("paperSize"));
        QVERIFY(portrait && landscape && size);
        QCOMPARE(landscape->isChecked(), fixed); // the printer is landscape only when the page makes it so
        QCOMPARE(landscape->isEnabled(), !fixed);
        QCOMPARE(portrait->isEnabled(), !fixed);
        QCOMPARE(size->currentText(), fixed ? QStringLiteral("A4") : QStringLiteral("Letter"));
        QCOMPARE(size->isEnabled(), !fixed);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("fixedNote")) != nullptr, fixed);
        auto* printerNote = dialog->findChild<QLabel*>(QStringLiteral("printerNote"));
        QVERIFY(printerNote);
        QCOMPARE(printerNote->text(), note);
        const QFontMetrics titleFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));
        QCOMPARE(dialog->windowTitle(), title.isEmpty() ? QStringLiteral("Afdrukinstelling") : title);
        // The dialog must be at least as wide as its title in the title bar's font, plus 150
        // pixels for the frame's buttons. A title of 300 pixels asks for 450.
        QVERIFY2(dialog->width() >= titleFont.horizontalAdvance(dialog->windowTitle()) + 150,
                 qPrintable(QString::number(dialog->width())));
        QVERIFY(dialog->findChildren<QAbstractSpinBox*>().isEmpty()); // no margins
        QVERIFY(helpButton(dialog));
        // Only the open row may be changed by the user. Both values are altered, so that the
        // result shows each of them being carried over to the printer.
        if (!fixed) {
            landscape->setChecked(true);
            size->setCurrentIndex(size->findText(QStringLiteral("A5")));
        }
        checked = true;
    });
    QVERIFY(setUpPrinter(request));
    // Put back before the remaining checks, so that their output and later Qt messages go through
    // the usual handler again.
    qInstallMessageHandler(previous);
    QVERIFY(checked);
    // Landscape in both cases, for different reasons: the request fixed it in one, the radio
    // button chose it in the other.
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(printer.pageLayout().pageSize().id(), fixed ? QPageSize::A4 : QPageSize::A5);
    for (const QString& w : warnings)
        QVERIFY2(!w.contains(QLatin1String("QPageSetupDialog")) && !w.contains(QLatin1String("non-native")),
                 qPrintable(w));
}

// Two families by four styles make eight rows. addRow() formats the row name like printf, which
// keeps the names distinct per family.
void TestDialogs::fontDialogKeepsStyle_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    for (const char* family : {"MS Sans Serif", "Arial"}) {
        QTest::addRow("%s regular", family) << family << false << false;
        QTest::addRow("%s bold", family) << family << true << false;
        QTest::addRow("%s italic", family) << family << false << true;
        QTest::addRow("%s bold italic", family) << family << true << true;
    }
}

// OK without a change gives back the font the dialog was opened with, with
// Qt's dialogs in Dutch as the program shows them.
void TestDialogs::fontDialogKeepsStyle()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    rlv::prepareApplication(*qApp);
    // Accepts at once without touching a control, so whatever differs in the result was changed by
    // the dialog itself.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->accept();
    });
    FontRequest request;
    request.initial = namedFont(family, 12, bold, italic);
    const std::optional<QFont> chosen = ui().fontDialog(request);
    QVERIFY(chosen);
    // Compared with the family of the font handed in, not with the row's name, so a replacement of
    // the name made by namedFont() does not count as a change made by the dialog.
    QCOMPARE(chosen->family(), request.initial.family());
    QCOMPARE(chosen->bold(), bold);
    QCOMPARE(chosen->italic(), italic);
    QCOMPARE(chosen->pointSizeF(), 12.0);
}

void TestDialogs::helpWindowBesideAndClosedByKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void TestDialogs::helpWindowBesideAndClosedByKeys()
{
    QFETCH(int, key);
    QMainWindow frame;
    frame.setCentralWidget(new QWidget);
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame covers the whole available screen, so the help window has no free space beside it
    // and its place has to come from the screen edges.
    frame.setGeometry(avail);
    frame.show();
    QApplication::setActiveWindow(&frame);
    QVERIFY(QTest::qWaitForWindowActive(&frame));

    showHelp(QStringLiteral("rlv-help-bm.hlp"), 410);
    QWidget* help = helpWindow();
    QVERIFY(help && help->isVisible());
    QCOMPARE(helpTitle(), QStringLiteral("Gegevens van het kind"));
    // Beside what it explains: against the right edge, clear of the screen's
    // top left where its fields start, and wholly on the screen.
    const QRect placed = help->frameGeometry();
    QVERIFY2(avail.contains(placed), qPrintable(QStringLiteral("%1,%2").arg(placed.x()).arg(placed.y())));
    QCOMPARE(placed.right(), avail.right());
    // Requires the left third to stay free: on an area 1200 pixels wide that starts at 0, the help
    // window must begin to the right of 400.
    QVERIFY(placed.left() > avail.left() + avail.width() / 3);

    // The key must work on the help window when that is active, with the main window still open
    // behind it.
    QApplication::setActiveWindow(help);
    QTest::keyClick(help, Qt::Key(key));
    QVERIFY(!help->isVisible());
}

void TestDialogs::messageBoxesHaveRoomForTheirTitles_data()
{
    // A short text under a long title: the program's own question, and
    // the questions the file dialogs ask under their titles.
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("typed"); // in the file dialog
    QTest::newRow("the program's message") << "message" << "";
    QTest::newRow("the save dialog: replace the file?") << "save" << "kind.rlb";
    QTest::newRow("replace, a name with quotes") << "save" << "kind \"a\".rlb";
    QTest::newRow("the open dialog: no such file") << "open" << "geen.rlb";
}

void TestDialogs::messageBoxesHaveRoomForTheirTitles()
{
    QFETCH(QString, via);
    QFETCH(QString, typed);
    QTemporaryDir dir;
    // Both names exist before saving, which makes the save dialog ask about replacing them.
    // "geen.rlb" is left out on purpose, so that the open dialog reports a file that does not
    // exist.
    for (const char* name : {"kind.rlb", "kind \"a\".rlb"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString title = QStringLiteral("Verslag/handelingsplan opslaan als...");
    int boxes = 0;
    // The box: as wide as its title in the title bar's font and the frame's
    // buttons beside it; then No (or OK).
    const auto checkBox = [&boxes] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        // Closes the box also when the width check below fails; otherwise the call that opened it
        // would keep waiting.
        const auto close = qScopeGuard([box] { box->reject(); });
        const QFontMetrics titleFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));
        QVERIFY2(box->width() >= titleFont.horizontalAdvance(box->windowTitle()) + 150,
                 qPrintable(QStringLiteral("%1 px for \"%2\"").arg(box->width()).arg(box->windowTitle())));
        // Reached only after the width check has passed, so the final count of 1 means that one
        // box appeared and that its title fitted.
        ++boxes;
    };
    if (via == QLatin1String("message")) {
        QTimer::singleShot(0, checkBox);
        MsgBox(QStringLiteral("Opgeslagen."), vbOKOnly + vbInformation, title);
    } else {
        FileDialogRequest request;
        request.kind = via == QLatin1String("save") ? FileDialogRequest::Save : FileDialogRequest::Open;
        request.title = title;
        request.filter = QStringLiteral("RLB-bestanden (*.rlb)|*.rlb||");
        request.flags = via == QLatin1String("save") ? long(cdlOFNOverwritePrompt) : long(cdlOFNFileMustExist);
        request.initialDir = dir.path();
        whileShown([&](QDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(typed);
            // Queued before accept(), because accept() opens the question in a nested event loop
            // and does not return until it is answered. checkBox rejects it, the file dialog stays
            // open, and whileShown() then closes that.
            QTimer::singleShot(0, checkBox);
            dialog->accept(); // the question, answered No: the dialog stays
        });
        ui().fileDialog(request);
    }
    QCOMPARE(boxes, 1);
}

// The test class is defined in this source file, so the meta-object code made for its Q_OBJECT has
// to be included after it.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
