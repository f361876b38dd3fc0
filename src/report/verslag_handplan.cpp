/*
 * Builds the report editor screen, in which one set of commands serves both the menus and the
 * toolbar. On load the report is composed from the current client, scores and answers and put into
 * the rich text box as unmodified text. From then on the document's modified flag decides whether
 * closing, clearing or opening asks about saving first. Style commands work from the check marks
 * of the menu items, and the selection handler keeps those marks and the toolbar buttons in step
 * with the text. Counts of styled characters are kept between selection changes, so that extending
 * a long selection need not scan all of it again.
 */
#include "report/verslag_handplan.h"

#include "platform/basics.h"
#include "platform/fonts.h"
#include "platform/printer.h"
#include "platform/programfolder.h"
#include "platform/richtextbox.h"
#include "platform/rtfreader.h"
#include "platform/ui.h"
#include "platform/userfolders.h"
#include "report/richtextprint.h"
#include "report/rules.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QResizeEvent>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <optional>
#include <tuple>

namespace rlv {

using namespace platform;

namespace {

// The box measures are in twips. A form 9000 twips high gives a box of 9000 - 1250 = 7750 high,
// and the text wraps at 9750 - 500 = 9250.
constexpr int kBoxTop = 100;
constexpr int kBoxHeightLess = 1250;
constexpr int kBoxWidth = 9750;
constexpr int kRightMarginLess = 500;

const QString kFilter = QStringLiteral("RTF Files|*.RTF|Text Files|*.TXT|All Files|*.*");
const QString kHelpFile = QStringLiteral("rlv-help.hlp");
// Neither set holds a line break, so a sentence or word range can run on across the end of a
// paragraph.
const QString kSentence = QStringLiteral(".?!");
const QString kWord = QStringLiteral(" ,;:.?!");
// Places in the toolbar's button list, counted from 1 with the separators included: verslag_font
// is 18, so bold is 19. Adding or removing a button or separator before these shifts all three
// numbers.
constexpr int kBoldButton = 19;
constexpr int kItalicButton = 20;
constexpr int kUnderlineButton = 21;

// The editor's message of a file that could not be opened or saved, with
// the reason when there is one (the end of a sentence about the file).
QString fileErrorMessage(const QString& fileName, const QString& reason = QString())
{
    QString text = QStringLiteral("Unkown error while opening file ") + fileName;
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n\r\nHet bestand ") + reason + QStringLiteral(".");
    return text;
}

// Said once when an opened report holds pictures the box cannot show.
QString droppedPicturesMessage(int count)
{
    return count == 1 ? QStringLiteral("Het verslag bevat een afbeelding of object dat dit programma niet kan tonen. "
                                       "Dat wordt niet getoond en niet mee opgeslagen.")
                      : QStringLiteral("Het verslag bevat %1 afbeeldingen of objecten die dit programma niet kan tonen. "
                                       "Die worden niet getoond en niet mee opgeslagen.")
                            .arg(count);
}

// The formats of the text runs the selection covers.
QList<QTextCharFormat> selectedFormats(const QTextCursor& cursor)
{
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    QList<QTextCharFormat> formats;
    const QTextDocument* doc = cursor.document();
    // Starts at the block that holds the selection's start and stops at the first block that
    // begins at or past its end, so the rest of the document is not visited. An empty paragraph
    // has no fragments and adds nothing; the list can therefore be empty although there is a
    // selection.
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() < to; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Overlap of half-open ranges: with a selection of 5 to 10, a fragment 0 to 5 is left
            // out, and a fragment 9 to 12 counts although only one character of it is selected.
            if (f.position() + f.length() > from && f.position() < to)
                formats << f.charFormat();
        }
    return formats;
}

bool isBold(const QTextCharFormat& f)
{
    // Demi-bold text already counts as bold here, while the commands themselves write only Bold or
    // Normal.
    return f.fontWeight() >= QFont::DemiBold;
}
bool isItalic(const QTextCharFormat& f)
{
    return f.fontItalic();
}
bool isUnderlined(const QTextCharFormat& f)
{
    return f.fontUnderline();
}

// The value a style has over a stretch of characters of which count have
// it, or none when it is mixed; the format at the insertion point when the
// stretch holds no characters.
std::optional<bool> uniformStyle(qint64 count, qint64 chars, bool atCursor)
{
    // Also reached with a selection that covers nothing but paragraph ends, since those are not
    // counted as characters.
    if (chars == 0)
        return atCursor;
    // Of 5 characters, a count of 5 gives true and 0 gives false; a count of 3 falls through to
    // the mixed result.
    if (count == 0 || count == chars)
        return count == chars;
    return std::nullopt;
}

QString familyOf(const QTextCharFormat& f)
{
    return f.fontFamilies().toStringList().value(0);
}

} // namespace

// Chooses between rich and plain text for both loading and saving. Only the last three characters
// are looked at, dot or no dot: "plan.rtf" is rich text, "plan.txt" and "plan" are not.
bool isRichTextFileName(const QString& fileName)
{
    return fileName.right(3).toUpper() == QLatin1String("RTF");
}

// Walks outward from position in both directions; the delimiters themselves stay outside the
// range. In "Ja. Nee." with the sentence delimiters, position 5 gives 3 to 7, which is " Nee" with
// its leading space. The range is empty when position lies between two delimiters, and the ends of
// the text act as delimiters.
QPair<int, int> rangeBetweenDelimiters(const QString& text, int position, const QString& delimiters)
{
    // A position outside the text is pulled to its nearest end, so that the lookups below stay in
    // range.
    position = std::clamp(position, 0, int(text.size()));
    int start = position;
    while (start > 0 && !delimiters.contains(text.at(start - 1)))
        --start;
    int end = position;
    while (end < text.size() && !delimiters.contains(text.at(end)))
        ++end;
    return {start, end};
}

// A delimiter at position itself is the answer, so the search does not move on from there: in "Ja.
// Nee." position 2 gives 2 and position 3 gives 7. Without a further delimiter the result is the
// length of the text.
int nextDelimiter(const QString& text, int position, const QString& delimiters)
{
    int p = std::clamp(position, 0, int(text.size()));
    while (p < text.size() && !delimiters.contains(text.at(p)))
        ++p;
    return p;
}

QString noScoresMessage()
{
    return QStringLiteral("Er zijn geen vragenlijsten ingevuld of geladen!    \r");
}

// The child widgets, the toolbar model and its widget are owned by this screen through their Qt
// parent; only the image list is held by a unique_ptr.
Verslag_handplan::Verslag_handplan() : ChildScreen(QStringLiteral("Verslag_handplan"))
{
    setBackColor(0x00808000);
    setControlBox(false);
    setMinButton(false);

    m_box = new RichTextBox(this);
    m_box->setObjectName(QStringLiteral("RichTextBox1"));
    // The wrap width the layout gives it, already for the report composed
    // before the first layout, so that is laid out once.
    m_box->setRightMargin(kBoxWidth - kRightMarginLess);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setSortingEnabled(true);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(true);
    m_list->setGeometry(twipsRect(6330, 780, 2868, 3375));
    QPalette lp = m_list->palette();
    lp.setColor(QPalette::Base, vbColor(0x00E0E0E0));
    lp.setColor(QPalette::Text, vbColor(0x00000080));
    m_list->setPalette(lp);
    // The list stays hidden but is still filled at load, and callers reach it through headingList.
    m_list->hide();
    connect(m_list, &QListWidget::itemDoubleClicked, this, [] { showHelp(kHelpFile, 102); });
    connect(m_box, &QTextEdit::selectionChanged, this, &Verslag_handplan::selectionChanged);
    // Moving the insertion point without a selection does not emit selectionChanged, so this
    // second signal is needed to keep the marks right. When both fire for one move, the second
    // pass finds the same range and counts nothing anew.
    connect(m_box, &QTextEdit::cursorPositionChanged, this, &Verslag_handplan::selectionChanged);
    connect(m_box, &RichTextBox::keyUp, this, &Verslag_handplan::keyUp);

    // The menus have to exist before the text or the cursor of the box first changes: the
    // selection handler looks up its check marks in m_items and uses them without a null test.
    buildMenus();
    // Made before the toolbar widget, which is handed a plain pointer to it. The numbers are the
    // ones the toolbar buttons below name as their image, such as 10 for the bold button.
    m_images = std::make_unique<ImageList>(QList<QPair<int, QString>>{
        {1, QStringLiteral("einde")}, {2, QStringLiteral("printen")}, {3, QStringLiteral("bewaren")},
        {4, QStringLiteral("laden")}, {5, QStringLiteral("kopieren")}, {6, QStringLiteral("knippen")},
        {7, QStringLiteral("plakken")}, {8, QStringLiteral("alles_selecteren")}, {9, QStringLiteral("lettertype")},
        {10, QStringLiteral("vet")}, {11, QStringLiteral("cursief")}, {12, QStringLiteral("onderstreept")},
        {13, QStringLiteral("standaard")}, {14, QStringLiteral("help")}});
    using S = ButtonStyle;
    // The key strings are what onButton looks up, so a key changed here must be changed in its
    // table too.
    m_toolbar = new ToolbarModel(QStringLiteral("Toolbar1"),
        {toolButton(S::Default, 1, QStringLiteral("verslag_annuleer"), QStringLiteral(" sluiten  ")),
         toolSeparator(), toolSeparator(),
         toolButton(S::Default, 2, QStringLiteral("verslag_printen"), QStringLiteral(" printen verslag   ")),
         toolButton(S::Default, 2, QStringLiteral("verslag_printen_2"), QStringLiteral(" printen verslag met printerkeuze "), false),
         toolButton(S::Default, 3, QStringLiteral("verslag_bewaren"), QStringLiteral(" verslag opslaan als... ")),
         toolButton(S::Default, 4, QStringLiteral("verslag_laden"), QStringLiteral(" verslag openen... ")),
         toolSeparator(), toolSeparator(),
         toolButton(S::Default, 5, QStringLiteral("verslag_copy"), QStringLiteral(" kopiëren ")),
         toolButton(S::Default, 6, QStringLiteral("verslag_cut"), QStringLiteral(" knippen ")),
         toolButton(S::Default, 7, QStringLiteral("verslag_paste"), QStringLiteral(" plakken ")),
         toolButton(S::Default, 8, QStringLiteral("verslag_select"), QStringLiteral(" alles selecteren ")),
         toolSeparator(), toolSeparator(), toolSeparator(), toolSeparator(),
         toolButton(S::Default, 9, QStringLiteral("verslag_font"), QStringLiteral(" lettertype...")),
         toolButton(S::Check, 10, QStringLiteral("verslag_bold"), QStringLiteral(" vet ")),
         toolButton(S::Check, 11, QStringLiteral("verslag_italic"), QStringLiteral(" cursief ")),
         toolButton(S::Check, 12, QStringLiteral("verslag_underline"), QStringLiteral(" onderstreept ")),
         toolButton(S::Default, 13, QStringLiteral("verslag_regular"), QStringLiteral(" standaard ")),
         toolSeparator(), toolSeparator(),
         toolButton(S::Default, 14, QStringLiteral("verslag_help"), QStringLiteral(" help..."))},
        this);
    auto* bar = new ToolbarWidget(m_toolbar, m_images.get(), this);
    bar->setFixedHeight(twipsToPixels(660));
    setBottomToolbar(bar);
    connect(m_toolbar, &ToolbarModel::buttonClick, this, &Verslag_handplan::onButton);
}

void Verslag_handplan::buildMenus()
{
    // Creates one menu item and files it in m_items under its object name, by which item() and the
    // style commands find it again. With a null command the item is returned unconnected, for the
    // caller to wire up.
    const auto add = [this](QMenu* menu, const char* name, const char* caption, void (Verslag_handplan::*command)()) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QLatin1String(name));
        m_items.insert(a->objectName(), a);
        if (command)
            connect(a, &QAction::triggered, this, command);
        return a;
    };
    QMenu* file = addMenu(QStringLiteral("FileMenu"), QStringLiteral("&Bestand"));
    add(file, "FileNew", "Nieuw", &Verslag_handplan::nieuw);
    add(file, "FileOpen", "Openen...", &Verslag_handplan::openen);
    add(file, "FileSaveAs", "Opslaan als...", &Verslag_handplan::opslaanAls);
    add(file, "fileprint", "Printen", &Verslag_handplan::printen);
    file->addSeparator()->setObjectName(QStringLiteral("streep9"));
    add(file, "FileExit", "Afsluiten", &Verslag_handplan::sluiten);
    setPopupMenu(file);

    QMenu* edit = addMenu(QStringLiteral("EditMenu"), QStringLiteral("Be&werken"));
    add(edit, "EditCopy", "Kopiëren", &Verslag_handplan::kopieren);
    add(edit, "EditCut", "Knippen", &Verslag_handplan::knippen);
    add(edit, "EditPaste", "Plakken", &Verslag_handplan::plakken);
    add(edit, "EditSelect", "Selecteer alles", &Verslag_handplan::allesSelecteren);

    QMenu* format = addMenu(QStringLiteral("FormatMenu"), QStringLiteral("&Opmaak"));
    add(format, "EditFont", "Lettertype...", &Verslag_handplan::lettertype);
    format->addSeparator()->setObjectName(QStringLiteral("FormatSeparator"));
    // The check marks are set by the commands themselves, not by a click.
    for (auto [name, caption, command] : {std::tuple{"FormatBold", "Vet", &Verslag_handplan::vet},
                                          std::tuple{"FormatItalic", "Schuin", &Verslag_handplan::schuin},
                                          std::tuple{"FormatUnderline", "Onderstreept", &Verslag_handplan::onderstreept}}) {
        // These three pass no command because a checkable item needs its own handler. The same
        // commands are also called from the toolbar, where no menu item has been toggled, so they
        // have to flip the mark themselves. Setting the mark from code does not emit triggered, so
        // the handler does not call itself.
        QAction* a = add(format, name, caption, nullptr);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a, command] {
            a->setChecked(!a->isChecked()); // undo Qt's own toggle: the command toggles
            (this->*command)();
        });
    }
    add(format, "FormatRegular", "Normaal", &Verslag_handplan::normaal);

    QMenu* helpMenu = addMenu(QStringLiteral("verslag_help"), QStringLiteral("&Help"));
    add(helpMenu, "verslag_help2", "Help...", &Verslag_handplan::help);
}

void Verslag_handplan::onButton(int, const QString& key)
{
    static const QHash<QString, void (Verslag_handplan::*)()> commands = {
        {QStringLiteral("verslag_annuleer"), &Verslag_handplan::sluiten},
        {QStringLiteral("verslag_printen"), &Verslag_handplan::printen},
        {QStringLiteral("verslag_bewaren"), &Verslag_handplan::opslaanAls},
        {QStringLiteral("verslag_laden"), &Verslag_handplan::openen},
        {QStringLiteral("verslag_copy"), &Verslag_handplan::kopieren},
        {QStringLiteral("verslag_cut"), &Verslag_handplan::knippen},
        {QStringLiteral("verslag_paste"), &Verslag_handplan::plakken},
        {QStringLiteral("verslag_select"), &Verslag_handplan::allesSelecteren},
        {QStringLiteral("verslag_font"), &Verslag_handplan::lettertype},
        {QStringLiteral("verslag_bold"), &Verslag_handplan::vet},
        {QStringLiteral("verslag_italic"), &Verslag_handplan::schuin},
        {QStringLiteral("verslag_underline"), &Verslag_handplan::onderstreept},
        {QStringLiteral("verslag_regular"), &Verslag_handplan::normaal},
        {QStringLiteral("verslag_help"), &Verslag_handplan::help},
    };
    // A key that is not in the table yields a null member pointer, and the click then does
    // nothing.
    if (const auto command = commands.value(key))
        (this->*command)();
}

// Fills the text box and the heading list from a freshly composed report. The composed text passes
// through the shared working buffer, so whatever that held before is replaced.
void Verslag_handplan::onLoad()
{
    AppState& s = state();
    const report::ComposedReport composed =
        report::composeReport(s.client, s.scores, s.answers, s.statusvlaggen[flag::scores_in_geheugen] == 1,
                              programFile(report::rulesFileName()));
    s.text.werktekst = composed.rtf;
    // The shared counter keeps its old value when the composer returns none; otherwise the value
    // is narrowed to 16 bits.
    if (composed.teller)
        s.screen.teller = Integer(*composed.teller);
    for (const QString& heading : composed.headings)
        m_list->addItem(heading);
    m_box->setTextRTF(s.text.werktekst);
    // Has to follow the filling of the box, so that the composed text does not itself count as a
    // change to be saved.
    m_box->document()->setModified(false);
    // Shown last, when the box already holds whatever text could be composed.
    if (!composed.problem.isEmpty())
        MsgBox(composed.problem, vbExclamation, QStringLiteral("ATTENTIE"));
}

void Verslag_handplan::onActivate()
{
    if (state().statusvlaggen[flag::scores_in_geheugen] == 0)
        MsgBox(noScoresMessage(), vbInformation);
}

void Verslag_handplan::resizeEvent(QResizeEvent* event)
{
    ChildScreen::resizeEvent(event);
    layOut();
}

// Centres the box at a fixed width and lets only its height follow the form. A form 12000 twips
// wide gives a left edge of (12000 - 9750) / 2 = 1125. On a form lower than 1250 twips the height
// stops at 0 instead of going negative.
void Verslag_handplan::layOut()
{
    const int formWidth = int(pixelsToTwips(width()));
    const int formHeight = int(pixelsToTwips(height()));
    const int height = std::max(0, formHeight - kBoxHeightLess);
    const int left = (formWidth - kBoxWidth) / 2;
    m_box->setGeometry(twipsRect(left, kBoxTop, kBoxWidth, height));

    // New typing starts in the editor's own font; text that happens to be
    // selected keeps its font.
    if (!m_box->textCursor().hasSelection()) {
        // Starts from the current format, so bold, italic or underline set for the next typing
        // survives a resize; only family and size are put back.
        QTextCharFormat typing = m_box->currentCharFormat();
        typing.setFontFamilies({QStringLiteral("ms sans serif"), installedFamily(QStringLiteral("ms sans serif"))});
        typing.setFontPointSize(12);
        m_box->setCurrentCharFormat(typing);
    }
    // The same value as in the constructor; if the two differed, the report would be wrapped a
    // second time at the first layout.
    m_box->setRightMargin(kBoxWidth - kRightMarginLess);
}

// Keeps the help file and context of the last file dialog, which the printer and font dialogs pass
// on as their own: 500 after opening, 510 after saving, and an empty name with 0 before either was
// used.
void Verslag_handplan::rememberDialogHelp(const QString& file, int context)
{
    m_dialogHelpFile = file;
    m_dialogHelpContext = context;
}

void Verslag_handplan::nieuw()
{
    if (!mayClose())
        return;
    // The empty page holds no work of its own: only what is written on it
    // is offered for saving.
    m_box->setText(QString());
    m_box->document()->setModified(false);
}

void Verslag_handplan::openen()
{
    // Asked before the file dialog appears, so declining here leaves both text and file choice
    // untouched.
    if (!mayClose())
        return;
    FileDialogRequest request;
    request.kind = FileDialogRequest::Open;
    request.initialDir = userFilesFolder();
    request.helpFile = kHelpFile;
    request.helpContext = 500;
    request.flags = 2101268;
    request.title = QStringLiteral("Laden verslag/handelingsplan");
    request.defaultExt = QStringLiteral("RTF");
    request.filter = kFilter;
    rememberDialogHelp(request.helpFile, request.helpContext);
    const FileDialogResult chosen = ui().fileDialog(request);
    const bool rich = isRichTextFileName(chosen.fileName);
    QString reason;
    // A cancelled dialog also ends up in the else branch, which is why accepted is tested there
    // again. The count of dropped pictures is read from the document after loading and only
    // matters for rich text.
    if (chosen.accepted && !m_box->loadFile(chosen.fileName, rich, &reason))
        MsgBox(fileErrorMessage(chosen.fileName, reason));
    else if (const int dropped = m_box->document()->property(kRtfDroppedPicturesProperty).toInt(); chosen.accepted && rich && dropped > 0)
        MsgBox(droppedPicturesMessage(dropped), vbExclamation);
    // Reached after a cancelled dialog and a failed load as well as after a successful one.
    enterProgramFolder();
}

// Returns true only when a file was chosen and written. A cancelled dialog and a failed write both
// give false, which mayClose relies on to keep the editor open.
bool Verslag_handplan::saveAs()
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Save;
    request.flags = 20;
    request.helpFile = kHelpFile;
    request.helpContext = 510;
    request.initialDir = userFilesFolder();
    request.title = QStringLiteral("Verslag/handelingsplan opslaan als...");
    request.defaultExt = QStringLiteral("RTF");
    request.filter = kFilter;
    rememberDialogHelp(request.helpFile, request.helpContext);
    const FileDialogResult chosen = ui().fileDialog(request);
    bool saved = false;
    if (chosen.accepted) {
        // A failed save keeps the editor open with its text, still changed.
        QString reason;
        saved = m_box->saveFile(chosen.fileName, isRichTextFileName(chosen.fileName), &reason);
        // Clearing the flag only after a successful write makes the next close ask again when
        // saving failed.
        if (saved)
            m_box->document()->setModified(false);
        else
            MsgBox(fileErrorMessage(chosen.fileName, reason));
    }
    enterProgramFolder();
    return saved;
}

void Verslag_handplan::opslaanAls()
{
    saveAs();
}

void Verslag_handplan::printen()
{
    PrintSetupRequest request;
    request.flags = 2112;
    request.helpFile = m_dialogHelpFile;
    request.helpContext = m_dialogHelpContext;
    request.severalPages = true;
    // The report prints on the paper and in the orientation chosen here.
    if (!setUpPrinter(request))
        return;
    const report::Margins& m = report::kEditorMargins;
    // The printed flag is set only when printing reports success; a cancelled printer dialog has
    // already returned above.
    if (report::PrintRichTextBox(*m_box, m.left, m.top, m.right, m.bottom))
        state().statusvlaggen[flag::verslag_uitgeprint] = 1;
}

void Verslag_handplan::kopieren()
{
    // Goes to the clipboard as plain text, so the formatting is not copied along.
    QGuiApplication::clipboard()->setText(m_box->selectionText());
}

void Verslag_handplan::knippen()
{
    // The copy has to come first, because the next step replaces the selection with nothing.
    QGuiApplication::clipboard()->setText(m_box->selectionText());
    m_box->pastePlainText(QString());
}

void Verslag_handplan::plakken()
{
    m_box->pastePlainText(QGuiApplication::clipboard()->text());
}

void Verslag_handplan::allesSelecteren()
{
    m_box->selectAll();
}

// Presets the font dialog from the selection or the insertion point and merges the chosen font
// back into the same place.
void Verslag_handplan::lettertype()
{
    const QTextCursor c = m_box->textCursor();
    // A selection of several font names has no name to preset: the
    // command ends without the dialog.
    QString name = familyOf(c.charFormat());
    if (c.hasSelection()) {
        QSet<QString> names;
        // An empty family name counts as a name too, so a selection with both named and unnamed
        // text ends the command. When no run is found, as with only empty paragraphs selected, the
        // name at the cursor stays in use.
        for (const QTextCharFormat& f : selectedFormats(c))
            names.insert(familyOf(f));
        if (names.size() > 1)
            return;
        if (!names.isEmpty())
            name = *names.begin();
    }
    FontRequest request;
    request.flags = 3;
    request.helpFile = m_dialogHelpFile;
    request.helpContext = m_dialogHelpContext;
    // A point size of 0 means the format sets none, and 12 is used instead.
    request.initial = namedFont(name.isEmpty() ? QStringLiteral("MS Sans Serif") : name,
                                c.charFormat().fontPointSize() > 0 ? c.charFormat().fontPointSize() : 12);
    const std::optional<QFont> chosen = ui().fontDialog(request);
    if (!chosen)
        return;
    QTextCharFormat f;
    const QString family = chosen->family();
    const QString standIn = installedFamily(family);
    // The chosen name goes first, so that familyOf presets it the next time, and the installed
    // family follows for display. When both are equal the name is listed once.
    f.setFontFamilies(standIn == family ? QStringList{family} : QStringList{family, standIn});
    f.setFontWeight(chosen->bold() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(chosen->italic());
    f.setFontPointSize(chosen->pointSizeF());
    // Only family, weight, slant and size are set in f, so merging leaves other properties, such
    // as underline, as they were.
    m_box->mergeCurrentCharFormat(f);
}

// Flips the menu mark first and then takes the new style from it, so the mark, not the text,
// decides the direction. On a mixed selection the mark still shows the last uniform state: if that
// was off, the whole selection gets the style.
void Verslag_handplan::toggleStyle(const QString& itemName, int button, bool underline)
{
    QAction* mark = m_items.value(itemName);
    mark->setChecked(!mark->isChecked());
    QTextCharFormat f;
    if (button == kBoldButton)
        f.setFontWeight(mark->isChecked() ? QFont::Bold : QFont::Normal);
    else if (button == kItalicButton)
        f.setFontItalic(mark->isChecked());
    else
        f.setFontUnderline(mark->isChecked());
    const bool selection = m_box->textCursor().hasSelection();
    m_box->mergeCurrentCharFormat(f); // the selection, or what is typed next
    // The button stays pressed only for a style that awaits typing; after styling a selection it
    // is released.
    m_toolbar->setPressed(button, !selection && mark->isChecked());
    // The underline mark is cleared only after the format was merged, so the selected text keeps
    // its underline.
    if (underline && selection && mark->isChecked())
        mark->setChecked(false);
}

void Verslag_handplan::vet()
{
    toggleStyle(QStringLiteral("FormatBold"), kBoldButton, false);
}

void Verslag_handplan::schuin()
{
    toggleStyle(QStringLiteral("FormatItalic"), kItalicButton, false);
}

void Verslag_handplan::onderstreept()
{
    toggleStyle(QStringLiteral("FormatUnderline"), kUnderlineButton, true);
}

// Takes off the three styles in one merge and leaves family and size alone. The marks are cleared
// as well because the next toggle starts from them.
void Verslag_handplan::normaal()
{
    for (const char* name : {"FormatBold", "FormatItalic", "FormatUnderline"})
        m_items.value(QLatin1String(name))->setChecked(false);
    QTextCharFormat f;
    f.setFontWeight(QFont::Normal);
    f.setFontItalic(false);
    f.setFontUnderline(false);
    m_box->mergeCurrentCharFormat(f);
    for (int button : {kBoldButton, kItalicButton, kUnderlineButton})
        m_toolbar->setPressed(button, false);
}

// Keeps the last range with its counts and adjusts them at both ends, rather than scanning the
// whole selection at each move. The caller passes a cursor that has a selection.
Verslag_handplan::StyleCounts Verslag_handplan::selectionStyles(const QTextCursor& cursor)
{
    QTextDocument* doc = cursor.document();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    // Counts of the characters in [a, b), negative when b lies before a.
    const auto add = [doc, this](int a, int b) {
        const int sign = a <= b ? 1 : -1;
        if (a > b)
            std::swap(a, b);
        // After the swap the range runs upward, and sign remembers whether its characters are
        // added or taken off.
        for (QTextBlock block = doc->findBlock(a); block.isValid() && block.position() < b; block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                // Length of the overlap with the range: a fragment 10 to 15 against 12 to 30 gives
                // 15 - 12 = 3. Fragments outside the range give zero or less and are skipped.
                const qint64 n = std::min(f.position() + f.length(), b) - std::max(f.position(), a);
                if (n <= 0)
                    continue;
                const QTextCharFormat format = f.charFormat();
                m_counted.chars += sign * n;
                m_counted.bold += isBold(format) ? sign * n : 0;
                m_counted.italic += isItalic(format) ? sign * n : 0;
                m_counted.underline += isUnderlined(format) ? sign * n : 0;
            }
    };
    // A start of -1 marks the counts as unknown, both at first use and after an edit.
    const bool known = doc == m_countedDocument && m_countedFrom >= 0;
    // Adjusting is chosen only when the ends moved by less in total than the selection is long.
    // Going from 10-20 to 10-25 moves 5 against a length of 15, so only 5 characters are read;
    // jumping to 30-40 moves 40 against 10 and is counted from scratch.
    if (!known || std::abs(from - m_countedFrom) + std::abs(to - m_countedTo) >= to - from) {
        if (doc != m_countedDocument) {
            // Any change of the text or its formats makes the counts unknown.
            m_countedDocument = doc;
            // The comparison makes edits in a document that was counted earlier leave the counts
            // of the present one alone.
            connect(doc, &QTextDocument::contentsChange, this, [this, doc] {
                if (doc == m_countedDocument)
                    m_countedFrom = -1;
            });
        }
        m_counted = StyleCounts{};
        add(from, to);
    } else {
        // Both calls are signed. From 10-20 to 12-18, the first runs from 12 to 10 and the second
        // from 20 to 18, so each takes 2 characters off; a start moved back to 8 would add 2
        // instead.
        add(from, m_countedFrom);
        add(m_countedTo, to);
    }
    m_countedFrom = from;
    m_countedTo = to;
    return m_counted;
}

// Brings the three menu marks and toolbar buttons in line with the text. Without a selection the
// counts stay zero, which makes uniformStyle answer with the format at the cursor.
void Verslag_handplan::selectionChanged()
{
    const QTextCursor c = m_box->textCursor();
    const QTextCharFormat atCursor = c.charFormat();
    StyleCounts counts;
    if (c.hasSelection())
        counts = selectionStyles(c);
    const struct {
        const char* item;
        int button;
        qint64 count;
        bool atCursor;
    } styles[] = {{"FormatBold", kBoldButton, counts.bold, isBold(atCursor)},
                  {"FormatItalic", kItalicButton, counts.italic, isItalic(atCursor)},
                  {"FormatUnderline", kUnderlineButton, counts.underline, isUnderlined(atCursor)}};
    for (const auto& style : styles) {
        QAction* mark = m_items.value(QLatin1String(style.item));
        // For a mixed selection there is no value, and the mark keeps its last state; the button
        // then follows that mark.
        if (const std::optional<bool> value = uniformStyle(style.count, counts.chars, style.atCursor))
            mark->setChecked(*value);
        m_toolbar->setPressed(style.button, mark->isChecked());
    }
}

// Ctrl+S selects the sentence around the cursor and Ctrl+W the word; with Shift added, the cursor
// moves to the next delimiter instead.
void Verslag_handplan::keyUp(int key, Qt::KeyboardModifiers modifiers)
{
    // Drops other modifier bits, such as the keypad's, so that the exact comparisons below hold.
    // With Alt or Meta also down neither comparison matches and nothing happens.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key != Qt::Key_S && key != Qt::Key_W)
        return;
    const QString& delimiters = key == Qt::Key_S ? kSentence : kWord;
    // The plain text has one character for each document position, with a line break for a
    // paragraph end, so its indexes can serve directly as cursor positions.
    const QString text = m_box->document()->toPlainText();
    QTextCursor c = m_box->textCursor();
    if (held == Qt::ControlModifier) {
        const QPair<int, int> range = rangeBetweenDelimiters(text, c.selectionStart(), delimiters);
        c.setPosition(range.first);
        // The first call placed the anchor at the start; KeepAnchor leaves it there and stretches
        // the selection to the end of the range.
        c.setPosition(range.second, QTextCursor::KeepAnchor);
        m_box->setTextCursor(c);
    } else if (held == (Qt::ControlModifier | Qt::ShiftModifier)) {
        c.setPosition(nextDelimiter(text, c.selectionStart(), delimiters));
        m_box->setTextCursor(c);
    }
}

void Verslag_handplan::SubStrD(const QString& source, const QString& DelimL, const QString& DelimR, QString* inner,
                               int* position)
{
    report::zoeken_tekst_tussen(source, DelimL, DelimR, inner, position);
}

void Verslag_handplan::help()
{
    showHelp(QStringLiteral("rlv-help-bm.hlp"), 490);
}

// Closes without asking; the question about unsaved text belongs to mayClose, which sluiten calls
// first.
void Verslag_handplan::unload()
{
    unloadMe();
    herstellen_vragenlijstmenu();
}

bool Verslag_handplan::mayClose()
{
    if (!m_box->document()->isModified())
        return true;
    const int answer = MsgBox(QStringLiteral("Het verslag is gewijzigd. Wijzigingen bewaren?"),
                              vbYesNoCancel + vbQuestion, QStringLiteral("ATTENTIE"));
    // Answering yes and then cancelling the file dialog gives false, so the screen stays open with
    // its text. The evaluation order matters: saveAs runs only after a yes.
    return answer == vbNo || (answer == vbYes && saveAs());
}

void Verslag_handplan::sluiten()
{
    if (mayClose())
        unload();
}

void registerVerslag()
{
    // The name matches the one the constructor gives to ChildScreen, and each call of the factory
    // makes a new editor.
    ScreenHost::registerScreen(QStringLiteral("Verslag_handplan"), [] { return new Verslag_handplan; });
}

} // namespace rlv
