/*
 * Shows eight statements one by one and records for each which of ten group reactions, coded 0 to
 * 9, fits best. The constructor builds the controls, and onLoad resets the shared counter and
 * shows the first statement. From there kies stores the picked code and enables the confirm
 * button, bevestig moves on or ends the list, and terug steps back. The position lives in
 * state().screen and the codes in state().answers, not in the screen object. maken_vragenlijst_B2
 * raises the counter before it shows anything, so its callers leave the counter one below the
 * question they want.
 */
#include "questionnaires/vragenlijst_b2.h"

#include "platform/basics.h"
#include "platform/buttons.h"
#include "platform/fonts.h"
#include "platform/keys.h"
#include "platform/pictures.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "questionnaires/explanation_panel.h"
#include "questionnaires/explanations.h"
#include "scores/current_scores.h"
#include "scores/scoring.h"
#include "shell/mainwindow.h"
#include "wheels/figures.h"
#include "wheels/wheel_model.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

namespace rlv {

using namespace platform;

namespace {

// Indexed by question number, which starts at 1, so entry 0 is only a filler. The texts are read
// as UTF-8 because one of them holds an ï.
const char* const statements[9] = {
    "",
    " Andere kinderen gaan er bij voorbaat van uit dat dit kind wel zal instemmen",
    " Andere kinderen nemen een ondergeschikte houding bij dit kind aan",
    " Andere kinderen nemen het initiatief bij dit kind",
    " Andere kinderen zoeken het aangename gezelschap van dit kind op",
    " Andere kinderen reageren geïrriteerd op dit kind",
    " Andere kinderen 'vergeten' dit kind",
    " Andere kinderen varen op het kompas van dit kind",
    " Andere kinderen zijn bang voor dit kind",
};

// The parent owns the button through Qt. The picture is given without folder or extension:
// vragenlijst_b2_stop is read from pictogrammen/vragenlijst_b2_stop.png.
QPushButton* iconButton(QWidget* parent, const QString& name, const QString& picture, const QString& tip, const QRect& place)
{
    auto* b = new CommandButton(parent);
    b->setObjectName(name);
    b->setIcon(programIcon(QStringLiteral("pictogrammen/") + picture + QStringLiteral(".png")));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tip);
    b->setGeometry(place);
    return b;
}

// Whether a key pressed on a choice chooses it: Enter, or a key that gives a
// character one can see or the space bar. Tab, Escape, Backspace and other
// control characters only move the focus or do nothing: an answer is never
// chosen on the way to another control.
bool choosesByKey(const QKeyEvent& key)
{
    // Enter has to be tested first: its text is a carriage return, a control character that the
    // test below would refuse.
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return true;
    const QString text = key.text();
    // A key without text, such as Shift, does not choose. One control character in the text is
    // enough to refuse the key.
    return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

QString groepTekst(int code)
{
    // The order is tied to the codes: groepBestand, the numbered choice pictures and the stored
    // answers use the same index, so entries can't be moved in one place alone. A code outside 0
    // to 9 gives an empty string.
    static const char* const texts[10] = {
        "De hele groep reageert duidelijk zo",
        "De meerderheid reageert duidelijk zo, de minderheid binnen normale grenzen",
        "De meerderheid reageert duidelijk zo, de minderheid niet of nauwelijks",
        "De minderheid reageert duidelijk zo, de meerderheid binnen normale grenzen",
        "De groep reageert sterk verdeeld",
        "De minderheid reageert duidelijk zo, de meerderheid niet of nauwelijks",
        "De hele groep reageert binnen de normale grenzen zo",
        "De meerderheid reageert binnen normale grenzen zo, de minderheid niet of nauwelijks",
        "De meerderheid reageert niet of nauwelijks zo, de minderheid binnen normale grenzen",
        "De hele groep reageert niet of nauwelijks zo",
    };
    return code >= 0 && code <= 9 ? QString::fromLatin1(texts[code]) : QString();
}

QString groepBestand(int code)
{
    // Each name spells the reaction in three signs, + for clearly, 0 for within normal limits and
    // - for hardly or not. Code 2, ++-, matches the text where the majority reacts clearly and the
    // minority hardly. Some names write the signs as words, as plusminmin does for +--.
    static const char* const files[10] = {"+++.bmp", "++0.bmp", "++-.bmp",        "+00.bmp",       "+0-.bmp",
                                          "plusminmin.bmp", "000.bmp", "00-.bmp", "nulminmin.bmp", "minminmin.bmp"};
    return code >= 0 && code <= 9 ? QString::fromLatin1(files[code]) : QString();
}

VragenlijstB2::VragenlijstB2() : ChildScreen(QStringLiteral("Vragenlijst_B2"))
{
    setBackColor(0x00808000);
    setHelpContextId(450);
    setFont(namedFont(QStringLiteral("MS Sans Serif"), 12));

    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("Frame5"));
    m_container->resize(twipsToPixels(9840), twipsToPixels(7275));

    // The rows run from left to right on the screen, which is not the order of the numbers in the
    // names: Picture2 stands before Picture1.
    const struct {
        const char* name;
        wheels::Figure figure;
        int x;
        int width;
    } pictures[4] = {{"Picture2", wheels::Figure::Baasje, 240, 1815}, {"Picture1", wheels::Figure::Mee, 2040, 1935},
                     {"Picture3", wheels::Figure::Verlegen, 3960, 1935}, {"Picture4", wheels::Figure::Tegen, 5880, 1935}};
    for (const auto& p : pictures) {
        auto* label = new QLabel(m_container);
        label->setObjectName(QString::fromLatin1(p.name));
        label->setGeometry(twipsRect(p.x, 4080, p.width, 1695));
        label->setScaledContents(true);
        label->setPixmap(QPixmap::fromImage(wheels::screenFigure(p.figure)));
    }

    // Object names are more than labels for debugging here: label() and onLoad look controls up by
    // them, so Frame1 and Label1 to Label5 must keep theirs.
    QGroupBox* question = greyFrame(m_container, QStringLiteral("Frame1"), QString(), twipsRect(180, 240, 7668, 2040));
    const QFont bold12 = namedFont(QStringLiteral("MS Sans Serif"), 12, true);
    colouredLabel(question, QStringLiteral("Label1"), twipsRect(135, 465, 5415, 390), 0x00E0E0E0, 0x00808080, bold12, true)
        ->setAlignment(Qt::AlignCenter);
    colouredLabel(question, QStringLiteral("Label2"), twipsRect(5595, 465, 1950, 390), 0x00E0E0E0, 0x00808080, bold12, true)
        ->setAlignment(Qt::AlignCenter);
    CaptionLabel* l3 = colouredLabel(question, QStringLiteral("Label3"), twipsRect(135, 1350, 7410, 390), 0x00FFFFFF, 0,
                             namedFont(QStringLiteral("MS Sans Serif"), 10), true);
    l3->setAlignment(Qt::AlignCenter);

    QGroupBox* actions = greyFrame(m_container, QStringLiteral("Frame3"), QString(), twipsRect(180, 2355, 7668, 1524));
    m_einde = iconButton(actions, QStringLiteral("B2_vragenlijst_einde"), QStringLiteral("vragenlijst_b2_stop"),
                         QStringLiteral(" opgelet: einde vragenlijst / scores gaan verloren "), twipsRect(120, 240, 495, 495));
    m_help = iconButton(actions, QStringLiteral("Command2"), QStringLiteral("vragenlijst_b2_help"), QString(), twipsRect(720, 240, 495, 495));
    m_verder = new PictureButton(actions, Qt::Horizontal);
    m_verder->setObjectName(QStringLiteral("verder_b2"));
    m_verder->setGeometry(twipsRect(1308, 216, 6264, 1185));
    m_verder->captionLabel()->setFont(namedFont(QStringLiteral("MS Sans Serif"), 8.25));
    m_terug = iconButton(actions, QStringLiteral("terug"), QStringLiteral("vragenlijst_b2_terug"), QStringLiteral(" naar vorige vraag "),
                         twipsRect(120, 780, 1092, 403));
    m_check = new QCheckBox(QStringLiteral("Toelichting"), actions);
    m_check->setObjectName(QStringLiteral("Check1"));
    m_check->setLayoutDirection(Qt::RightToLeft);
    m_check->setToolTip(QStringLiteral(" toelichting aan/uit schakelen "));
    m_check->setGeometry(twipsRect(65, 1170, 1196, 348));
    m_check->setFont(namedFont(QStringLiteral("MS Sans Serif"), 8.25));
    connect(m_einde, &QPushButton::clicked, this, &VragenlijstB2::sluiten);
    connect(m_help, &QPushButton::clicked, this, &VragenlijstB2::help);
    connect(m_verder, &QPushButton::clicked, this, &VragenlijstB2::bevestig);
    connect(m_terug, &QPushButton::clicked, this, &VragenlijstB2::terug);
    connect(m_check, &QCheckBox::clicked, this, &VragenlijstB2::checkClick);
    // A check box reacts to the space bar by itself but not to Enter. This adds Enter, and goes
    // through setCheck so that the panel follows the tick.
    connect(new KeyUpFilter(m_check), &KeyUpFilter::keyUp, this, [this](int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            setCheck(!m_check->isChecked());
    });

    // The panel takes the same area as the four pictures: it spans 3930 to 5895 twips from the
    // top, they span 4080 to 5775. It is created after them in the same container, so Qt stacks it
    // above them, and the tick of the check box decides which of the two the user sees.
    m_panel = greyFrame(m_container, QStringLiteral("Frame2"), QStringLiteral("Toelichting"), twipsRect(180, 3930, 7668, 1965));
    m_panel->setFont(namedFont(QStringLiteral("MS Sans Serif"), 8.25));
    for (const auto& [name, place] : {std::pair{"Label4", twipsRect(120, 240, 375, 1260)},
                                      std::pair{"Label5", twipsRect(600, 480, 6975, 1380)}}) {
        CaptionLabel* l = colouredLabel(m_panel, QLatin1String(name), place, 0x00C0C0C0, 0,
                                namedFont(QStringLiteral("MS Sans Serif"), 8.25), false);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    auto* column = new QWidget(m_container);
    column->setObjectName(QStringLiteral("Frame6"));
    column->setGeometry(twipsRect(7980, 225, 1680, 5436));
    for (int k = 0; k < 10; ++k) {
        // The focus shows on the picture, so that the space bar chooses
        // the choice one sees marked.
        auto* b = new CommandButton(column);
        b->setObjectName(QStringLiteral("Command1_%1").arg(k));
        // The step of 525 twips against a height of 516 leaves a gap of 9. The first button starts
        // at -15, just above the column's edge, and the last ends at 4710 + 516 = 5226, inside the
        // column's 5436.
        b->setGeometry(twipsRect(15, 525 * k - 15, 1608, 516));
        const QIcon face = programIcon(QStringLiteral("pictogrammen/groepskeuze_%1.png").arg(k));
        if (face.isNull())
            b->setText(wheels::groupTriple(k)); // the choice can still be told apart and made
        b->setIcon(face);
        b->setIconSize(QSize(105, 35));
        b->setToolTip(groepTekst(k));
        QPalette p = b->palette();
        // The same colour value as the screen's background. Such values hold blue, green and red
        // from high to low, so this is teal: blue 128, green 128, red 0.
        p.setColor(QPalette::Button, vbColor(0x00808000));
        b->setPalette(p);
        // The choices have no clicked connection: eventFilter is their only route to kies. Calling
        // click() on one from code would therefore choose nothing.
        b->installEventFilter(this);
        m_choices[k] = b;
    }

    QMenu* menu = addMenu(QStringLiteral("menu_vragenlijstB2"), QStringLiteral("&Menu vragenlijsten"));
    menu->addSeparator();
    QAction* a = menu->addAction(QStringLiteral("Sluiten"));
    a->setObjectName(QStringLiteral("menu_vragenlijstB2_einde"));
    connect(a, &QAction::triggered, this, &VragenlijstB2::sluiten);
    QMenu* helpMenu = addMenu(QStringLiteral("menu_vragenlijstB2_help"), QStringLiteral("&Help"));
    a = helpMenu->addAction(QStringLiteral("Help...."));
    a->setObjectName(QStringLiteral("menu_vragenlijstB2_help2"));
    connect(a, &QAction::triggered, this, &VragenlijstB2::help);
}

VragenlijstB2::~VragenlijstB2() = default;

// Searches all descendants by object name and returns null for a number without a label. Label1 to
// Label3 are the heading, the question count and the statement; Label4 and Label5 hold the
// explanation.
CaptionLabel* VragenlijstB2::label(int n) const
{
    return findChild<CaptionLabel*>(QStringLiteral("Label%1").arg(n));
}

QString VragenlijstB2::instruction() const
{
    return QStringLiteral("Kies met de muis een van de 10 mogelijkheden en klik op deze toets om je keuze te bevestigen.");
}

void VragenlijstB2::onLoad()
{
    auto* question = findChild<QGroupBox*>(QStringLiteral("Frame1"));
    QFont f = question->font();
    f.setPointSizeF(14);
    question->setFont(f);
    question->setTitle(QStringLiteral(" B2-vragenlijst "));
    m_verder->setCaption(instruction());
    m_verder->setEnabled(false);
    // Zero, not one, because maken_vragenlijst_B2 raises the counter before it shows the question.
    state().screen.teller = 0;
    maken_vragenlijst_B2();
    // The tick is kept in the shared state, so a new screen object takes over the last setting.
    // Going through setCheck also shows or hides the panel to match.
    setCheck(state().screen.schakelaar == 1);
}

// Centres the container on the width of the whole display, not of this widget. With a display of
// 1920 pixels and a container of 656, x becomes 632; a half is rounded to the even number, so
// 632.5 gives 632 too. Each resize also puts the focus back on choice 5, the same one bevestig
// returns to.
void VragenlijstB2::resizeEvent(QResizeEvent* event)
{
    ChildScreen::resizeEvent(event);
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screenWidth = s ? s->geometry().width() : width();
    m_container->move(int(roundHalfEven((screenWidth - m_container->width()) / 2.0)), 0);
    m_choices[5]->setFocus();
}

// Turns mouse and key events on the ten buttons into a call of kies with the button's index as the
// code. Returning true keeps the event from the button itself; events that choose nothing go on to
// the base class.
bool VragenlijstB2::eventFilter(QObject* watched, QEvent* event)
{
    for (int k = 0; k < 10; ++k) {
        if (watched != m_choices[k])
            continue;
        // Any mouse button released on a choice, or a key that gives a
        // character (Enter and the space bar too), chooses it.
        if (event->type() == QEvent::MouseButtonRelease) {
            kies(k);
            return true;
        }
        if (event->type() == QEvent::KeyPress && choosesByKey(*static_cast<QKeyEvent*>(event))) {
            kies(k);
            return true;
        }
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
            return true; // the space bar has chosen already
    }
    return ChildScreen::eventFilter(watched, event);
}

// Moves to the next question and fills the labels and the explanation panel. Three fields receive
// the same number: bevestig tests vraagteller_B2 for the end, kies stores by teller, and the texts
// here use vraagnummer.
void VragenlijstB2::maken_vragenlijst_B2()
{
    ScreenState& ss = state().screen;
    ++ss.teller;
    ss.vraagteller_B2 = ss.teller;
    ss.vraagnummer = ss.teller;
    label(1)->setCaption(QStringLiteral(" ANDERE KINDEREN - KIND"));
    label(2)->setCaption(QStringLiteral(" vraag: ") + numText(int(ss.vraagnummer)) + QStringLiteral(" / 8"));
    label(3)->setCaption(QString::fromUtf8(statements[qBound(0, int(ss.vraagnummer), 8)]));
    const questionnaires::Explanation e = questionnaires::ophalen_toelichting(questionnaires::kKeyBaseB2, ss.vraagnummer);
    fillExplanationPanel(e, m_panel, label(4), label(5));
    // The warning appears once per screen object; without the flag a failing explanation source
    // would raise a box at each question.
    if (!e.ok() && !m_explanationWarned) {
        m_explanationWarned = true;
        MsgBox(questionnaires::explanationErrorMessage(e.status), vbOKOnly + vbExclamation);
    }
}

// Stores the answer at once, not on confirmation. Another pick before confirming overwrites the
// same slot, as does a new pick after going back to the question. With teller at 3, code 6 lands
// in antwoorden_B2[3].
void VragenlijstB2::kies(int code)
{
    m_verder->setCaption(groepTekst(code));
    // A picture that cannot be read leaves the text alone on the button.
    m_verder->setPictureFile(groepBestand(code));
    ScreenState& ss = state().screen;
    state().answers.antwoorden_B2[qBound(0, int(ss.teller), 9)] = Integer(code);
    // Enabling comes first because Qt does not give the focus to a disabled button.
    m_verder->setEnabled(true);
    m_verder->setFocus();
}

void VragenlijstB2::bevestig()
{
    ScreenState& ss = state().screen;
    // The eighth answer is already stored by kies at this point, so only the closing steps remain.
    // The counters go back to zero and the status flag is set before the screen is unloaded; the
    // A1 and B1 scores are calculated last.
    if (ss.vraagteller_B2 == 8) {
        ss.teller = 0;
        ss.vraagteller_B2 = 0;
        MsgBox(QStringLiteral("Alle vragen zijn nu ingevuld.\r\nDenk eraan om de scores eventueel te bewaren!"),
               vbOKOnly + vbInformation, QStringLiteral("ATTENTIE"));
        state().statusvlaggen[flag::scores_in_geheugen] = 1;
        unloadMe();
        herstellen_vragenlijstmenu();
        berekenen_scores_A1();
        berekenen_scores_B1();
        return;
    }
    m_verder->setCaption(instruction());
    m_verder->clearPicture();
    // The focus moves away before the button is disabled. In the other order Qt would itself pass
    // the focus on from the disabled button.
    m_choices[5]->setFocus();
    m_verder->setEnabled(false);
    maken_vragenlijst_B2();
}

void VragenlijstB2::terug()
{
    ScreenState& ss = state().screen;
    // Two less, because maken_vragenlijst_B2 adds one again: from question 5 the counter goes to 3
    // and question 4 appears. On question 1 the result would be -1, so it becomes 0 and question 1
    // is shown again.
    ss.teller = Integer(ss.teller - 2 == -1 ? 0 : ss.teller - 2);
    maken_vragenlijst_B2();
}

// Qt's setChecked does not emit clicked, so the click rule has to be run by hand.
void VragenlijstB2::setCheck(bool ticked)
{
    m_check->setChecked(ticked);
    checkClick();
}

void VragenlijstB2::checkClick()
{
    m_panel->setVisible(m_check->isChecked());
    state().screen.schakelaar = m_check->isChecked() ? 1 : 0;
}

// Reached from the stop button and from the menu. When answersMayGo refuses, nothing changes;
// otherwise the screen is unloaded, the scores are wiped and the questionnaire menu is restored.
void VragenlijstB2::sluiten()
{
    if (!answersMayGo(QStringLiteral("vragen")))
        return;
    unloadMe();
    wissen_scores();
    herstellen_vragenlijstmenu();
}

// Puts the same question as sluiten but only reports the outcome: it neither unloads the screen
// nor wipes scores.
bool VragenlijstB2::mayClose()
{
    return answersMayGo(QStringLiteral("vragen"));
}

void VragenlijstB2::help()
{
    showHelp(QStringLiteral("rlv-help-bm.hlp"), 450);
}

void registerVragenlijstB2()
{
    // Registers a function that builds the screen, so no widget is created here. The name is the
    // one the constructor passes to ChildScreen.
    ScreenHost::registerScreen(QStringLiteral("Vragenlijst_B2"), [] { return new VragenlijstB2; });
}

} // namespace rlv
