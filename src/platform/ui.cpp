#include "platform/ui.h"

#include "platform/boxtext.h"
#include "platform/helpfile.h"
#include "platform/programfolder.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QPageSize>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QScreen>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <memory>

namespace rlv::platform {

QString appTitle()
{
    return QStringLiteral("Relavisor-Brumo");
}

QList<int> MessageRequest::results() const
{
    // The low four bits hold one number, not separate flags. vbYesNo + vbQuestion is 36, and 36 &
    // 15 gives 4, so the box offers Yes and No. A number without a case, such as 6, falls back to
    // OK alone.
    switch (buttons()) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int MessageRequest::defaultResult() const
{
    const QList<int> r = results();
    // The index can exceed the buttons present: vbYesNo + vbDefaultButton3 gives 2 while there are
    // only two results, and then the first one, vbYes, is taken.
    const int i = defaultButton();
    return i < r.size() ? r[i] : r.first();
}

QString displayLines(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            const QChar partner = c == QLatin1Char('\r') ? QLatin1Char('\n') : QLatin1Char('\r');
            // Only the opposite character completes a pair, so blank lines survive: CR LF CR LF
            // gives two breaks, and CR CR LF also gives two, one for the lone CR and one for the
            // pair.
            if (i + 1 < text.size() && text[i + 1] == partner)
                ++i;
            out += QLatin1Char('\n');
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// Writes each letter that has two cases as a bracket set, so "*.txt" becomes "*.[tT][xX][tT]".
// Wildcards, dots, digits and letters without case pass through unchanged.
QString caseFreePattern(const QString& pattern)
{
    QString out;
    for (const QChar c : pattern) {
        if (c.isLetter() && c.toLower() != c.toUpper())
            out += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

} // namespace

QStringList nameFiltersFromPipes(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Steps through description and pattern pairs. A last part without a partner is dropped, so a
    // trailing pipe does no harm, and an empty filter, which splits into one empty part, yields an
    // empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        const QString pattern = parts[i + 1];
        if (description.isEmpty() && pattern.isEmpty())
            continue;
        // Semicolons separate patterns in the classic form, blanks in Qt's. "Tekst|*.txt;*.doc"
        // ends up as "Tekst (*.[tT][xX][tT] *.[dD][oO][cC])".
        QStringList patterns;
        for (const QString& p : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            // "*.*" is every file, with or without a dot in its name.
            patterns << (p.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : caseFreePattern(p.trimmed()));
        // Qt reads the patterns from the last brackets, which the dialog
        // hides; the description before them shows whole, as given.
        out << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

namespace {

// The font dialog selects the style whose name the font database gives the
// font; for a regular font that is "Normal", which families such as
// Liberation Sans do not list, and the dialog then selects its first style,
// "Bold Italic", so OK without a change would make the text bold and italic.
// Name the family's own style with the font's weight and slant instead.
QFont withListedStyle(QFont font)
{
    const QString family = QFontInfo(font).family();
    const QStringList styles = QFontDatabase::styles(family);
    if (styles.contains(QFontDatabase::styleString(font)))
        return font;
    for (const QString& style : styles)
        if (QFontDatabase::bold(family, style) == font.bold() && QFontDatabase::italic(family, style) == font.italic()) {
            font.setStyleName(style);
            break;
        }
    return font;
}

// Finds the window a dialog should stand over. When no window of the program is active, for
// instance because another program has the focus, the visible main form is used. The result may be
// null, and the dialog then has no parent.
QWidget* dialogParent()
{
    if (QWidget* w = QApplication::activeWindow())
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("MDIForm1"))
            return w;
    return nullptr;
}

// The help viewer: one window, placed beside the window it explains, that
// Esc, Enter and its close button close.
class HelpWindow : public QDialog {
public:
    HelpWindow()
    {
        setObjectName(QStringLiteral("HelpWindow"));
        setWindowTitle(QStringLiteral("Help - ") + appTitle());
        setModal(false);
        auto* layout = new QVBoxLayout(this);
        m_title = new QLabel(this);
        m_title->setObjectName(QStringLiteral("HelpTitle"));
        QFont f = m_title->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.3);
        m_title->setFont(f);
        m_title->setTextFormat(Qt::PlainText);
        m_title->setWordWrap(true);
        m_body = new QTextBrowser(this);
        m_body->setObjectName(QStringLiteral("HelpText"));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
        QPushButton* close = buttons->button(QDialogButtonBox::Close);
        close->setText(QStringLiteral("Sluiten"));
        close->setDefault(true);
        // The Close button has the reject role, so it takes the same path as Esc. Rejecting only
        // hides the window; the object stays alive and QtUi can show it again with another topic.
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(m_title);
        layout->addWidget(m_body, 1);
        layout->addWidget(buttons);
        resize(480, 420);
    }

    void showTopic(const HelpRequest& request)
    {
        // A file that will not load and a context without a topic are both reported inside the
        // help window itself, so the caller gets no error back and no message box appears.
        QString error;
        const auto file = HelpFile::load(programFile(request.file), &error);
        if (!file) {
            m_title->setText(QStringLiteral("Help niet beschikbaar"));
            m_body->setPlainText(QStringLiteral("Het helpbestand \"%1\" kan niet worden geopend.\n%2").arg(request.file, error));
        } else if (const auto topic = file->topic(request.context)) {
            m_title->setText(topic->title);
            m_body->setPlainText(topic->body);
        } else {
            m_title->setText(QStringLiteral("Geen helponderwerp"));
            m_body->setPlainText(
                QStringLiteral("Het helpbestand \"%1\" heeft geen onderwerp %2.").arg(request.file).arg(request.context));
        }
        // The area must be measured before show(), because afterwards the help window itself may
        // be the active one that dialogParent finds. A window that is already open is not placed
        // again, so it stays where the user moved it.
        const bool opening = !isVisible();
        const QRect area = opening ? explainedArea() : QRect();
        show();
        if (opening) // once shown, its frame is known
            placeBeside(area);
        raise();
        activateWindow();
    }

private:
    // The part of the screen that the help is about: the active screen of
    // the frame, or the dialog or window that is active.
    static QRect explainedArea()
    {
        QWidget* w = dialogParent();
        if (!w)
            return {};
        // For the main window only the central widget counts, without menus and toolbars around
        // it. Its position is relative to the frame, hence the conversion to screen coordinates.
        if (auto* frame = qobject_cast<QMainWindow*>(w)) {
            if (QWidget* central = frame->centralWidget())
                return QRect(central->mapToGlobal(QPoint(0, 0)), central->size());
        }
        return w->frameGeometry();
    }

    // Right of the area when there is room, else left of it, else over its
    // right edge, never off the screen.
    void placeBeside(const QRect& area)
    {
        // An invalid area means there was no window to explain, and a centre outside every screen
        // finds none either. Both cases use the primary screen.
        const QScreen* screen = area.isValid() ? QGuiApplication::screenAt(area.center()) : nullptr;
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect avail = screen->availableGeometry();
        // Limiting the size to the screen keeps the upper bound of the qBound below from dropping
        // under its lower bound. It serves the calculation only; the window is not resized.
        const QSize size = frameGeometry().size().boundedTo(avail.size());
        if (!area.isValid()) {
            move(avail.right() - size.width() + 1, avail.top());
            return;
        }
        int x;
        // QRect's right() is the last pixel inside, which explains the ones added. On a screen
        // from 0 to 1919 with a help window 500 wide, an area ending at 1199 puts it at 1200. An
        // area from 600 to 1599 leaves no room on the right, so it goes to 100 and ends at 599. An
        // area from 200 to 1799 has room on neither side, which gives 1420.
        if (area.right() + size.width() < avail.right())
            x = area.right() + 1;
        else if (area.left() - size.width() >= avail.left())
            x = area.left() - size.width();
        else
            x = avail.right() - size.width() + 1;
        // Lines the top up with the area, but moves the window up when its lower edge would
        // otherwise pass the bottom of the screen.
        const int y = qBound(avail.top(), area.top(), avail.bottom() - size.height() + 1);
        move(x, y);
    }

    QLabel* m_title;
    QTextBrowser* m_body;
};

// A "Help" button in the dialog's own button row that opens the request's
// help file at its context.
void addHelpButton(QDialog& dialog, Ui& seam, const QString& file, int context)
{
    // The button joins the first button box among the dialog's child widgets. Without such a box,
    // or without a help file, the dialog is left as it is.
    auto* box = dialog.findChild<QDialogButtonBox*>();
    if (!box || file.isEmpty())
        return;
    QPushButton* b = box->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    b->setObjectName(QStringLiteral("helpButton"));
    // Keeps Enter for the dialog's own buttons. The help role likewise neither accepts nor
    // rejects, so the dialog stays open after a click.
    b->setAutoDefault(false);
    // The seam is captured by reference and must outlive the dialog, while the file name is
    // copied. QtUi passes itself here, so the click reaches its help() directly and not through
    // ui().
    QObject::connect(b, &QPushButton::clicked, &dialog, [&seam, file, context] {
        HelpRequest request;
        request.file = file;
        request.context = context;
        seam.help(request);
    });
}

// A file dialog that takes a typed name whole. Qt's own dialog reads
// double quotes in the name field as quoted names, one file each, so
// 'verslag "q".rtf' would become "q"; here a name with double quotes is one
// name, quotes and all, except one enclosed whole in a pair of them (the
// classic way to ask for a name without the default extension).
class WholeNameFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The name taken whole, when the typed one held double quotes.
    QString wholeName() const { return m_whole; }

    void accept() override
    {
        const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = edit ? edit->text().trimmed() : QString();
        if (!typed.contains(QLatin1Char('"'))) {
            QFileDialog::accept();
            return;
        }
        const bool enclosed = typed.size() > 2 && typed.startsWith(QLatin1Char('"')) && typed.endsWith(QLatin1Char('"'))
            && typed.count(QLatin1Char('"')) == 2;
        const QString name = enclosed ? typed.mid(1, typed.size() - 2) : typed;
        QString path = QDir(directory()).absoluteFilePath(QDir::fromNativeSeparators(name));
        if (QFileInfo(path).isDir()) {
            setDirectory(path);
            return;
        }
        if (!enclosed && QFileInfo(path).suffix().isEmpty() && !defaultSuffix().isEmpty())
            path += QLatin1Char('.') + defaultSuffix();
        // The checks Qt's dialog makes, with its own (translated) texts.
        const QFileInfo file(path);
        if (fileMode() == QFileDialog::ExistingFile && !file.exists()) {
            QMessageBox::warning(this, windowTitle(),
                                 QCoreApplication::translate("QFileDialog", "%1\nFile not found.\nPlease verify the "
                                                                            "correct file name was given.")
                                     .arg(file.fileName()));
            return;
        }
        if (acceptMode() == QFileDialog::AcceptSave && file.exists() && !testOption(QFileDialog::DontConfirmOverwrite)
            && QMessageBox::warning(this, windowTitle(),
                                    QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                                        .arg(file.fileName()),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                == QMessageBox::No)
            return;
        m_whole = path;
        QDialog::accept();
    }

private:
    QString m_whole;
};

// The width a window needs for its title in the title bar's font and the
// frame's buttons beside it, so that the window manager need not cut it.
int widthForTitle(const QString& title)
{
    return QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont)).horizontalAdvance(title) + 150;
}

// A dialog at least as wide as its title needs.
void roomForTitle(QWidget& dialog)
{
    dialog.setMinimumWidth(qMax(dialog.minimumWidth(), widthForTitle(dialog.windowTitle())));
}

// A message box sets its own size from its layout as it shows, and makes
// its layout anew when its icon changes: the room goes into that layout,
// once the box is complete.
void roomForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || box.property("rlvTitleRoom").toBool())
        return;
    box.setProperty("rlvTitleRoom", true);
    const QMargins margins = grid->contentsMargins();
    const int width = widthForTitle(box.windowTitle()) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  qMax(1, grid->columnCount()));
}

// The boxes that Qt's file dialog shows itself (a file to be replaced, a
// file not found) get the same room when they are about to show.
class TitleRoomForBoxes : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished)
            if (auto* box = qobject_cast<QMessageBox*>(static_cast<QChildEvent*>(event)->child()))
                roomForTitle(*box);
        return QObject::eventFilter(watched, event);
    }
};

// The details of the file dialogs' list in the program's language. Qt's
// file model writes sizes and dates in the system's locale, whatever the
// program's, and names every folder "Folder"; here sizes and dates follow the
// default locale, and a folder is a "Map". The other types are the file
// types' own descriptions, which already follow the default locale.
class LocaleFileDetails : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() == 0)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case 1: return files->isDir(source) ? QString() : QLocale().formattedDataSize(files->size(source));
        case 2:
            if (files->isDir(source))
                return QStringLiteral("Map");
            break;
        case 3: return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The file dialog's details in Dutch, the columns of size, type and date as
// wide as their texts, the name taking the rest.
void showDetailsFitted(QFileDialog& dialog)
{
    dialog.setProxyModel(new LocaleFileDetails(&dialog));
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree)
        return;
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < header->count(); ++c)
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
}

// The print set-up where there is no printer to choose: the pages are
// written as files with margins of their own, so only the paper and the
// orientation are set up here, and what the page fixes is shown, not offered.
class PageSetupDialog : public QDialog {
public:
    PageSetupDialog(const PrintSetupRequest& request, QPrinter* printer, QWidget* parent)
        : QDialog(parent), m_printer(printer)
    {
        setObjectName(QStringLiteral("PageSetupDialog"));
        auto* layout = new QVBoxLayout(this);
        auto* note = new QLabel(request.severalPages
                                    ? QStringLiteral("Er is geen printer: de pagina's worden als PDF-bestand bewaard.")
                                    : QStringLiteral("Er is geen printer: de pagina wordt als PDF-bestand bewaard."));
        note->setObjectName(QStringLiteral("printerNote"));
        note->setWordWrap(true);
        layout->addWidget(note);

        auto* paper = new QGroupBox(QStringLiteral("Papier"));
        auto* paperForm = new QFormLayout(paper);
        m_size = new QComboBox;
        m_size->setObjectName(QStringLiteral("paperSize"));
        const QPageSize current = printer->pageLayout().pageSize();
        static const std::pair<QPageSize::PageSizeId, const char*> sizes[] = {
            {QPageSize::A4, "A4"}, {QPageSize::A5, "A5"}, {QPageSize::A3, "A3"},
            {QPageSize::Letter, "Letter"}, {QPageSize::Legal, "Legal"}};
        for (const auto& [id, name] : sizes)
            m_size->addItem(QString::fromLatin1(name), int(id));
        if (m_size->findData(int(current.id())) < 0)
            m_size->addItem(current.name(), int(current.id()));
        m_size->setCurrentIndex(m_size->findData(int(request.a4 ? QPageSize::A4 : current.id())));
        m_size->setEnabled(!request.a4);
        paperForm->addRow(QStringLiteral("&Formaat:"), m_size);
        layout->addWidget(paper);

        auto* orientation = new QGroupBox(QStringLiteral("Afdrukstand"));
        auto* orientationRow = new QHBoxLayout(orientation);
        m_portrait = new QRadioButton(QStringLiteral("&Staand"));
        m_portrait->setObjectName(QStringLiteral("portrait"));
        m_landscape = new QRadioButton(QStringLiteral("&Liggend"));
        m_landscape->setObjectName(QStringLiteral("landscape"));
        const QPageLayout::Orientation o = request.orientation.value_or(printer->pageLayout().orientation());
        (o == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
        m_portrait->setEnabled(!request.orientation);
        m_landscape->setEnabled(!request.orientation);
        orientationRow->addWidget(m_portrait);
        orientationRow->addWidget(m_landscape);
        orientationRow->addStretch();
        layout->addWidget(orientation);

        if (request.a4 || request.orientation) {
            QStringList fixed;
            if (request.orientation)
                fixed << (*request.orientation == QPageLayout::Landscape ? QStringLiteral("liggend")
                                                                         : QStringLiteral("staand"));
            if (request.a4)
                fixed << QStringLiteral("op A4");
            auto* fixedNote = new QLabel(QStringLiteral("Deze pagina wordt altijd ") + fixed.join(QLatin1Char(' '))
                                         + QStringLiteral(" afgedrukt."));
            fixedNote->setObjectName(QStringLiteral("fixedNote"));
            fixedNote->setWordWrap(true);
            layout->addWidget(fixedNote);
        }

        auto* buttons = new QDialogButtonBox;
        buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        buttons->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
    }

    void accept() override
    {
        m_printer->setPageSize(QPageSize(QPageSize::PageSizeId(m_size->currentData().toInt())));
        m_printer->setPageOrientation(m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
        QDialog::accept();
    }

private:
    QPrinter* m_printer;
    QComboBox* m_size;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
};

class QtUi : public Ui {
public:
    int messageBox(const MessageRequest& request) override
    {
        QMessageBox box(dialogParent());
        box.setWindowTitle(request.title);
        box.setTextFormat(Qt::PlainText);
        setFittedText(box, displayLines(request.text));
        switch (request.icon()) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        QList<QPair<QAbstractButton*, int>> made;
        for (int result : request.results()) {
            QAbstractButton* b = nullptr;
            switch (result) {
            case vbOK: b = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole); break;
            case vbCancel: b = box.addButton(QStringLiteral("Annuleren"), QMessageBox::RejectRole); break;
            case vbAbort: b = box.addButton(QStringLiteral("Afbreken"), QMessageBox::RejectRole); break;
            case vbRetry: b = box.addButton(QStringLiteral("Opnieuw"), QMessageBox::AcceptRole); break;
            case vbIgnore: b = box.addButton(QStringLiteral("Negeren"), QMessageBox::AcceptRole); break;
            case vbYes: b = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole); break;
            case vbNo: b = box.addButton(QStringLiteral("&Nee"), QMessageBox::NoRole); break;
            }
            made.append({b, result});
        }
        const int def = request.defaultButton();
        if (def < made.size())
            box.setDefaultButton(qobject_cast<QPushButton*>(made[def].first));
        for (const auto& m : made)
            if (m.second == vbCancel || (made.size() == 1 && m.second == vbOK))
                box.setEscapeButton(m.first);
        roomForTitle(box);
        box.exec();
        for (const auto& m : made)
            if (box.clickedButton() == m.first)
                return m.second;
        // Closed without a button: the escape button, else Cancel.
        return request.results().contains(vbCancel) ? int(vbCancel) : request.defaultResult();
    }

    FileDialogResult fileDialog(const FileDialogRequest& request) override
    {
        TitleRoomForBoxes titleRoom; // outlives the dialog it watches
        WholeNameFileDialog dialog(dialogParent(), request.title, request.initialDir);
        dialog.installEventFilter(&titleRoom);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        showDetailsFitted(dialog);
        roomForTitle(dialog);
        // The patterns match regardless of case; show the descriptions only.
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        dialog.setAcceptMode(request.kind == FileDialogRequest::Save ? QFileDialog::AcceptSave
                                                                     : QFileDialog::AcceptOpen);
        // A name that does not exist is refused only where the flags ask it;
        // an existing one is confirmed for overwriting only where they ask it.
        dialog.setFileMode(request.kind == FileDialogRequest::Open && (request.flags & cdlOFNFileMustExist)
                               ? QFileDialog::ExistingFile
                               : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & cdlOFNOverwritePrompt));
        if (request.flags & cdlOFNHelpButton)
            addHelpButton(dialog, *this, request.helpFile, request.helpContext);
        const QStringList filters = nameFiltersFromPipes(request.filter);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            const int i = qBound(1, request.filterIndex, int(filters.size())) - 1;
            dialog.selectNameFilter(filters[i]);
        }
        if (!request.defaultExt.isEmpty())
            dialog.setDefaultSuffix(request.defaultExt);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        FileDialogResult result;
        if (dialog.exec() == QDialog::Accepted && (!dialog.wholeName().isEmpty() || !dialog.selectedFiles().isEmpty())) {
            result.accepted = true;
            result.fileName = dialog.wholeName().isEmpty() ? dialog.selectedFiles().first() : dialog.wholeName();
            result.fileTitle = QFileInfo(result.fileName).fileName();
        }
        return result;
    }

    bool printSetup(const PrintSetupRequest& request, QPrinter* printer) override
    {
        const bool toFile = !(request.flags & cdlPDDisablePrintToFile);
        std::unique_ptr<QDialog> dialog;
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            // No printer to choose: the pages go to files the program names
            // itself, so only the page is set up here. (Qt's own page set-up
            // dialog is made for system printers only.)
            dialog = std::make_unique<PageSetupDialog>(request, printer, dialogParent());
        } else {
            if (!toFile)
                printer->setOutputFileName(QString()); // a printer, never a file left from before
            auto* print = new QPrintDialog(printer, dialogParent());
            QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
            if (toFile)
                options |= QAbstractPrintDialog::PrintToFile;
            print->setOptions(options);
            dialog.reset(print);
        }
        dialog->setWindowTitle(request.title.isEmpty() ? QStringLiteral("Afdrukinstelling") : request.title);
        roomForTitle(*dialog);
        if (request.flags & cdlPDHelpButton)
            addHelpButton(*dialog, *this, request.helpFile, request.helpContext);
        return dialog->exec() == QDialog::Accepted;
    }

    std::optional<QFont> fontDialog(const FontRequest& request) override
    {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, withListedStyle(request.initial), dialogParent(),
                                             QStringLiteral("Lettertype"),
                                             QFontDialog::DontUseNativeDialog);
        if (!ok)
            return std::nullopt;
        return f;
    }

    void help(const HelpRequest& request) override
    {
        // The pointer is also null after a dialog that owned the help window was destroyed and
        // took it along; QPointer notices this, and a fresh window is made.
        if (!m_help)
            m_help = new HelpWindow;
        // Opened from a modal dialog, the help belongs to it, so that the
        // dialog does not block it.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == m_help)
            modal = nullptr;
        if (m_help->parentWidget() != modal) {
            const bool shown = m_help->isVisible();
            // The Qt::Dialog flag keeps the help a window of its own instead of a widget embedded
            // in the dialog.
            m_help->setParent(modal, Qt::Dialog);
            // Once hidden, the window counts as opening in showTopic, which then places it beside
            // the window it now explains.
            if (shown)
                m_help->hide();
        }
        m_help->showTopic(request);
    }

    QAction* popupMenu(QMenu* menu, const QPoint& globalPos) override
    {
        return menu ? menu->exec(globalPos) : nullptr;
    }

    void endProgram() override
    {
        // The window may have no parent to delete it, so it goes here; deleting a null pointer
        // does nothing. The exit call after it only asks the event loop to stop, and control still
        // returns to the caller.
        delete m_help;
        QCoreApplication::exit(0);
    }

private:
    QPointer<HelpWindow> m_help;
};

// Holds the installed seam. Returning a reference lets setUi assign through it, and the local
// static is ready even when another file's static initialisation calls in early.
Ui*& installed()
{
    static Ui* seam = nullptr;
    return seam;
}

} // namespace

// The seam is looked up on each call, so setUi takes effect from the next one, but a reference
// kept from before still points to the old seam. An installed seam must stay alive until it is
// replaced.
Ui& ui()
{
    if (installed())
        return *installed();
    static QtUi qtUi;
    return qtUi;
}

void setUi(Ui* seam)
{
    installed() = seam;
}

// The style is a sum that the request takes apart again. vbYesNo + vbQuestion + vbDefaultButton2
// is 292: buttons 4, icon 32, default index 1, so Enter answers vbNo. The return value is one of
// the MsgResult codes.
int MsgBox(const QString& text, int style, const QString& title)
{
    MessageRequest request;
    request.text = text;
    request.style = style;
    request.title = title.isEmpty() ? appTitle() : title;
    return ui().messageBox(request);
}

} // namespace rlv::platform

namespace rlv::platform {

// Returns a reference, so assigning to the result changes the file for the whole program. showHelp
// does not read it; its caller passes the file.
QString& applicationHelpFile()
{
    static QString file = QStringLiteral("rlv-help-bm.hlp");
    return file;
}

void showHelp(const QString& file, int context)
{
    HelpRequest request;
    request.file = file;
    request.command = 1;
    request.context = context;
    ui().help(request);
}

} // namespace rlv::platform
