/*
 * Runs the questionnaires A1, A2 and B1 on one screen; huidige_vragenlijst in the shared state
 * says which one is loaded. A question counter drives the flow: onLoad sets it to 0, the making
 * step raises it and shows the question, and verder stores the chosen list row before making the
 * next one. A1 and B1 have a second round that repeats statements whose answer lies far from that
 * of their partner. After the last question comes an end page, and verder then names the next
 * questionnaire and hands over to the screen "Uitleg". The counters are mirrored in the shared
 * state, where verder recognises the end page by them.
 */
#include "questionnaires/vragenlijst_a1.h"

#include "platform/basics.h"
#include "platform/buttons.h"
#include "platform/fonts.h"
#include "platform/keys.h"
#include "platform/pictures.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "questionnaires/explanations.h"
#include "questionnaires/explanation_panel.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"
#include "wheels/figures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QListWidget>
#include <QStyle>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <cmath>

namespace rlv {

using namespace platform;

namespace {

// Entry 0 is a filler so that the statement number is the index, and entry 17 is the text of the
// end page. The texts hold letters outside ASCII and are read with fromUtf8, so the file must stay
// UTF-8.
const char* const statementsA1[18] = {
    "",
    " Eist van mij",
    " Accepteert kritiek van mij",
    " Is attent voor mij",
    " Laat zien boos te zijn op mij",
    " Wil van mij winnen",
    " Stelt zich verongelijkt naar mij op",
    " Is zorgzaam voor mij",
    " Grenst zich af door te zwijgen naar mij",
    " Toont ontevredenheid over mij (aan mij)",
    " Bijt van zich af ten opzichte van mij",
    " Organiseert en regelt voor mij",
    " Is afwachtend naar mij",
    " Draagt mij ideeën of oplossingen aan",
    " Vraagt hulp aan mij met een kwetsbare houding",
    " Kijkt de kat uit de boom bij mij",
    " Houdt zich aan regels die ik gesteld heb",
    " Klik op knop 'volgende vraag' voor A2-vragenlijst",
};

// Built like the A1 list but for eight statements, which puts the text of the end page at 9.
const char* const statementsA2[10] = {
    "",
    "Je neigt ertoe dit kind als gemakkelijk volgend te zien",
    "Je neigt ertoe met dit kind de strijd aan te gaan",
    "Je neigt ertoe dit kind te 'bemoederen'",
    "Je neigt ertoe dit kind als een 'maatje' te zien",
    "Je neigt ertoe geïrriteerd en afwijzend te reageren op dit kind",
    "Je neigt ertoe dit kind uit de put te halen",
    "Je neigt ertoe gemakkelijk zaken aan dit kind over te laten",
    "Je neigt ertoe dit kind te straffen",
    " Klik op knop 'volgende vraag' voor B1-vragenlijst",
};

const char* const statementsB1[18] = {
    "",
    " Eist van andere kinderen",
    " Accepteert kritiek van andere kinderen",
    " Is attent voor andere kinderen",
    " Laat andere kinderen zien boos te zijn op hen",
    " 'De inzet is: winnen' van andere kinderen",
    " Stelt zich verongelijkt op naar andere kinderen",
    " Is zorgzaam voor andere kinderen",
    " Grenst zich naar andere kinderen af door te zwijgen",
    " Toont ontevredenheid naar andere kinderen",
    " Bijt van zich af t.o.v. andere kinderen",
    " Organiseert en regelt voor andere kinderen",
    " Is afwachtend naar andere kinderen",
    " Draagt ideeën of oplossingen aan bij andere kinderen",
    " Vraagt hulp aan andere kinderen met een kwetsbare opstelling",
    " Kijkt de kat uit de boom bij andere kinderen",
    " Houdt zich aan de regels van de groep",
    "       Klik op knop 'volgende vraag' voor B2-vragenlijst",
};

// The pair partner of each statement (the other statement of its dimension).
const int partner[17] = {0, 5, 16, 7, 10, 1, 9, 3, 15, 6, 4, 13, 14, 11, 12, 8, 2};

// Written as &H00BBGGRR, so the low byte is the red one.
const QColor red = vbColor(0x000000FF);

// An empty caption selects a button with just an icon; otherwise the picture and the caption go to
// a PictureButton. Both kinds then get the same name, tip and place. The parent owns the button
// that is returned.
QPushButton* pictureButton(QWidget* parent, const QString& name, const QString& caption, const QString& picture,
                           const QString& tip, const QRect& place, bool yellow)
{
    QPushButton* b = nullptr;
    if (caption.isEmpty()) {
        b = new CommandButton(parent);
        b->setIcon(programIcon(QStringLiteral("pictogrammen/") + picture + QStringLiteral(".png")));
        b->setIconSize(QSize(32, 32));
    } else {
        // The picture above its caption.
        auto* pb = new PictureButton(parent);
        pb->setCaption(caption);
        pb->setPictureFile(QStringLiteral("pictogrammen/") + picture + QStringLiteral(".png"));
        b = pb;
    }
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setGeometry(place);
    // In &H00BBGGRR this is green C0 and red C0 without blue, a dark yellow.
    if (yellow) {
        QPalette p = b->palette();
        p.setColor(QPalette::Button, vbColor(0x0000C0C0));
        b->setPalette(p);
    }
    return b;
}

} // namespace

// Builds the parts that the three questionnaires share. Titles, list entries and questions depend
// on the questionnaire and are left to onLoad. The object names matter, because label() and
// several handlers look widgets up by them.
VragenlijstA1::VragenlijstA1() : ChildScreen(QStringLiteral("Vragenlijst_A1"))
{
    setBackColor(0x00808000);
    setHelpContextId(440);
    setControlBox(true);
    setMinButton(false);
    setFont(namedFont(QStringLiteral("MS Sans Serif"), 8.25));

    // Everything except the menus is placed inside this container, so resizeEvent can centre the
    // whole by moving one widget.
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("Frame1"));
    m_container->resize(twipsToPixels(11775), twipsToPixels(7296));

    // The figure pictures lie under the explanation panel.
    const struct {
        const char* name;
        wheels::Figure figure;
        int x;
    } pictures[4] = {{"Picture2", wheels::Figure::Baasje, 1320}, {"Picture3", wheels::Figure::Mee, 3480}, {"Picture4", wheels::Figure::Verlegen, 5760},
                     {"Picture5", wheels::Figure::Tegen, 7920}};
    // The pictures are made before the panel, and a later sibling is drawn on top. They span
    // 4080..5745 downwards and the panel 3900..5865, so a visible panel covers them completely and
    // hiding it brings them into view.
    for (const auto& p : pictures) {
        auto* label = new QLabel(m_container);
        label->setObjectName(QString::fromLatin1(p.name));
        label->setGeometry(twipsRect(p.x, 4080, 1935, 1665));
        label->setScaledContents(true);
        label->setPixmap(QPixmap::fromImage(wheels::screenFigure(p.figure)));
    }

    m_vraagframe = greyFrame(m_container, QStringLiteral("A1_vraagframe"), QString(), twipsRect(1260, 240, 5325, 2412));
    const QFont bold12 = namedFont(QStringLiteral("MS Sans Serif"), 12, true);
    CaptionLabel* l1 = colouredLabel(m_vraagframe, QStringLiteral("Label1"), twipsRect(60, 540, 3540, 480), 0x00E0E0E0,
                                  0x00808080, bold12, true);
    l1->setAlignment(Qt::AlignCenter);
    l1->setEnabled(false);
    CaptionLabel* l2 = colouredLabel(m_vraagframe, QStringLiteral("Label2"), twipsRect(3660, 540, 1575, 480), 0x00E0E0E0,
                                  0x00808080, bold12, true);
    l2->setAlignment(Qt::AlignCenter);
    CaptionLabel* l3 = colouredLabel(m_vraagframe, QStringLiteral("Label3"), twipsRect(60, 1380, 5205, 750), 0x00FFFFFF,
                                  0x00000000, namedFont(QStringLiteral("MS Sans Serif"), 9.75, true), true);
    l3->setAlignment(Qt::AlignCenter);
    l3->setWordWrap(true);

    QGroupBox* answers = greyFrame(m_container, QStringLiteral("A1_antwoordframe"), QStringLiteral("Maak je keuze"),
                                    twipsRect(6660, 240, 3255, 2412));
    m_list = new QListWidget(answers);
    m_list->setObjectName(QStringLiteral("A1_antwoordframe_list"));
    m_list->setGeometry(twipsRect(60, 240, 3135, 1395));
    m_list->setFont(namedFont(QStringLiteral("Courier New"), 12));
    QPalette lp = m_list->palette();
    lp.setColor(QPalette::Base, vbColor(0x00C0C0C0));
    m_list->setPalette(lp);
    // Without scroll bars and without an ellipsis, an entry that is too wide would simply be cut
    // off. fitListFont prevents that by choosing a smaller font.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setStyleSheet(QStringLiteral("QListWidget::item { padding: 0px; margin: 0px; height: 17px; }"));
    CaptionLabel* l4 = colouredLabel(answers, QStringLiteral("Label4"), twipsRect(180, 1740, 2895, 450), 0x00C0C0C0,
                                  0x00000000, namedFont(QStringLiteral("MS Sans Serif"), 7.5), true);
    l4->setWordWrap(true);
    l4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A single click just clears the note under the list, while a double click also confirms the
    // entry and goes on.
    connect(m_list, &QListWidget::itemClicked, this, &VragenlijstA1::listClick);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &VragenlijstA1::verder);
    // Moving with the arrow keys does not raise itemClicked, so the note is cleared here as well.
    // Enter does the same as the button for the next question.
    connect(new KeyUpFilter(m_list), &KeyUpFilter::keyUp, this, [this](int key) {
        if (key == Qt::Key_Down || key == Qt::Key_Up)
            findChild<CaptionLabel*>(QStringLiteral("Label4"))->setCaption(QString());
        else if (key == Qt::Key_Return || key == Qt::Key_Enter)
            verder();
    });

    QGroupBox* choose = greyFrame(m_container, QStringLiteral("A1_kiesframe"), QString(), twipsRect(1260, 2775, 8670, 972));
    auto* picture1 = new QWidget(choose);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setGeometry(twipsRect(192, 360, 1860, 396));
    picture1->setAutoFillBackground(true);
    QPalette pp = picture1->palette();
    pp.setColor(QPalette::Window, vbColor(0x0000C0C0));
    picture1->setPalette(pp);
    m_check = new QCheckBox(QStringLiteral("Toelichting"), picture1);
    m_check->setObjectName(QStringLiteral("Check1"));
    m_check->setLayoutDirection(Qt::RightToLeft); // the caption left of the box
    m_check->setToolTip(QStringLiteral(" toelichting aan/uit schakelen "));
    m_check->setGeometry(4, 0, picture1->width() - 8, picture1->height());
    // clicked is raised by the user and not by setChecked, which is why setCheck calls checkClick
    // itself.
    connect(m_check, &QCheckBox::clicked, this, &VragenlijstA1::checkClick);
    // A check box reacts to the space bar by itself; this adds Enter, which goes through setCheck
    // so that the panel follows.
    connect(new KeyUpFilter(m_check), &KeyUpFilter::keyUp, this, [this](int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            setCheck(!m_check->isChecked());
    });
    m_einde = pictureButton(choose, QStringLiteral("A1_Kiesframe_einde"), QString(), QStringLiteral("vragenlijst_stop"),
                            QStringLiteral(" stoppen met vragenlijsten "), twipsRect(2328, 240, 810, 612), false);
    m_help = pictureButton(choose, QStringLiteral("Command1"), QString(), QStringLiteral("help"), QStringLiteral(" help...."),
                           twipsRect(3240, 240, 810, 612), false);
    m_terug = pictureButton(choose, QStringLiteral("A1_kiesframe_terug"), QStringLiteral("vorige vraag"),
                            QStringLiteral("vragenlijst_vorige"), QStringLiteral(" terug naar vorige vraag "),
                            twipsRect(5070, 240, 1443, 612), true);
    m_verder = pictureButton(choose, QStringLiteral("A1_kiesframe_verder"), QStringLiteral("volgende vraag"),
                             QStringLiteral("vragenlijst_volgende"), QStringLiteral(" bevestig + volgende vraag "),
                             twipsRect(6695, 240, 1443, 612), true);
    connect(m_einde, &QPushButton::clicked, this, &VragenlijstA1::sluiten);
    connect(m_help, &QPushButton::clicked, this, &VragenlijstA1::help);
    connect(m_terug, &QPushButton::clicked, this, &VragenlijstA1::terug);
    connect(m_verder, &QPushButton::clicked, this, &VragenlijstA1::verder);

    m_panel = greyFrame(m_container, QStringLiteral("A1_Frame_Toelichting"), QStringLiteral("Toelichting"),
                         twipsRect(1260, 3900, 8655, 1965));
    QPalette panelPalette = m_panel->palette();
    panelPalette.setColor(QPalette::WindowText, Qt::black);
    m_panel->setPalette(panelPalette);
    // Label5 is the left column of the explanation and Label8 the right one; toelichting hands
    // them over in that order.
    colouredLabel(m_panel, QStringLiteral("Label5"), twipsRect(240, 360, 1365, 1365), 0x00C0C0C0, 0, font(), false)
        ->setWordWrap(true);
    colouredLabel(m_panel, QStringLiteral("Label8"), twipsRect(1800, 360, 6675, 1365), 0x00C0C0C0, 0, font(), false)
        ->setWordWrap(true);
    for (const char* n : {"Label5", "Label8"})
        findChild<CaptionLabel*>(QLatin1String(n))->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QMenu* menu = addMenu(QStringLiteral("menu_vragenlijst"), QStringLiteral("&Menu vragenlijsten"));
    menu->addSeparator()->setObjectName(QStringLiteral("streep13"));
    QAction* a = menu->addAction(QStringLiteral("Sluiten"));
    a->setObjectName(QStringLiteral("menu_vragenlijst_einde"));
    connect(a, &QAction::triggered, this, &VragenlijstA1::sluiten);
    QMenu* helpMenu = addMenu(QStringLiteral("menu_vragenlijst_help"), QStringLiteral("&Help"));
    a = helpMenu->addAction(QStringLiteral("Help...."));
    a->setObjectName(QStringLiteral("menu_vragenlijst_help2"));
    connect(a, &QAction::triggered, this, &VragenlijstA1::help);
}

VragenlijstA1::~VragenlijstA1() = default;

// Searches by name through everything below the screen and gives null for a number that has no
// label. The callers do not test for that, so they must keep to the numbers made in the
// constructor: 1 to 5 and 8.
CaptionLabel* VragenlijstA1::label(int n) const
{
    return findChild<CaptionLabel*>(QStringLiteral("Label%1").arg(n));
}

// Prepares the screen for the current questionnaire and shows its first question. The list is
// filled before the question is made, because making it selects a row that must already exist. For
// another value of huidige_vragenlijst the list stays empty and no question is made.
void VragenlijstA1::onLoad()
{
    // The making step raises the counter before it uses it, so 0 leads to question 1.
    m_vraagteller = 0;
    const QString& current = state().screen.huidige_vragenlijst;
    QFont listFont = m_list->font();
    listFont.setPointSizeF(12);
    m_list->setFont(listFont);
    QFont captionFont = m_vraagframe->font();
    captionFont.setPointSizeF(14);
    m_vraagframe->setFont(captionFont);
    const QStringList fivePoint{QStringLiteral(" -2 = veel te weinig"), QStringLiteral(" -1 =   te weinig"),
                                QStringLiteral("  0 =    normaal"), QStringLiteral(" +1 =    te veel"),
                                QStringLiteral(" +2 = veel te veel")};
    if (current == QLatin1String("A1_vragenlijst")) {
        m_vraagframe->setTitle(QStringLiteral(" A1-vragenlijst "));
        m_list->addItems(fivePoint);
        maken_vragenlijst_A1();
    } else if (current == QLatin1String("A2_vragenlijst")) {
        // A2 has three entries instead of five, so its answers run from 0 to 2 and its middle row
        // is 1.
        m_vraagframe->setTitle(QStringLiteral(" A2-vragenlijst "));
        label(4)->setCaption(QString());
        m_list->addItems({QStringLiteral("  nauwelijks of niet  "), QStringLiteral("binnen normale grenzen"),
                          QStringLiteral("      duidelijk       ")});
        selectEntry(1);
        maken_vragenlijst_A2();
    } else if (current == QLatin1String("B1_vragenlijst")) {
        m_vraagframe->setTitle(QStringLiteral(" B1-vragenlijst "));
        m_list->addItems(fivePoint);
        selectEntry(2);
        maken_vragenlijst_B1();
    }
    // Needs the filled list, since an empty one would fit at size 12 straight away.
    fitListFont();
    // The box and the panel start from the shared switch.
    setCheck(state().screen.schakelaar == 1);
}

void VragenlijstA1::fitListFont()
{
    // Size 12, or the largest size below it at which every entry shows whole
    // where the stand-in font is wider than the list was made for.
    QFont f = m_list->font();
    // Tries 12, 11.5 and so on down to 6.5. If even that is too wide, the loop ends and 6.5 is
    // used all the same.
    for (double size = 12; size > 6; size -= 0.5) {
        f.setPointSizeF(size);
        if (listEntriesFit(f))
            break;
    }
    m_list->setFont(f);
}

// The width left for text inside the list: the frame goes off on both sides, and so does the
// style's item margin plus one pixel. A list 209 wide with a frame of 1 and a style margin of 2
// leaves 209 - 2 - 6 = 201.
int VragenlijstA1::listTextWidth() const
{
    const int margin = m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1;
    return m_list->width() - 2 * m_list->frameWidth() - 2 * margin;
}

// Measures with the font it is given and not with the list's own, so fitListFont can test a size
// before setting it. An empty list counts as fitting.
bool VragenlijstA1::listEntriesFit(const QFont& font) const
{
    const QFontMetrics fm(font);
    for (int i = 0; i < m_list->count(); ++i)
        if (fm.horizontalAdvance(m_list->item(i)->text()) > listTextWidth())
            return false;
    return true;
}

// Gives the list the keyboard, so the arrow keys and Enter work without a click first.
void VragenlijstA1::onActivate()
{
    m_list->setFocus();
}

// The middle is taken from the screen's width, with the window's own width as the fallback when no
// screen is known.
void VragenlijstA1::resizeEvent(QResizeEvent* event)
{
    ChildScreen::resizeEvent(event);
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screenWidth = s ? s->geometry().width() : width();
    m_container->move(int(roundHalfEven((screenWidth - m_container->width()) / 2.0)), 0);
}

// Choosing a row from code does not raise itemClicked, so the click handler is called by hand. A
// caller that wants a text in Label4 must set it after this call.
void VragenlijstA1::selectEntry(int index)
{
    m_list->setCurrentRow(index);
    listClick();
}

// The note belongs to the entry that was selected in advance, so it goes as soon as the user makes
// a choice.
void VragenlijstA1::listClick()
{
    label(4)->setCaption(QString());
}

// Applies the state even when the box already had it. onLoad relies on this to bring the panel in
// line with the switch.
void VragenlijstA1::setCheck(bool ticked)
{
    m_check->setChecked(ticked);
    checkClick();
}

// Keeps three things equal: the box, the visibility of the panel and schakelaar in the shared
// state. Since onLoad reads schakelaar, the next questionnaire starts with the setting the user
// left.
void VragenlijstA1::checkClick()
{
    m_panel->setVisible(m_check->isChecked());
    state().screen.schakelaar = m_check->isChecked() ? 1 : 0;
}

// The Disabled group is set too, so that the text is red whether or not the widget is enabled.
void VragenlijstA1::setRed(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, red);
    p.setColor(QPalette::Disabled, QPalette::WindowText, red);
    w->setPalette(p);
}

// Takes the question from vraagnummer in the shared state, so the caller must have set that first.
// For question 3 of A2 the keys are 96 + 6 * 3 + 1..6, which is 115..120.
void VragenlijstA1::toelichting(int keyBase)
{
    const questionnaires::Explanation e = questionnaires::ophalen_toelichting(keyBase, state().screen.vraagnummer);
    fillExplanationPanel(e, m_panel, label(5), label(8));
    // A failure would come back at every question, so the flag limits the message to the first
    // one. The questions go on with empty columns.
    if (!e.ok() && !m_explanationWarned) {
        m_explanationWarned = true; // one message for the whole screen
        MsgBox(questionnaires::explanationErrorMessage(e.status), vbOKOnly + vbExclamation);
    }
}

// Makes the next page of A1 (a1 true) or B1 (false). Counter values 1..16 are the first round,
// 17..32 the second round over the same statements and 33 is the end page. The loop at the start
// finds the next value that has something to show; the rest fills the page for it.
void VragenlijstA1::makenVijfpunts(bool a1)
{
    ScreenState& ss = state().screen;
    const std::array<float, 33>& answers = a1 ? state().answers.antwoorden_A1 : state().answers.antwoorden_B1;
    for (;;) {
        // Copied to the shared state on each pass, skipped questions included, because verder
        // looks there to see whether the end page has been reached.
        ++m_vraagteller;
        (a1 ? ss.vraagteller_A1 : ss.vraagteller_B1) = Integer(m_vraagteller);
        if (m_vraagteller >= 17 && m_vraagteller <= 32) {
            const int p = m_vraagteller - 16;
            // Answers run from 0 to 4, and less than 2 apart counts as agreement. With 4 for
            // statement 1 and 1 for its partner 5, the gap is 3 and counter 17 asks statement 1
            // again. If that becomes 2, the gap is 1 when counter 21 reaches statement 5, which is
            // then skipped: the comparison reads the answers as they stand at that moment.
            if (std::fabs(answers[p] - answers[partner[p]]) < 2)
                continue; // this pair agrees: not asked again
        } else if (m_vraagteller == 33) {
            m_panel->hide();
        }
        // Reached at 33 at the latest, even when every pair agrees.
        break;
    }
    CaptionLabel* l1 = label(1);
    CaptionLabel* l2 = label(2);
    CaptionLabel* l3 = label(3);
    l1->setCaption(a1 ? QStringLiteral(" KIND - OPVOEDER  ") : QStringLiteral("KIND - ANDERE KINDEREN"));
    if (m_vraagteller <= 16) {
        ss.vraagnummer = Integer(m_vraagteller);
    } else {
        // Counter 17 becomes question 1 again, so a new answer replaces the first one. Counter 33
        // becomes 17, the index of the end text.
        ss.vraagnummer = Integer(m_vraagteller - 16);
        // The panel is shown directly and not through setCheck, so schakelaar keeps the user's own
        // setting for the next questionnaire. The box is disabled because it could otherwise hide
        // the explanation that the second round asks the user to read.
        m_panel->show(); // whatever the box says
        m_terug->hide();
        m_check->setEnabled(false);
    }
    l2->setCaption(QStringLiteral("vraag:") + numText(int(ss.vraagnummer)) + QStringLiteral("/16"));
    // This has to follow the block for counters above 16, which has just shown the panel; on the
    // end page it must be hidden again.
    if (m_vraagteller == 33) {
        l1->setCaption(QString());
        l2->setCaption(QString());
        setRed(l3);
        m_panel->hide();
        m_terug->hide();
    }
    const int shown = qBound(0, int(ss.vraagnummer), 17);
    l3->setCaption(QString::fromUtf8(a1 ? statementsA1[shown] : statementsB1[shown]));
    // Needs vraagnummer, which was set above. On the end page of A1 it reads keys 103..108, the
    // rows of the first A2 question, but the panel is hidden then.
    toelichting(a1 ? questionnaires::kKeyBaseA1 : questionnaires::kKeyBaseB1);
    // Comes after toelichting because filling the panel also writes its caption, which would
    // replace this one.
    if (m_vraagteller > 16) {
        m_panel->setTitle(QStringLiteral("Jouw antwoord op vraag ") + numText(int(ss.vraagnummer))
                          + QStringLiteral(" valt op. Lees de toelichting en kies opnieuw"));
        QFont f = m_panel->font();
        f.setPointSizeF(12);
        m_panel->setFont(f);
        // The panel's larger font would otherwise be able to pass to the labels inside it, so
        // their size is set explicitly.
        for (const char* n : {"Label5", "Label8"}) {
            CaptionLabel* l = findChild<CaptionLabel*>(QLatin1String(n));
            QFont lf = l->font();
            lf.setPointSizeF(9);
            l->setFont(lf); // the columns keep their own size
        }
        setRed(m_panel);
        // In the same way the columns get an explicit black, so the red stays with the panel's
        // title.
        for (const char* n : {"Label5", "Label8"}) {
            CaptionLabel* l = findChild<CaptionLabel*>(QLatin1String(n));
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, Qt::black);
            l->setPalette(p);
        }
    }
    // Row 2 is "0 = normaal", the start for each question. The note must come second, since
    // selectEntry clears it.
    selectEntry(2);
    label(4)->setCaption(QStringLiteral(" NORMAAL:") + QStringLiteral("\r\n") +
                         QStringLiteral("  komt voor in situaties waar dat nodig is"));
}

// A2 has one round: counters 1..8 are the questions and 9 is the end page. The counter and
// vraagnummer are therefore equal here, unlike in the second round of A1 and B1.
void VragenlijstA1::maken_vragenlijst_A2()
{
    ScreenState& ss = state().screen;
    ++m_vraagteller;
    ss.vraagteller_A2 = Integer(m_vraagteller);
    selectEntry(1);
    label(1)->setCaption(QStringLiteral("       OPVOEDER - KIND"));
    ss.vraagnummer = Integer(m_vraagteller);
    label(2)->setCaption(QStringLiteral("vraag:") + numText(int(ss.vraagnummer)) + QStringLiteral("/8"));
    // On the end page there is nothing to go back to or to explain. The panel is hidden without
    // touching the box, so schakelaar keeps its value for B1.
    if (m_vraagteller == 9) {
        m_terug->hide();
        label(1)->setCaption(QString());
        label(2)->setCaption(QString());
        setRed(label(3));
        m_panel->hide();
        m_check->setEnabled(false);
    }
    label(3)->setCaption(QString::fromUtf8(statementsA2[qBound(0, int(ss.vraagnummer), 9)]));
    toelichting(questionnaires::kKeyBaseA2);
}

// Lets terug make a question again without knowing which questionnaire is loaded.
void VragenlijstA1::maken()
{
    const QString& current = state().screen.huidige_vragenlijst;
    if (current == QLatin1String("A1_vragenlijst"))
        maken_vragenlijst_A1();
    else if (current == QLatin1String("A2_vragenlijst"))
        maken_vragenlijst_A2();
    else if (current == QLatin1String("B1_vragenlijst"))
        maken_vragenlijst_B1();
}

// Confirms the page on show. An end page is tested first and leads to the next questionnaire, so
// the row selected in its list is not stored. On a question page the row is stored first and the
// next question made after that, because making it changes both the question number and the
// selection.
void VragenlijstA1::verder()
{
    ScreenState& ss = state().screen;
    QString next;
    // The tests look at the shared counters and not at huidige_vragenlijst. A counter left at its
    // end value would be taken for an end page, so it is set back to 0 as soon as it has been
    // recognised.
    if (ss.vraagteller_A1 == 33) {
        ss.vraagteller_A1 = 0;
        next = QStringLiteral("A2_vragenlijst");
    } else if (ss.vraagteller_A2 == 9) {
        ss.vraagteller_A2 = 0;
        next = QStringLiteral("B1_vragenlijst");
    } else if (ss.vraagteller_B1 == 33) {
        ss.vraagteller_B1 = 0;
        next = QStringLiteral("B2_vragenlijst");
    }
    if (!next.isEmpty()) {
        m_vraagteller = 0;
        ss.huidige_vragenlijst = next;
        // The host is taken before the unload, so that it need not be asked of a screen that has
        // already been unloaded.
        ScreenHost* h = host();
        unloadMe();
        if (h)
            h->show(QStringLiteral("Uitleg"));
        return;
    }
    // currentRow is -1 when nothing is selected, which then counts as row 0. The row number itself
    // is the stored answer: in A1 and B1 row 0 stands for -2, row 2 for 0 and row 4 for +2, the
    // same coding that the typing screen uses.
    const int chosen = qMax(0, m_list->currentRow());
    m_answered = true;
    AnswerSet& a = state().answers;
    const QString& current = ss.huidige_vragenlijst;
    if (current == QLatin1String("A1_vragenlijst")) {
        // Stored under vraagnummer and not under the counter: at counter 17 the answer goes to
        // entry 1 and replaces the one from the first round.
        a.antwoorden_A1[qBound(0, int(ss.vraagnummer), 32)] = float(chosen);
        maken_vragenlijst_A1();
    } else if (current == QLatin1String("A2_vragenlijst")) {
        // Here the counter can serve as the index, since A2 asks nothing twice.
        a.antwoorden_A2[qBound(0, m_vraagteller, 9)] = Integer(chosen);
        maken_vragenlijst_A2();
    } else if (current == QLatin1String("B1_vragenlijst")) {
        a.antwoorden_B1[qBound(0, int(ss.vraagnummer), 32)] = float(chosen);
        maken_vragenlijst_B1();
    }
    m_list->setFocus();
}

// The earlier answer stays stored until verder overwrites it, but the list does not show it: the
// question comes back with its middle row selected.
void VragenlijstA1::terug()
{
    // Two steps back, because making the question goes one forward: from 5 to 3, then on to 4. On
    // question 1 the counter becomes 0, so the same question is shown again.
    m_vraagteller = m_vraagteller == 1 ? 0 : m_vraagteller - 2;
    maken();
}

// Stops the questionnaires altogether. If the user refuses, nothing has been changed yet.
void VragenlijstA1::sluiten()
{
    if (!answersMayGo(QStringLiteral("vragen")))
        return;
    unloadMe();
    ScreenState& ss = state().screen;
    // A counter left at 33 or 9 would make the first verder of a later run jump to another
    // questionnaire.
    ss.vraagteller_A1 = 0;
    ss.vraagteller_A2 = 0;
    ss.vraagteller_B1 = 0;
    wissen_scores();
    herstellen_vragenlijstmenu();
}

// m_answered belongs to this one screen, so it is still false when A2 or B1 has just opened. It
// only gives permission and leaves the answers and counters alone.
bool VragenlijstA1::mayClose()
{
    // A2 and B1 come after the answers of A1.
    const bool answers = m_answered || state().screen.huidige_vragenlijst != QLatin1String("A1_vragenlijst");
    return !answers || answersMayGo(QStringLiteral("vragen"));
}

void VragenlijstA1::help()
{
    showHelp(QStringLiteral("rlv-help-bm.hlp"), 440);
}

// The name covers A1, A2 and B1 alike. A new screen is made at each call of the function, which
// gives the next questionnaire a fresh counter, list and warning flag.
void registerVragenlijstA1()
{
    ScreenHost::registerScreen(QStringLiteral("Vragenlijst_A1"), [] { return new VragenlijstA1; });
}

} // namespace rlv
