/*
 * Builds a screen with four tabs and 48 answer rows, and puts what is pressed there into the
 * shared answer set. One running row number ties the parts together: it decides the page, the
 * buttons, the label, the answer array and the mark that the row is filled in. A press travels
 * from the row's ToolbarModel to valuePressed, which stores the answer at once. klaar computes the
 * scores when no row is left unmarked, while sluiten asks first and then wipes the scores. onLoad
 * clears the marks and writes the labels, so it has to run before the rows are used.
 */
#include "questionnaires/typ_in.h"

#include "platform/basics.h"
#include "platform/fonts.h"
#include "platform/pictures.h"
#include "platform/programfolder.h"
#include "platform/textbox.h"
#include "platform/ui.h"
#include "scores/current_scores.h"
#include "scores/scoring.h"
#include "shell/mainwindow.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>

namespace rlv {

using namespace platform;

namespace {

// The order counts: klaar uses the value as an index into its four message prefixes.
enum class RowKind { A1, A2, B1, B2 };

// The tab control's design height and the height of its tab strip in it.
constexpr int designHeight = 5250;
// The constructor gives places measured from the top of the tab control. Taking off these 360
// twips turns them into places on a page, so a row at 540 lands at 180.
constexpr int designTabStrip = 360;

// The limits are half open: row 15 is the last of A1 and row 16 the first of A2. The number itself
// is not checked, so one above 47 would count as B2.
RowKind kindOf(int r)
{
    return r < 16 ? RowKind::A1 : r < 24 ? RowKind::A2 : r < 40 ? RowKind::B1 : RowKind::B2;
}

// Statements count from 1 within their own questionnaire: row 18 is statement 3 of A2 and row 47
// is statement 8 of B2. The same subtraction gives the array index in valuePressed.
int statementOf(int r)
{
    switch (kindOf(r)) {
    case RowKind::A1: return r + 1;
    case RowKind::A2: return r - 15;
    case RowKind::B1: return r - 23;
    case RowKind::B2: return r - 39;
    }
    return 0;
}

// The done button's caption, line by line.
constexpr const char* doneLines[] = {"Klik op deze knop", "als je klaar bent", "met het intypen", "van de scores.", "",
                                     "Denk er aan om", "de scores eventueel", "te bewaren!"};

// The position of a button is its meaning, because valuePressed works out the answer from the
// index alone. Adding, dropping or moving a button here therefore changes the stored values unless
// the subtraction there changes with it.
QList<ToolButtonSetup> rowButtons(RowKind kind)
{
    QList<ToolButtonSetup> buttons;
    auto value = [](const char* caption) {
        ToolButtonSetup b = toolButton(ButtonStyle::Group, 0, QString::fromLatin1(caption), QString());
        b.caption = QString::fromLatin1(caption);
        return b;
    };
    // B2 has no space holders, so its ten buttons stand at 1..10 and give the values 0..9. That is
    // why valuePressed takes off 1 for B2 and 6 for the others.
    if (kind == RowKind::B2) {
        for (const char* c : {" + + +  ", " + + 0 ", " + + - ", " + 0 0 ", " + 0 -  ", " + - -   ", " 0 0 0 ",
                              " 0 0 -  ", " 0 - -  ", " - - - "})
            buttons << value(c);
        return buttons;
    }
    for (int i = 0; i < 5; ++i) {
        ToolButtonSetup holder = toolSeparator(); // space holders keep the value buttons at 6..
        holder.visible = false;
        buttons << holder;
    }
    if (kind == RowKind::A2)
        buttons << value("-") << value("0") << value("+");
    else
        buttons << value("-2") << value("-1") << value("0") << value("+1") << value("+2");
    return buttons;
}

} // namespace

// Builds the widgets but leaves the row labels and the done caption empty. onLoad finds those
// again by the object names given here, so a name changed in one place must change in the other.
TypIn::TypIn() : ChildScreen(QStringLiteral("typ_in"))
{
    // Colours are written as &H00BBGGRR: blue 80, green 80 and red 00 make this a dark teal.
    setBackColor(0x00808000);
    setHelpContextId(460);
    setControlBox(true);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    const char* captions[4] = {"  Vragenlijst A1     ", "   Vragenlijst A2   ", "   Vragenlijst B1   ",
                               "   Vragenlijst B2   "};
    // The places below are the tab control's, its tab strip included: they
    // go onto the pages one strip higher, and the control is as tall as its
    // own strip and pages of the height the design leaves below its strip.
    const QSize pageSize(twipsToPixels(10740), twipsToPixels(designHeight - designTabStrip));
    auto onPage = [](int left, int top, int width, int height) {
        return twipsRect(left, top - designTabStrip, width, height);
    };
    QWidget* pages[4];
    for (int t = 0; t < 4; ++t) {
        pages[t] = new QWidget;
        pages[t]->setMinimumSize(pageSize);
        pages[t]->setObjectName(QStringLiteral("SSTab1_tab%1").arg(t));
        m_tabs->addTab(pages[t], QString::fromLatin1(captions[t]));
    }
    // The minimum size of the pages must be set before this, since the tab control derives its own
    // minimum from them. The design width is enforced apart from that, and a height of 0 leaves
    // the height to the hint.
    m_tabs->resize(m_tabs->minimumSizeHint().expandedTo(QSize(twipsToPixels(10740), 0)));

    const int columns4[4] = {60, 2580, 5100, 7500};
    const int linesA1[4] = {540, 1260, 1980, 2700};
    const int linesB1[4] = {600, 1305, 2025, 2745};
    const int columnsA2[2] = {2010, 4590};
    const int linesA2[4] = {660, 1395, 2115, 2835};
    const int linesB2[8] = {390, 990, 1590, 2190, 2760, 3390, 3990, 4605};
    const QFont rowFont = namedFont(QStringLiteral("MS Sans Serif"), 8.25, true);

    // Rows fill a page column by column. Row 5 has 5 / 4 = 1 and 5 % 4 = 1, so it stands in the
    // second column (2580) on the second line (1260). A2 and B1 first take off their starting row,
    // and B2 has a single column of eight.
    for (int r = 0; r < 48; ++r) {
        const RowKind kind = kindOf(r);
        QRect place;
        QWidget* page = nullptr;
        switch (kind) {
        case RowKind::A1: page = pages[0]; place = onPage(columns4[r / 4], linesA1[r % 4], 2385, 600); break;
        case RowKind::A2: page = pages[1]; place = onPage(columnsA2[(r - 16) / 4], linesA2[(r - 16) % 4], 1785, 600); break;
        case RowKind::B1: page = pages[2]; place = onPage(columns4[(r - 24) / 4], linesB1[(r - 24) % 4], 2385, 600); break;
        case RowKind::B2: page = pages[3]; place = onPage(600, linesB2[r - 40], 8265, 630); break;
        }
        auto* rowFrame = new QFrame(page);
        rowFrame->setObjectName(QStringLiteral("Toolbar1_%1").arg(r));
        rowFrame->setGeometry(place);
        rowFrame->setFrameShape(QFrame::Box);

        m_rows[r] = new ToolbarModel(QStringLiteral("Toolbar1_%1").arg(r), rowButtons(kind), this);
        const int buttonWidth = kind == RowKind::B2 ? 46 : kind == RowKind::A2 ? 24 : 22;
        auto* bar = new ButtonRowWidget(m_rows[r], buttonWidth, rowFrame);
        bar->setFont(rowFont);
        bar->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; margin: 0px; border: 1px solid transparent; }"
                                          "QToolButton:hover { border: 1px solid #808080; }"
                                          "QToolButton:checked { background: #ffffff; border: 1px inset #404040; }"));
        auto* label = new TextBox(rowFrame);
        label->setObjectName(QStringLiteral("Text1_%1").arg(r));
        label->setReadOnly(true);
        label->setEnabled(false);
        label->setFrame(false);
        label->setFont(rowFont);
        label->setAutoFillBackground(true);
        // A disabled widget paints with the Disabled colour group, so the black text has to be set
        // in that group or the label would turn grey.
        QPalette lp = label->palette();
        lp.setColor(QPalette::Base, QColor(192, 192, 192));
        lp.setColor(QPalette::Disabled, QPalette::Base, QColor(192, 192, 192));
        lp.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        label->setPalette(lp);
        // Label and buttons keep 2 pixels from the frame at top and bottom. In B2 the label stands
        // to the right of the wide button row, in the other questionnaires to its left.
        const int h = place.height() - 4;
        if (kind == RowKind::B2) {
            const int labelLeft = twipsToPixels(7320);
            label->setGeometry(labelLeft, 2, place.width() - labelLeft - 3, h);
            bar->setGeometry(2, 2, labelLeft - 4, h);
        } else {
            label->setGeometry(2, 2, 36, h);
            bar->setGeometry(40, 2, place.width() - 42, h);
        }
        // The row number is captured by value, so a connection keeps its own row after the loop
        // has moved on.
        connect(m_rows[r], &ToolbarModel::buttonClick, this, [this, r](int index, const QString&) { valuePressed(r, index); });
    }

    m_done = new QPushButton(pages[3]);
    m_done->setObjectName(QStringLiteral("Command1"));
    auto* doneLayout = new QVBoxLayout(m_done);
    constexpr int doneSide = 2;
    doneLayout->setContentsMargins(doneSide, 6, doneSide, 6);
    auto* doneIcon = new QLabel(m_done);
    doneIcon->setPixmap(programIcon(QStringLiteral("pictogrammen/volgende.png")).pixmap(32, 32));
    doneIcon->setAlignment(Qt::AlignHCenter);
    auto* doneText = new CaptionLabel(m_done);
    doneText->setObjectName(QStringLiteral("Command1_caption"));
    doneText->setWordWrap(true);
    doneText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    doneText->setFont(namedFont(QStringLiteral("MS Sans Serif"), 7.5));
    // As wide as the widest line of its caption, so that the lines stay as
    // they are given: the stand-in font is wider than the one the button was
    // drawn for. It grows to the left, into the room beside the B2 rows, and
    // keeps its right edge.
    QRect donePlace = onPage(9600, 600, 945, 4440);
    qreal widest = 0;
    for (const char* line : doneLines)
        widest = qMax(widest, QFontMetricsF(doneText->font()).horizontalAdvance(QString::fromLatin1(line)));
    constexpr int clearance = 2; // between the text and the button's edge
    // QRect::right() is one less than the real edge, hence the + 1. A widest line of 80.3 pixels
    // is rounded up to 81 and gets 2 * (2 + 2) = 8 more, so the button becomes at least 89 wide.
    // qMin keeps it from becoming narrower than its design.
    donePlace.setLeft(qMin(donePlace.left(), donePlace.right() + 1 - qCeil(widest) - 2 * (doneSide + clearance)));
    m_done->setGeometry(donePlace);
    // The icon and the text cover the button. Without this they would receive the mouse events
    // meant for it.
    for (QLabel* l : {static_cast<QLabel*>(doneIcon), static_cast<QLabel*>(doneText)})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    doneLayout->addWidget(doneIcon);
    doneLayout->addWidget(doneText, 1);
    connect(m_done, &QPushButton::clicked, this, &TypIn::klaar);

    // The numbers 1 and 2 are the ones the toolbar buttons below refer to. The toolbar widget is
    // given a bare pointer, so the list is held in a member and not in a local variable.
    m_images = std::make_unique<ImageList>(QList<QPair<int, QString>>{{1, QStringLiteral("einde")}, {2, QStringLiteral("help")}});
    m_toolbar = new ToolbarModel(QStringLiteral("Toolbar2"),
        {toolButton(ButtonStyle::Default, 1, QStringLiteral("typin_annuleren"), QStringLiteral(" sluiten  ")),
         toolSeparator(), toolSeparator(), toolSeparator(), toolSeparator(),
         toolButton(ButtonStyle::Default, 2, QStringLiteral("help"), QStringLiteral(" help...."))},
        this);
    setBottomToolbar(new ToolbarWidget(m_toolbar, m_images.get(), this));
    connect(m_toolbar, &ToolbarModel::buttonClick, this, [this](int, const QString& key) {
        if (key == QLatin1String("typin_annuleren"))
            sluiten();
        else if (key == QLatin1String("help"))
            help();
    });

    QMenu* menu = addMenu(QStringLiteral("menu_typin"), QStringLiteral("&Menu typ-in"));
    menu->addSeparator();
    QAction* a = menu->addAction(QStringLiteral("Sluiten"));
    a->setObjectName(QStringLiteral("typ_in_einde"));
    connect(a, &QAction::triggered, this, &TypIn::sluiten);
    QMenu* helpMenu = addMenu(QStringLiteral("menu_typin_help"), QStringLiteral("&Help"));
    a = helpMenu->addAction(QStringLiteral("Help..."));
    a->setObjectName(QStringLiteral("menu_typin_help2"));
    connect(a, &QAction::triggered, this, &TypIn::help);
    setPopupMenu(menu);
}

TypIn::~TypIn() = default;

// Clears the marks but not the stored answers. An old answer therefore does not count as filled in
// until its row is pressed again.
void TypIn::onLoad()
{
    m_answered.fill(0);
    for (int r = 0; r < 48; ++r)
        setTextFromStart(findChild<TextBox*>(QStringLiteral("Text1_%1").arg(r)),
                         QStringLiteral("vr.") + QString::number(statementOf(r)));
    // The empty entry in doneLines becomes a blank line here, which separates the two sentences of
    // the caption.
    const QString lfcr = QStringLiteral("\n\r");
    QString caption;
    for (const char* line : doneLines)
        caption += QString::fromLatin1(line) + lfcr;
    m_done->findChild<CaptionLabel*>(QStringLiteral("Command1_caption"))->setCaption(caption);
    m_tabs->setCurrentIndex(0);
}

// Centres on the width of the screen, not of this window; the window's own width is used when no
// screen is known. A half pixel goes to the even number: 600.5 becomes 600 and 601.5 becomes 602.
void TypIn::resizeEvent(QResizeEvent* event)
{
    ChildScreen::resizeEvent(event);
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screenWidth = s ? s->geometry().width() : width();
    m_tabs->move(int(roundHalfEven((screenWidth - m_tabs->width()) / 2.0)), twipsToPixels(50));
}

// Turns a button index into a value that counts from 0 and stores it under the statement number.
// Button 8 of row 18 is "+", which puts 8 - 6 = 2 into antwoorden_A2[3]; button 1 of row 40 puts 0
// into antwoorden_B2[1].
void TypIn::valuePressed(int r, int button)
{
    AnswerSet& a = state().answers;
    switch (kindOf(r)) {
    case RowKind::A1: a.antwoorden_A1[r + 1] = float(button - 6); break;
    case RowKind::A2: a.antwoorden_A2[r - 15] = Integer(button - 6); break;
    case RowKind::B1: a.antwoorden_B1[r - 23] = float(button - 6); break;
    case RowKind::B2: a.antwoorden_B2[r - 39] = Integer(button - 1); break;
    }
    // The mark is kept apart from the answer because 0 is a valid answer and cannot mean "not
    // filled in".
    m_answered[r] = 1;
}

// Looks for the first row without a mark and asks about that one only. Whichever answer is given,
// the method ends there, so no scores are computed from an incomplete set.
void TypIn::klaar()
{
    for (int r = 0; r < 48; ++r) {
        if (m_answered[r])
            continue;
        static const char* const prefixes[4] = {"Vragenlijst A1 / vraag ", "Vragenlijst A2 / vraag ",
                                                "Vragenlijst B1 / vraag ", "Vragenlijst B2 / vraag "};
        const QString lfcr = QStringLiteral("\n\r");
        // numText puts a blank before the number, so row 17 reads "Vragenlijst A2 / vraag  2 is
        // nog niet ingevuld".
        const QString text = QString::fromLatin1(prefixes[int(kindOf(r))]) + numText(statementOf(r))
                             + QStringLiteral(" is nog niet ingevuld") + lfcr + lfcr
                             + QStringLiteral("Toch terug naar hoofdmenu?") + lfcr
                             + QStringLiteral("Als je <JA> kiest gaan alle ingevulde scores verloren!");
        // The second button is the default, so a plain Enter keeps the answers and the screen
        // stays open.
        if (MsgBox(text, vbYesNo + vbDefaultButton2 + vbExclamation, QStringLiteral("ATTENTIE")) == vbYes) {
            unloadMe();
            wissen_scores();
            herstellen_vragenlijstmenu();
        }
        return;
    }
    // The flag is raised after both calculations, so it does not announce scores that are still to
    // be computed.
    berekenen_scores_A1();
    berekenen_scores_B1();
    state().statusvlaggen[flag::scores_in_geheugen] = 1;
    unloadMe();
    herstellen_vragenlijstmenu();
}

// A refusal leaves the answers, the marks and the screen as they were.
void TypIn::sluiten()
{
    if (!answersMayGo(QStringLiteral("scores")))
        return;
    wissen_scores();
    unloadMe();
    herstellen_vragenlijstmenu();
}

// Decides from the marks, so a screen on which nothing was pressed closes without a question. It
// only gives permission: wiping and unloading are not done here, unlike in sluiten.
bool TypIn::mayClose()
{
    const bool answers = std::any_of(m_answered.cbegin(), m_answered.cend(), [](int mark) { return mark != 0; });
    return !answers || answersMayGo(QStringLiteral("scores"));
}

void TypIn::help()
{
    showHelp(QStringLiteral("rlv-help-bm.hlp"), 460);
}

// Has to run before the screen is asked for by this name. The function given makes a fresh TypIn
// at each call.
void registerTypIn()
{
    ScreenHost::registerScreen(QStringLiteral("typ_in"), [] { return new TypIn; });
}

} // namespace rlv
