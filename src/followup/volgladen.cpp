/*
 * Gathers score files in List1 and hands them to loadMeasurements before a follow-up screen opens.
 * A change in Drive1 passes to Dir1 and from there to File1; a file goes on to List1 through
 * toevoegen or dropOnList and is taken out by verwijderen or dropOnFile. Toolbar and menu commands
 * meet in bekijken, which loads the list, shows the chosen screen and hides this one. The number
 * of rows in List1 decides whether drive and folder can still change and whether the toolbar
 * offers the combined wheels. Read errors and failed loads end in errorPath, which closes the
 * screen and goes to the main menu.
 */
#include "followup/volgladen.h"

#include "followup/followup_screens.h"
#include "platform/buttons.h"
#include "platform/filelists.h"
#include "platform/fonts.h"
#include "platform/outlinedrag.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "platform/userfolders.h"
#include "scores/scorefile.h"
#include "shell/error_routines.h"
#include "shell/mainwindow.h"

#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>

namespace rlv {

using namespace platform;

namespace {

constexpr int helpContext = 310;
// The 8 is also written out in limitText and explanationText, so a new limit has to be changed
// there too.
constexpr int maxFiles = 8;
// In twips, 15 to the pixel: 9815 becomes 654 pixels (654.33 rounded) and 5205 becomes 347. The
// constructor sizes Frame1 with these values and framePlace positions it with them, so both must
// use the same pair.
constexpr int frameWidth = 9815;
constexpr int frameHeight = 5205;
const QString operation = QStringLiteral("laden rlv-scores");
const QString ATTENTIE = QStringLiteral("ATTENTIE");

QString limitText()
{
    return QStringLiteral(" U mag maximaal 8 .rlb-bestanden kiezen! \r\n");
}

QString wrongTagText(const QString& name)
{
    return QStringLiteral("» ") + name + QStringLiteral("«\n\r\n is GEEN RLV versie 3/brumini bestand!\n");
}

} // namespace

// Both sluiten and errorPath call this, so the main toolbar is restored whether the screen is
// closed or fails. Without a main window it does nothing.
void releaseVolgToolbar()
{
    if (MDIForm1* frame = MDIForm1::instance()) {
        frame->toolbarVolg().setPressed(4, false);
        frame->toolbarVolg().setVisible(7, true);
    }
}

Volgladen::Volgladen() : ChildScreen(QStringLiteral("Volgladen"))
{
    // The bytes run blue, green, red: 0x00808000 is blue 80, green 80, red 00, a teal.
    setBackColor(0x00808000);
    setControlBox(false);
    setMinButton(false);
    setFont(namedFont(QStringLiteral("MS Sans Serif"), 8.25));

    m_images = std::make_unique<ImageList>(QList<QPair<int, QString>>{{1, QStringLiteral("einde")},
                                                                      {2, QStringLiteral("volg_a")},
                                                                      {3, QStringLiteral("volg_b")},
                                                                      {4, QStringLiteral("volg_ab")},
                                                                      {5, QStringLiteral("segmentnamen")},
                                                                      {6, QStringLiteral("help")}});
    using S = ButtonStyle;
    // Buttons are addressed by their place in this list, counted from 1 with the separators
    // included: 4, 5 and 6 are the three wheel buttons, 9 is the check button for segment names
    // and 12 is help. Adding or removing an entry, even a separator, shifts the 6 and 9 used in
    // the methods below.
    m_toolbar = new ToolbarModel(QStringLiteral("Toolbar1"),
        {toolButton(S::Default, 1, QStringLiteral("volgladen_annuleer"), QStringLiteral(" sluiten ")),
         toolSeparator(), toolSeparator(),
         toolButton(S::Default, 2, QStringLiteral("volgladen_A_wielen"),
                    QStringLiteral(" relaschijven  »kind - opvoeder« ")),
         toolButton(S::Default, 3, QStringLiteral("volgladen_B_wielen"),
                    QStringLiteral(" relaschijven  »kind - andere kinderen« ")),
         toolButton(S::Default, 4, QStringLiteral("volgladen_AB_wielen"),
                    QStringLiteral(" »kind - opvoeder« / »kind andere kinderen« ")),
         toolSeparator(), toolSeparator(),
         toolButton(S::Check, 5, QStringLiteral("volgladen_met"), QStringLiteral(" segmentnamen toevoegen ")),
         toolSeparator(), toolSeparator(),
         toolButton(S::Default, 6, QStringLiteral("volgladen_help"), QStringLiteral(" help..."))},
        this);
    auto* bar = new ToolbarWidget(m_toolbar, m_images.get(), this);
    bar->setFixedHeight(twipsToPixels(660));
    setBottomToolbar(bar);
    connect(m_toolbar, &ToolbarModel::buttonClick, this, &Volgladen::onButton);

    m_frame1 = new QGroupBox(QStringLiteral("laden .rls-scores"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->resize(twipsToPixels(frameWidth), twipsToPixels(frameHeight));
    QPalette framePal = m_frame1->palette();
    framePal.setColor(QPalette::WindowText, Qt::black);
    m_frame1->setPalette(framePal);

    m_drive1 = new DriveListBox(m_frame1);
    m_drive1->setObjectName(QStringLiteral("Drive1"));
    m_drive1->setGeometry(twipsRect(210, 315, 2280, 315));
    m_dir1 = new DirListBox(m_frame1);
    m_dir1->setObjectName(QStringLiteral("Dir1"));
    m_dir1->setGeometry(twipsRect(210, 750, 2280, 4140));
    m_file1 = new FileListBox(m_frame1);
    m_file1->setObjectName(QStringLiteral("File1"));
    m_file1->setGeometry(twipsRect(2670, 315, 3060, 4575));

    const QFont arrowFont = namedFont(QStringLiteral("Wingdings 3"), 12, true);
    auto arrowButton = [&](const QString& name, int top, const QString& picture) {
        auto* b = new PictureButton(m_frame1);
        b->setObjectName(name);
        b->setFont(arrowFont);
        b->setGeometry(twipsRect(5850, top, 705, 750));
        b->setPictureFile(QStringLiteral("pictogrammen/") + picture);
        return b;
    };
    m_command3 = arrowButton(QStringLiteral("Command3"), 315, QStringLiteral("volgende.png"));
    m_command4 = arrowButton(QStringLiteral("Command4"), 1185, QStringLiteral("vorige.png"));
    connect(m_command3, &QPushButton::clicked, this, &Volgladen::toevoegen);
    connect(m_command4, &QPushButton::clicked, this, &Volgladen::verwijderen);

    m_list1 = new ListBox(m_frame1);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setGeometry(twipsRect(6630, 315, 3060, 1620));

    m_frame2 = new QGroupBox(QStringLiteral("Toelichting"), m_frame1);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setGeometry(twipsRect(5850, 2095, 3840, 2795));
    m_label1 = new CaptionLabel(m_frame2);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(twipsRect(120, 300, 3570, 2370));
    m_label1->setWordWrap(true);
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label1->setAutoFillBackground(true);
    QPalette labelPal = m_label1->palette();
    labelPal.setColor(QPalette::Window, vbColor(0x00C0C0C0));
    labelPal.setColor(QPalette::WindowText, Qt::black);
    m_label1->setPalette(labelPal);

    m_command1 = new QPushButton(m_frame1);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(twipsRect(9435, 4815, 525, 330));
    m_command1->setVisible(false);
    connect(m_command1, &QPushButton::clicked, this, [this] { laden(); });

    m_draglabel = new QLabel(this);
    m_draglabel->setObjectName(QStringLiteral("draglabel"));
    m_draglabel->setGeometry(twipsRect(9435, 30, 1215, 285));
    m_draglabel->setVisible(false);

    m_drag = new OutlineDrag(this);
    // List1, File1 and the toolbar are the known names left out here, and dropped acts on the two
    // lists only. A control that controlName does not know is reported as its nearest known
    // parent, for example Frame1, and is therefore refused as well.
    m_drag->refusesDrop = [this](QWidget* over) {
        static const QStringList refusing{QStringLiteral("Volgladen"), QStringLiteral("Frame1"),
                                          QStringLiteral("Frame2"),    QStringLiteral("Label1"),
                                          QStringLiteral("Drive1"),    QStringLiteral("Dir1"),
                                          QStringLiteral("Command1"),  QStringLiteral("Command3"),
                                          QStringLiteral("Command4")};
        return refusing.contains(controlName(over));
    };
    m_drag->dropped = [this](QWidget* source, QWidget* target) { dropped(source, target); };
    connect(m_file1, &ListBox::mouseDown, this,
            [this](Qt::MouseButton, const QPoint& pos) { startDrag(m_file1, m_file1->viewport(), pos); });
    connect(m_list1, &ListBox::mouseDown, this, [this](Qt::MouseButton, const QPoint& pos) {
        // An empty List1 has nothing to drag. File1 has no such test: a drag from it without a
        // selected file is stopped later, in dropOnList.
        if (m_list1->count() > 0)
            startDrag(m_list1, m_list1->viewport(), pos);
    });

    connect(m_drive1, &DriveListBox::changed, this, &Volgladen::driveChange);
    connect(m_dir1, &DirListBox::changed, this, &Volgladen::folderChange);
    m_drive1->installEventFilter(this);
    m_dir1->installEventFilter(this);

    QMenu* menu = addMenu(QStringLiteral("menu_volg_laden"), QStringLiteral("&Menu laden"));
    menu->addSeparator()->setObjectName(QStringLiteral("streep_volg_laden"));
    QAction* a = menu->addAction(QStringLiteral("Sluiten"));
    a->setObjectName(QStringLiteral("menu_volg_laden_sluiten"));
    connect(a, &QAction::triggered, this, &Volgladen::sluiten);
    menu = addMenu(QStringLiteral("menu_volg_laden_wielen"), QStringLiteral("&Relaschijven"));
    const struct {
        const char* name;
        const char* caption;
        const char* screen;
    } views[] = {{"menu_volg_laden_A", "Kind-opvoeder", "volgwielen"},
                 {"menu_volg_laden_B", "Kind-andere kinderen", "volg_B_wielen"},
                 {"menu_volg_laden_AB", "Kind-opvoeder / kind andere kinderen ", "volg_AB_wielen"}};
    for (const auto& v : views) {
        a = menu->addAction(QString::fromUtf8(v.caption));
        a->setObjectName(QLatin1String(v.name));
        // Copied into the lambda by value, because the action fires long after the loop variable
        // is gone. The names must equal those in onButton and those under which the screens are
        // registered.
        const QString screen = QLatin1String(v.screen);
        connect(a, &QAction::triggered, this, [this, screen] { bekijken(screen); });
    }
    menu = addMenu(QStringLiteral("menu_volg_laden_help"), QStringLiteral("&Help"));
    a = menu->addAction(QStringLiteral("help..."));
    a->setObjectName(QStringLiteral("menu_volg_laden_help2"));
    connect(a, &QAction::triggered, this, &Volgladen::help);
}

Volgladen::~Volgladen() = default;

// Builds the text in the shared werktekst, wiping what stood there, and returns a copy. Code that
// still needs the old werktekst must save it before calling this.
QString Volgladen::explanationText()
{
    QString& t = state().text.werktekst;
    t.clear();
    const char* lines[] = {"Sleep maximaal 8 .rlb-bestanden naar vak",
                           "hierboven. Terugslepen = verwijderen.",
                           "Indien minimaal 1 bestand in dit vak:",
                           "wisselen van drive en map niet meer mogelijk.",
                           "..Klik vervolgens op de knop met A-wiel",
                           "   om naar de wielen »kind - opvoeder« te gaan.",
                           "..Klik op de knop met B-wiel om naar de wielen",
                           "   »kind - andere kinderen« te gaan.",
                           "..Klik op knop met wiel indien maximaal 4 scores",
                           "   geladen zijn."};
    int n = 0;
    for (const char* line : lines) {
        t += QString::fromUtf8(line) + QLatin1Char('\n');
        // A second line end after the fourth line leaves a blank line between the part about
        // choosing files and the part about the buttons.
        if (++n == 4)
            t += QLatin1Char('\n');
    }
    return t;
}

// Centres the frame across the form and puts a third of the spare height above it. A form of 800 x
// 600 pixels with a toolbar of 44 is 12000 x 9000 twips with 660 for the bar: x = (12000 - 9815) /
// 2 = 1092.5 twips, 73 pixels, and y = (9000 - 5205 - 660) / 3 = 1045 twips, 70 pixels. On a form
// smaller than the frame the results turn negative and the frame's left or top edge falls outside.
QPoint Volgladen::framePlace(const QSize& form, int toolbarHeight)
{
    const double w = pixelsToTwips(form.width());
    const double h = pixelsToTwips(form.height());
    const double bar = pixelsToTwips(toolbarHeight);
    return QPoint(twipsToPixels((w - frameWidth) / 2.0), twipsToPixels((h - frameHeight - bar) / 3.0));
}

void Volgladen::onLoad()
{
    // While this is set folderChange returns at once, so filling Dir1 neither changes the current
    // folder nor can start the error path. File1 therefore gets its path explicitly below.
    m_settingUp = true;
    m_frame1->setVisible(true);
    // The score files are in the user's folder (the current folder stays
    // the program's own).
    const QString here = userFilesFolder();
    m_drive1->showVolumeOf(here);
    m_dir1->setPath(here);
    m_file1->setPattern(QStringLiteral("*.rlb"));
    m_file1->setPath(here);
    if (m_file1->count() > 0)
        m_file1->setCurrentRow(0);
    m_label1->setCaption(explanationText());
    m_toolbar->setVisible(6, true);
    m_settingUp = false;
}

void Volgladen::resizeEvent(QResizeEvent* event)
{
    ChildScreen::resizeEvent(event);
    const int bar = bottomToolbar() ? bottomToolbar()->height() : 0;
    m_frame1->move(framePlace(size(), bar));
}

QStringList Volgladen::chosenFiles() const
{
    QStringList out;
    for (int i = 0; i < m_list1->count(); ++i)
        out << m_list1->item(i)->data(Qt::UserRole).toString();
    return out;
}

// Chooses by key, not by number, so the keys must match those given to the buttons in the
// constructor. The check button stores its state at once; the wheel buttons go through bekijken,
// as the menu entries do.
void Volgladen::onButton(int, const QString& key)
{
    if (key == QLatin1String("volgladen_annuleer"))
        sluiten();
    else if (key == QLatin1String("volgladen_A_wielen"))
        bekijken(QStringLiteral("volgwielen"));
    else if (key == QLatin1String("volgladen_B_wielen"))
        bekijken(QStringLiteral("volg_B_wielen"));
    else if (key == QLatin1String("volgladen_AB_wielen"))
        bekijken(QStringLiteral("volg_AB_wielen"));
    else if (key == QLatin1String("volgladen_met"))
        state().screen.schakelaar = m_toolbar->pressed(9) ? 1 : 0;
    else if (key == QLatin1String("volgladen_help"))
        help();
}

// The common way out after an error. m_failed is set first, so that a folder change arriving
// during the steps below is ignored and cannot start this path again. The current folder goes back
// to the program's because driveChange and folderChange may have moved it. Nothing sets m_failed
// back: callers must stop using the screen once this has run.
void Volgladen::errorPath(const AppError& error)
{
    m_failed = true;
    ShowErrorMessage(operation, true, error);
    enterProgramFolder();
    releaseVolgToolbar();
    unloadMe();
    tonen_hoofdmenu();
}

// Handles a failure itself, so a caller that gets Failed must only return and not report it again.
// Other results come back without any action here.
LoadResult Volgladen::laden()
{
    const LoadOutcome outcome = loadMeasurements(chosenFiles());
    if (outcome.result == LoadResult::Failed)
        errorPath(outcome.error);
    return outcome.result;
}

void Volgladen::bekijken(const QString& screen)
{
    // Read again here, so that the shared switch agrees with the check button even when that was
    // not clicked since the screen opened.
    state().screen.schakelaar = m_toolbar->pressed(9) ? 1 : 0;
    // A failed load has left this screen; a declined one stays on it, its
    // list as it was.
    if (const LoadResult loaded = laden(); loaded == LoadResult::Failed || loaded == LoadResult::Declined)
        return;
    // The load has already been done at this point; an unregistered name simply leaves this screen
    // as it is.
    if (!ScreenHost::isRegistered(screen))
        return;
    m_frame1->setVisible(false);
    if (ScreenHost* h = host())
        h->show(screen);
    // Kept loaded behind the follow-up screen with its list, but out of
    // reach until "Terug naar laden" shows it again.
    if (window() && !m_failed)
        window()->hide();
}

// toevoegen and dropOnList lock; removeSelected unlocks once the last row is gone.
void Volgladen::setLocked(bool locked)
{
    m_drive1->setEnabled(!locked);
    m_dir1->setEnabled(!locked);
}

// True means only that the screen is still in use, not that a row was added: a file with another
// tag gives a message and also returns true. Callers therefore look at the count of List1
// afterwards. The tag is the first text read from the file and must equal tagLine() exactly.
bool Volgladen::addSelectedFile()
{
    QByteArray bytes;
    AppError e = readChosenFile(m_file1->selectedPath(), &bytes);
    QString tag; // of its own: the shared tag line stays as it is
    if (!e.isError())
        e = SequentialReader(bytes).readText(&tag);
    if (e.isError()) {
        errorPath(e);
        return false;
    }
    if (tag != tagLine()) {
        MsgBox(wrongTagText(m_file1->fileName()), vbOKOnly + vbExclamation, ATTENTIE);
        return true;
    }
    // Constructing the item with the list as parent appends it and makes the list its owner. The
    // row shows the bare file name, while the full path goes under Qt::UserRole, where chosenFiles
    // reads it. Paths are not compared, so a file added twice gets two rows.
    auto* item = new QListWidgetItem(m_file1->fileName(), m_list1);
    item->setData(Qt::UserRole, m_file1->selectedPath());
    return true;
}

void Volgladen::toevoegen()
{
    // Nothing selected (after a folder change, or a press below the last
    // row): there is no file to add.
    if (m_file1->count() == 0 || m_file1->selectedPath().isEmpty())
        return;
    if (m_list1->count() == maxFiles) {
        MsgBox(limitText(), vbOKOnly + vbExclamation, ATTENTIE);
        return;
    }
    if (!addSelectedFile())
        return;
    // Button 6 is offered for at most four files: the fourth leaves it visible, the fifth hides
    // it. The count is taken after adding, so a refused file changes nothing.
    m_toolbar->setVisible(6, m_list1->count() < 5);
    if (m_list1->count() > 0)
        setLocked(true);
}

// Takes only drags that began in File1; dragging a row of List1 within its own box does nothing.
// The lock is tested before the file is added, so the first drop leaves the drive and folder boxes
// enabled, and eventFilter disables whichever of them then gets the focus.
void Volgladen::dropOnList()
{
    if (m_file1->count() == 0 || m_file1->selectedPath().isEmpty())
        return;
    if (m_dragOrigin != QLatin1String("File1"))
        return;
    if (m_list1->count() > 0)
        setLocked(true);
    if (m_list1->count() == maxFiles) {
        MsgBox(limitText(), vbOKOnly + vbExclamation, ATTENTIE);
        return;
    }
    if (!addSelectedFile())
        return;
    if (m_list1->count() > 4)
        m_toolbar->setVisible(6, false);
}

void Volgladen::removeSelected()
{
    const int row = m_list1->currentRow();
    // A list can have a current row that is not selected, so both are tested and such a row stays.
    // takeItem hands the item over to the caller, which is why it is deleted here.
    if (row >= 0 && m_list1->item(row)->isSelected())
        delete m_list1->takeItem(row);
    if (m_list1->count() == 0)
        setLocked(false);
}

void Volgladen::verwijderen()
{
    if (m_list1->count() == 0)
        return;
    removeSelected();
    m_toolbar->setVisible(6, m_list1->count() < 5);
}

// The counterpart of dropOnList: only a drag from List1 removes a row. What is removed is the
// selected row, not something carried by the drag.
void Volgladen::dropOnFile()
{
    if (m_dragOrigin != QLatin1String("List1"))
        return;
    if (m_list1->count() == 0)
        return;
    removeSelected();
    if (m_list1->count() <= 4)
        m_toolbar->setVisible(6, true);
}

// Checks the drive before making it current, and reports a refused change as a drive that is not
// ready. File1 is not touched here: it follows through folderChange, so Dir1 must be set last,
// after both tests have passed.
void Volgladen::driveChange()
{
    const QString drive = m_drive1->drive();
    AppError e = DriveListBox::checkReady(drive);
    if (!e.isError() && !QDir::setCurrent(drive))
        e = AppError(err::DiskNotReady);
    if (e.isError()) {
        errorPath(e);
        return;
    }
    m_dir1->setPath(drive); // runs the folder change
}

void Volgladen::folderChange()
{
    if (m_settingUp || m_failed)
        return;
    const QString path = m_dir1->path();
    AppError e = QDir::setCurrent(path) ? AppError() : AppError(err::PathNotFound);
    if (!e.isError())
        e = m_file1->setPath(path);
    if (e.isError())
        errorPath(e);
}

// Disables the drive or folder box at the moment it gets the focus while List1 has rows. The event
// itself is still passed to the base class, so normal focus handling goes on.
bool Volgladen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == m_drive1 || watched == m_dir1) && m_list1->count() > 0)
        static_cast<QWidget*>(watched)->setEnabled(false);
    return ChildScreen::eventFilter(watched, event);
}

// Works out the outline in the screen's coordinates: one text line high, centred on the pointer
// and as wide as File1 for either source. With the frame at (73, 70), File1 at (178, 21) inside
// it, a press 100 pixels down and a text height of 14, it starts at (251, 184). The frame's place
// comes from framePlace, as in resizeEvent, so the two must keep using the same formula.
void Volgladen::startDrag(QWidget* box, QWidget* grabber, const QPoint& pos)
{
    m_dragOrigin = box->objectName(); // the press made it the active control
    const QPoint frame = framePlace(size(), bottomToolbar() ? bottomToolbar()->height() : 0);
    const int textHeight = fontMetrics().height();
    const QPoint inBox = grabber->mapTo(box, pos);
    const QRect outline(frame.x() + box->x(), frame.y() + box->y() + inBox.y() - textHeight / 2, m_file1->width(),
                        textHeight);
    m_draglabel->setGeometry(outline);
    m_drag->begin(grabber, outline, grabber->mapToGlobal(pos));
}

// Climbs from the given widget to the first one with a known name. This is needed because the
// pointer is usually over an inner part, such as the viewport of a list: that yields "File1", not
// the "Frame1" further up. Null, or a widget outside this screen, gives an empty text, which
// matches no drop target.
QString Volgladen::controlName(QWidget* w) const
{
    static const QStringList controls{QStringLiteral("List1"),   QStringLiteral("File1"),    QStringLiteral("Drive1"),
                                      QStringLiteral("Dir1"),    QStringLiteral("Label1"),   QStringLiteral("Frame2"),
                                      QStringLiteral("Frame1"),  QStringLiteral("Command1"), QStringLiteral("Command3"),
                                      QStringLiteral("Command4")};
    for (; w; w = w->parentWidget()) {
        if (w == bottomToolbar())
            return m_toolbar->objectName();
        if (w == this)
            return objectName();
        if (controls.contains(w->objectName()))
            return w->objectName();
    }
    return QString();
}

// The source argument is not used; the two handlers check m_dragOrigin, which startDrag set at the
// press.
void Volgladen::dropped(QWidget*, QWidget* target)
{
    const QString on = controlName(target);
    if (on == QLatin1String("List1"))
        dropOnList();
    else if (on == QLatin1String("File1"))
        dropOnFile();
}

// The current folder belongs to the whole process and may have been moved by the folder boxes, so
// it is put back before the follow-up system starts again.
void Volgladen::sluiten()
{
    enterProgramFolder();
    unloadMe();
    releaseVolgToolbar();
    starten_volgsysteem();
}

void Volgladen::help()
{
    showHelp(QStringLiteral("rlv-help.hlp"), helpContext);
}

// Has to run before a screen is asked for by name, since bekijken returns without opening anything
// when the name is not registered.
void registerFollowUpScreens()
{
    ScreenHost::registerScreen(QStringLiteral("Volgladen"), [] { return new Volgladen; });
    registerFollowUpViews();
}

} // namespace rlv
