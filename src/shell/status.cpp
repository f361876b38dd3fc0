/*
 * Asks whether the user really wants to leave the questionnaires while scores are in memory, and
 * shows what has been done with them. On loading it locks Toolbar1 and copies the status flags
 * into check boxes that the user cannot change. JA clears the scores and returns to the main menu;
 * NEE only closes the screen, and both free the toolbar again. The cover sheet can be printed from
 * here, with the printer dialog from the button or directly from the menu.
 */
#include "shell/status.h"

#include "platform/basics.h"
#include "platform/buttons.h"
#include "platform/fonts.h"
#include "platform/pictures.h"
#include "platform/printer.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "printing/pages.h"
#include "printing/print_service.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPixmap>

namespace rlv {

using namespace platform;

namespace {

// The topic of the Help button and the print dialog; F1 uses the screen's own topic, 101, set in
// the constructor.
constexpr int helpContext = 400;

const QString LF = QStringLiteral("\n");
const QString CR = QStringLiteral("\r");
const QString sansSerif = QStringLiteral("MS Sans Serif");

// Positions are in twips, measured inside Frame1.
struct FlagRow {
    const char* caption;
    int top;
    int imageLeft;
    const char* picture;
};

// The row number is also the index into statusvlaggen, so the order must follow the flags: row 3
// has to be verslag_uitgeprint, which the constructor compares with the loop counter.
constexpr FlagRow flagRows[5] = {
    {" Scores in geheugen ?", 405, 345, "vragenlijst"},
    {" Scores bewaard ?", 1095, 345, "bewaren"},
    {" Relaschijven uitgeprint ?", 1785, 330, "wielen"},
    {" Verslag uitgeprint ?", 2460, 345, "verslag"},
    {" Scores uitgeprint ?", 3165, 345, "cijfers"},
};

// 480 twips make 32 pixels at 96 dots per inch; the picture is scaled to that whatever its own
// size.
QLabel* smallPicture(QWidget* parent, const QString& name, const char* pictogram, int left, int top)
{
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setGeometry(twipsRect(left, top, 480, 480));
    image->setScaledContents(true);
    image->setPixmap(programPixmap(QStringLiteral("pictogrammen/") + QLatin1String(pictogram) + QStringLiteral(".png")));
    return image;
}

QCheckBox* flagBox(QWidget* parent, const QString& name, const QString& caption, int top)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(twipsRect(1155, top, 3780, 495));
    box->setFont(namedFont(sansSerif, 12, true));
    box->setAutoFillBackground(true);
    box->setBackgroundRole(QPalette::Window); // a button's own role is the button face
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, vbColor(0x00808080));
    pal.setColor(QPalette::WindowText, Qt::black);
    box->setPalette(pal);
    return box;
}

PictureButton* yellowButton(QWidget* parent, const QString& name, const QRect& place)
{
    auto* b = new PictureButton(parent);
    b->setObjectName(name);
    b->setGeometry(place);
    QPalette pal = b->palette();
    // These colours are written blue, green, red: 0x0000C0C0 has no blue and equal green and red,
    // which gives the yellow.
    pal.setColor(QPalette::Button, vbColor(0x0000C0C0));
    b->setPalette(pal);
    return b;
}

// The reverse of what onLoad does to Toolbar1. Being a free function that uses no member of the
// screen, it can also run after the screen is unloaded.
void releaseToolbar1()
{
    if (MDIForm1* frame = MDIForm1::instance()) {
        ToolbarModel& toolbar1 = frame->toolbar1();
        toolbar1.setEnabled(true);
        toolbar1.setPressed(1, false);
        toolbar1.setVisible(18, true);
    }
}

} // namespace

Status::Status() : ChildScreen(QStringLiteral("status"))
{
    setBackColor(0x00808000);
    setHelpContextId(101);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twipsRect(855, 240, 6630, 5160));
    frame->setFont(namedFont(sansSerif, 9.75, true));
    QPalette framePalette = frame->palette();
    framePalette.setColor(QPalette::WindowText, Qt::white);
    frame->setPalette(framePalette);

    for (int i = 0; i < 5; ++i) {
        const FlagRow& row = flagRows[i];
        m_checks[size_t(i)] = flagBox(frame, QStringLiteral("Check1_%1").arg(i), QLatin1String(row.caption), row.top);
        // The clicked signal comes from the user only, not from setChecked, so putting the box
        // back in showFlag does not call this again.
        QLabel* image = smallPicture(frame, QStringLiteral("Image%1").arg(i + 1), row.picture, row.imageLeft, row.top);
        // The boxes only show the flags: a click puts a box back.
        connect(m_checks[size_t(i)], &QCheckBox::clicked, this, [this, i] { showFlag(i); });
        // Hidden rather than left out, so that the indexes of m_checks keep matching the flags and
        // onLoad can fill all five.
        if (i == flag::verslag_uitgeprint) {
            m_checks[size_t(i)]->hide();
            image->hide();
        }
    }

    auto* line = new QFrame(frame);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(twipsToPixels(255), twipsToPixels(3825), twipsToPixels(4935 - 255), 2);
    auto* label = new QLabel(QStringLiteral("Vink ped.volgsysteem eventueel aan"), frame);
    label->setObjectName(QStringLiteral("Label1"));
    label->move(twipsToPixels(1155), twipsToPixels(4035));
    label->hide();
    auto* check2 = new QCheckBox(QStringLiteral("Pedagogisch volgsysteem?"), frame);
    check2->setObjectName(QStringLiteral("Check2"));
    check2->move(twipsToPixels(1155), twipsToPixels(4365));
    check2->hide();
    connect(check2, &QCheckBox::clicked, this, [check2] {
        state().statusvlaggen[flag::volgsysteem_aangevinkt] = check2->isChecked() ? 1 : 0;
    });
    smallPicture(frame, QStringLiteral("Image6"), "volgsysteem", 345, 4365)->hide();

    m_commands[0] = yellowButton(frame, QStringLiteral("Command1"), twipsRect(5100, 405, 1350, 1065));
    m_commands[1] = yellowButton(frame, QStringLiteral("Command2"), twipsRect(5100, 1620, 1350, 1065));
    m_commands[2] = yellowButton(frame, QStringLiteral("Command3"), twipsRect(5085, 3060, 1350, 1065));
    m_commands[2]->setCaption(QStringLiteral("Printen schutblad"));
    m_commands[2]->setPictureFile(QStringLiteral("pictogrammen/printen.png"));
    m_commands[3] = yellowButton(frame, QStringLiteral("Command4"), twipsRect(5100, 4260, 1350, 675));
    m_commands[3]->setPictureFile(QStringLiteral("pictogrammen/help.png"));
    m_commands[3]->captionLabel()->hide(); // a picture only
    connect(m_commands[0], &QPushButton::clicked, this, &Status::ja);
    connect(m_commands[1], &QPushButton::clicked, this, &Status::nee);
    connect(m_commands[2], &QPushButton::clicked, this, &Status::printenMetDialoog);
    connect(m_commands[3], &QPushButton::clicked, this, &Status::help);

    // While this screen is active, these menus replace the frame's own in the menu bar. Sluiten is
    // JA and Annuleren is NEE.
    QMenu* menu = addMenu(QStringLiteral("menu_status"), QStringLiteral("&Menu status"));
    QAction* a = menu->addAction(QStringLiteral("Printen schutblad"));
    a->setObjectName(QStringLiteral("menu_status_printen"));
    connect(a, &QAction::triggered, this, &Status::printenSchutblad);
    a = menu->addAction(QStringLiteral("Annuleren"));
    a->setObjectName(QStringLiteral("menu_status_annuleren"));
    connect(a, &QAction::triggered, this, &Status::nee);
    a = menu->addAction(QStringLiteral("Sluiten"));
    a->setObjectName(QStringLiteral("menu_status_sluiten"));
    connect(a, &QAction::triggered, this, &Status::ja);
    QMenu* helpMenu = addMenu(QStringLiteral("menu_status_help"), QStringLiteral("&Help"));
    a = helpMenu->addAction(QStringLiteral("Help...."));
    a->setObjectName(QStringLiteral("menu_status_help2"));
    connect(a, &QAction::triggered, this, &Status::help);
    setPopupMenu(menu);
}

Status::~Status() = default;

// rlvEinde shows this screen without going through openScreen, so pressing button 1, hiding help
// and locking the toolbar are done here.
void Status::onLoad()
{
    if (MDIForm1* frame = MDIForm1::instance()) {
        ToolbarModel& toolbar1 = frame->toolbar1();
        toolbar1.setVisible(18, false);
        toolbar1.setPressed(1, true);
        toolbar1.setEnabled(false);
    }
    // The shared werktekst serves as scratch space for each caption and ends up holding the title
    // of the frame.
    QString& werktekst = state().text.werktekst;
    werktekst = QStringLiteral("JA") + LF + CR + QStringLiteral("Terug naar het hoofdmenu");
    // command() counts from 1 where m_commands counts from 0: command(1) is m_commands[0], the
    // button connected to ja.
    command(1)->setCaption(werktekst);
    werktekst = QStringLiteral("NEE") + LF + CR + QStringLiteral("Niet terug naar het hoofdmenu");
    command(2)->setCaption(werktekst);
    for (int i = 0; i < 5; ++i)
        showFlag(i);
    werktekst = QStringLiteral("Status ") + state().client.naam;
    findChild<QGroupBox*>(QStringLiteral("Frame1"))->setTitle(werktekst);
}

void Status::onActivate()
{
    // Puts the focus on NEE, so a hasty key press does not throw the scores away.
    command(2)->setFocus(Qt::OtherFocusReason);
}

// Values other than 0 and 1 leave the box as it is.
void Status::showFlag(int i)
{
    const Integer value = state().statusvlaggen[size_t(i)];
    if (value == 0)
        check(i)->setChecked(false);
    else if (value == 1)
        check(i)->setChecked(true);
}

// Only free functions follow unloadMe, so nothing here relies on the screen still being there. The
// scores go before the main menu appears, as in rlvEinde.
void Status::ja()
{
    releaseToolbar1();
    unloadMe();
    wissen_scores();
    tonen_hoofdmenu();
}

// Leaves the scores and the questionnaire mode untouched; only the lock on the toolbar is lifted.
void Status::nee()
{
    unloadMe();
    releaseToolbar1();
}

void Status::printenMetDialoog()
{
    PrintSetupRequest request;
    request.flags = printing::printSetupFlags;
    // The dialog's Help button opens this screen's own topic.
    request.helpFile = QStringLiteral("rlv-help-bm.hlp");
    request.helpContext = helpContext;
    // Passes the cover sheet's own page setup to the dialog before it opens.
    printing::showPageIn(request, printing::schutbladPage().setup);
    // Cancel only leaves the printer's settings as they were: the sheet prints either way.
    setUpPrinter(request);
    printenSchutblad();
}

void Status::printenSchutblad()
{
    // A failing print has told the user; the screen stays open with the
    // scores in memory.
    printen_schutblad();
}

void Status::help()
{
    showHelp(QStringLiteral("rlv-help-bm.hlp"), helpContext);
}

// The name must equal the one rlvEinde passes to the host, and this must have run before that.
void registerStatus()
{
    ScreenHost::registerScreen(QStringLiteral("status"), [] { return new Status; });
}

} // namespace rlv
