/*
 * Lays out, draws and operates the wheels screen. Each activation computes a fresh WheelsLayout
 * from the drawing area's size, fills the toolbar boxes, moves the title labels and then paints
 * the picture, so the layout must be set before anything is placed or drawn. The layout and
 * drawing functions take all they need as arguments and touch no screen, while the screen object
 * keeps the last layout in m_layout. Toolbar buttons, menu items and close requests all end in the
 * same three methods for printing, closing and help.
 */
#include "wheels/wielen_scherm.h"

#include "platform/basics.h"
#include "platform/fonts.h"
#include "platform/textbox.h"
#include "platform/ui.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>
#include <cmath>

namespace rlv::wheels {

using namespace platform;

namespace {

const QString screenFont = QStringLiteral("MS Sans Serif");
// The smallest size of the screen's bold font: the dimension words show at
// it, since the 12 × sx points the screen asks for are about one point.
constexpr double smallestWordSize = 8.0;
constexpr int helpContext = 470;
// The drawing area of the layout's own example.
constexpr int exampleWidth = 1028;
constexpr int exampleHeight = 602;

// The educator's box may hold several lines, yet shows one where the
// one-line boxes beside it show theirs: its text is centred top to bottom
// while it is lower than the box, and starts at the top once it is not.
class MiddleTextBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    // New text does not resize the box, so the centring is run here as well as in resizeEvent().
    void setMiddleText(const QString& text)
    {
        setPlainText(text);
        centre();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // The base class goes first: the line breaks depend on the new width, and centre() counts
        // the lines.
        QPlainTextEdit::resizeEvent(event);
        centre();
    }

private:
    // The lines start where a one-line box of this height starts its line.
    void centre()
    {
        int lines = 0;
        // Counts the lines as wrapped, not just the paragraphs. A paragraph that is not laid out
        // yet reports 0 lines and counts as 1.
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            lines += b.layout() ? qMax(1, b.layout()->lineCount()) : 1;
        // With a height of 23, a line height of 13, a frame of 1 and a margin of 1, one line gives
        // (23 - 13 + 1) / 2 - 1 - 1 = 3. Two lines give a negative number, which becomes 0, so the
        // text starts at the top.
        const int top = qMax(0, (height() - lines * fontMetrics().height() + 1) / 2 - frameWidth()
                                    - qCeil(document()->documentMargin()));
        // Changing the margins resizes the viewport, which leads back to resizeEvent() and here.
        // The test ends that round: top comes from the height of the box, not of the viewport, so
        // the second pass finds the same value.
        if (viewportMargins().top() != top)
            setViewportMargins(0, top, 0, 0);
    }
};

// Rounds to a whole pixel with halves going to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
// Plain int conversion would cut off the fraction instead.
int even(double v)
{
    return int(roundHalfEven(v));
}

// A dimension word and its place in the 12000 × 7395 layout frame, before scaling by sx and sy.
struct WordPlace {
    const char* text;
    int x;
    int y;
};

// On an area of 1028 × 602, "winnen" comes at x = 1650 × 1028 / 12000 ≈ 141 and y = 1900 × 602 /
// 7395 ≈ 155, above and to the left of the A-wiel's centre at (257, 301).
constexpr WordPlace wordPlaces[] = {
    {"winnen", 1650, 1900},      {"strijden", 800, 2700}, {"protesteren", 500, 4500},
    {"terugtrekken", 1250, 5300}, {"afwachten", 3650, 5300}, {"volgen", 4530, 4500},
    {"zorgen", 4550, 2700},      {"leiden", 3700, 1900},
};

// Only x is shifted by the area's left edge; y is used as it is, so the area must start at the
// top, as wheelsArea() makes it. The W and H of the result stay 0 here and are filled in by
// wheelsLayout().
WheelsLayout layoutOn(const QRect& area)
{
    // The Part's values on an area of width W and height H at x0.
    const int W = area.width();
    const int H = area.height();
    const int x0 = area.left();
    WheelsLayout l;
    l.area = area;
    l.sx = W / 12000.0;
    l.sy = H / 7395.0;
    // For a width of 1028 this gives R = 144 (from 143.92) and r = 123 (from 123.36). Both radii
    // follow the width alone.
    l.R = even(W * 0.14);
    l.r = even(W * 0.12);
    l.aCentre = QPoint(x0 + even(W / 4.0), even(H / 2.0));
    l.bCentre = QPoint(x0 + even(W * 0.75), even(H / 2.0));
    l.d = l.R * std::sqrt(2.0) / 2.0;
    // These are floats, and size() below multiplies in float before rounding; in double a product
    // close to a half could round to another pixel.
    l.px = float(W) / 796.0f;
    l.py = float(H) / 486.0f;
    l.fontSize = 12.0 * l.sx;
    // 12 × sx equals W / 1000, so the minimum holds until the area is more than 8000 pixels wide.
    l.wordFontSize = std::max(l.fontSize, smallestWordSize);
    l.label1Left = x0 + 0.05 * W;
    l.label2Left = x0 + W / 2.0 * 0.16 + W / 2.0;
    l.label7Left = x0 + W / 2.0 * 0.6 + W / 2.0;

    const double bx = l.bCentre.x();
    const double by = l.bCentre.y();
    const double gap = 1.025 * l.R;
    // Width and height scale separately, so a picture keeps its proportions only when the area has
    // those of 796 : 486.
    auto size = [&l](int w0, int h0) { return QSize(even(l.px * float(w0)), even(l.py * float(h0))); };
    const QSize baasje = size(68, 115);
    const QSize tegen = size(70, 134);
    const QSize verlegen = size(73, 96);
    const QSize mee = size(89, 126);
    // The four figures stand above, left of, below and right of the B-wiel. Three of them keep a
    // gap of 2.5% of R from its outer circle.
    l.figures[size_t(Figure::Baasje)] =
        QRect(QPoint(even(bx - baasje.width() / 2.0), even(by - gap - baasje.height())), baasje);
    // This one is placed from the divider instead of the wheel. At 1028 × 602 it runs from x = 527
    // to about 617, between the divider at 514 and the wheel's edge at 771 - 144 = 627.
    l.figures[size_t(Figure::Tegen)] = QRect(QPoint(x0 + even(1.025 * W / 2.0), even(by - tegen.height() / 2.0)), tegen);
    l.figures[size_t(Figure::Verlegen)] = QRect(QPoint(even(bx - verlegen.width() / 2.0), even(by + gap)), verlegen);
    l.figures[size_t(Figure::Mee)] = QRect(QPoint(even(bx + gap), even(by - mee.height() / 2.0)), mee);

    // The loop runs over the eight elements of words, so wordPlaces must hold at least as many
    // entries.
    for (size_t i = 0; i < l.words.size(); ++i)
        l.words[i] = {QLatin1String(wordPlaces[i].text), x0 + wordPlaces[i].x * l.sx, wordPlaces[i].y * l.sy};
    return l;
}

// Gives the role a teal background and black text. Both text roles are set because edit boxes
// write in Text and labels in WindowText.
QPalette tealBack(QPalette pal, QPalette::ColorRole role)
{
    pal.setColor(role, vbColor(0x00808000));
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::black);
    return pal;
}

} // namespace

WheelPlace WheelsLayout::aWheel() const
{
    return {double(aCentre.x()), double(aCentre.y()), double(R), double(r)};
}

WheelPlace WheelsLayout::bWheel() const
{
    return {double(bCentre.x()), double(bCentre.y()), double(R), double(r)};
}

QRect wheelsArea(int W, int H)
{
    // Wider than the example's 1028 : 602: the widest area of that
    // proportion, centred; otherwise the whole drawing area.
    if (qint64(W) * exampleHeight <= qint64(H) * exampleWidth)
        return QRect(0, 0, W, H);
    // At 1920 × 1000 the width becomes 1708 and the left edge (1920 - 1708) / 2 = 106. The minimum
    // of 1 keeps the width above zero when the height is 0.
    const int width = std::max(1, even(double(H) * exampleWidth / exampleHeight));
    return QRect(even((W - width) / 2.0), 0, width, H);
}

WheelsLayout wheelsLayout(int W, int H)
{
    // The layout is made on the inner area, but W and H record the whole one; the divider uses H
    // to run down its full height.
    WheelsLayout l = layoutOn(wheelsArea(W, H));
    l.W = W;
    l.H = H;
    return l;
}

void drawWheelsPicture(Surface& s, const WheelsLayout& l, const AppState& scores)
{
    s.setFontName(screenFont);
    s.setFontBold(true);
    s.setFontSize(l.wordFontSize);
    const double divider = l.area.left() + l.area.width() / 2.0;
    s.line(divider, 0, divider, l.H);
    drawScreenAWheel(s, l.aWheel(), aWheelData(scores));
    drawScreenBWheel(s, l.bWheel(), bWheelData(scores));
    for (const Figure f : allFigures) {
        const QRect& box = l.figure(f);
        s.paintPicture(screenFigure(f), box.x(), box.y(), box.width(), box.height());
    }
    // The words come last, so they lie over the wheels and pictures where they touch. print()
    // writes at the current point, which has to be set before each word.
    for (const WheelsLayout::Word& word : l.words) {
        s.setCurrent(word.x, word.y);
        s.print({word.text});
    }
}

QString nameBoxText(const AppState& scores)
{
    return scores.client.naam + QStringLiteral(" (") + scores.client.geslacht + QStringLiteral(")");
}

// ---------------------------------------------------------------------------

WielenScherm::WielenScherm() : DrawnScreen(QStringLiteral("wielen_scherm"))
{
    setBackColor(0x00FFFFFF);
    setVisibleAtLoad(false);
    setHelpContextId(helpContext);
    setFont(namedFont(screenFont, 8.25, true));

    m_images = std::make_unique<ImageList>(QList<QPair<int, QString>>{
        {1, QStringLiteral("einde")}, {2, QStringLiteral("printen")}, {3, QStringLiteral("help")}});
    // The keys given here are what onButton() compares; a key changed in one place only leaves its
    // button without effect.
    m_toolbar = new ToolbarModel(QStringLiteral("Toolbar1"),
        {toolButton(ButtonStyle::Default, 1, QStringLiteral("wielen_annuleren"), QStringLiteral(" sluiten  ")),
         toolSeparator(),
         toolButton(ButtonStyle::Default, 2, QStringLiteral("wielen_printen"), QStringLiteral(" printen relaschijven ")),
         toolSeparator(),
         toolButton(ButtonStyle::Default, 3, QStringLiteral("help"), QStringLiteral(" help...."))},
        this);
    auto* bar = new ToolbarWidget(m_toolbar, m_images.get(), this);
    bar->setFixedHeight(twipsToPixels(660));
    setBottomToolbar(bar);
    connect(m_toolbar, &ToolbarModel::buttonClick, this, &WielenScherm::onButton);

    const QFont boxFont = namedFont(screenFont, 8.25, true);
    const int boxTop = twipsToPixels(108);
    auto lineBox = [&](const QString& name, int left, int width) {
        auto* box = new QLineEdit(bar);
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setFont(boxFont);
        box->setPalette(tealBack(box->palette(), QPalette::Base));
        box->setGeometry(twipsToPixels(left), boxTop, twipsToPixels(width), twipsToPixels(345));
        // The boxes are skipped by the Tab key, but a click still lets the user select and copy
        // their text.
        box->setFocusPolicy(Qt::ClickFocus);
        return box;
    };
    m_text1 = lineBox(QStringLiteral("Text1"), 2100, 3012);
    m_text2 = new MiddleTextBox(bar);
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_text2->setReadOnly(true);
    m_text2->setFont(boxFont);
    m_text2->setPalette(tealBack(m_text2->palette(), QPalette::Base));
    // Teal also above and below the centred text.
    m_text2->setBackgroundRole(QPalette::Base);
    m_text2->setAutoFillBackground(true);
    m_text2->setGeometry(twipsToPixels(5100), boxTop, twipsToPixels(2970), twipsToPixels(345));
    m_text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // centre() subtracts this margin, so the two stay in step by themselves.
    m_text2->document()->setDocumentMargin(1);
    m_text2->setFocusPolicy(Qt::ClickFocus);
    m_text3 = lineBox(QStringLiteral("Text3"), 8100, 1308);

    // The titles are labels lying on the screen, not part of the drawing. They get their text and
    // place in placeTitle() at each activation.
    auto title = [this](const QString& name, Qt::Alignment align) {
        auto* label = new CaptionLabel(this);
        label->setObjectName(name);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
        label->setAutoFillBackground(true);
        label->setPalette(tealBack(label->palette(), QPalette::Window));
        label->setFont(namedFont(screenFont, 12, true));
        label->setAlignment(align | Qt::AlignVCenter);
        return label;
    };
    m_label1 = title(QStringLiteral("Label1"), Qt::AlignHCenter);
    m_label2 = title(QStringLiteral("Label2"), Qt::AlignHCenter);
    m_label7 = title(QStringLiteral("Label7"), Qt::AlignLeft);

    QMenu* menu = addMenu(QStringLiteral("menu_wielen"), QStringLiteral("&Menu relaschijven"));
    QAction* a = menu->addAction(QStringLiteral("Printen"));
    a->setObjectName(QStringLiteral("menu_wielen_printen"));
    connect(a, &QAction::triggered, this, &WielenScherm::printen);
    menu->addSeparator()->setObjectName(QStringLiteral("streep7"));
    a = menu->addAction(QStringLiteral("Sluiten"));
    a->setObjectName(QStringLiteral("menu_wielen_annuleren"));
    connect(a, &QAction::triggered, this, &WielenScherm::sluiten);
    QMenu* helpMenu = addMenu(QStringLiteral("menu_wielen_help"), QStringLiteral("&Help"));
    a = helpMenu->addAction(QStringLiteral("Help...."));
    a->setObjectName(QStringLiteral("menu_wielen_help2"));
    connect(a, &QAction::triggered, this, &WielenScherm::help);
    setPopupMenu(menu);
}

WielenScherm::~WielenScherm() = default;

void WielenScherm::onLoad()
{
    if (MDIForm1* frame = MDIForm1::instance())
        frame->toolbar1().setVisible(18, false);
}

// Needs m_layout to be set. The caption goes in before adjustSize(), which fits the label to it,
// and raise() puts the label in front of its sibling widgets.
void WielenScherm::placeTitle(CaptionLabel* label, double left, const QString& text)
{
    label->move(even(left), m_layout.labelTop);
    label->setCaption(text);
    label->adjustSize();
    label->raise();
}

void WielenScherm::onActivate()
{
    const AppState& scores = state();
    const QSize area = drawingArea();
    m_layout = wheelsLayout(area.width(), area.height());

    setTextFromStart(m_text1, nameBoxText(scores));
    // The cast holds because the constructor makes m_text2 a MiddleTextBox; the header knows only
    // the base class.
    static_cast<MiddleTextBox*>(m_text2)->setMiddleText(displayLines(scores.client.ingevuld_door));
    setTextFromStart(m_text3, scores.client.invuldatum);

    placeTitle(m_label1, m_layout.label1Left, QStringLiteral("    kind - opvoeder    "));
    placeTitle(m_label2, m_layout.label2Left, QStringLiteral("    kind -    "));
    placeTitle(m_label7, m_layout.label7Left, QStringLiteral(" andere kinderen "));

    {
        // The block ends the surface's life before the message below can open.
        const std::unique_ptr<Surface> surface = drawOnPicture(96);
        drawWheelsPicture(*surface, m_layout, scores);
    }

    // The wheels are drawn even without scores in memory; the message only informs and the screen
    // stays open.
    if (scores.statusvlaggen[size_t(flag::scores_in_geheugen)] == 0)
        MsgBox(QStringLiteral("Er zijn geen vragenlijsten ingevuld of geladen!    ") + QLatin1Char('\r'), vbInformation);
}

void WielenScherm::onButton(int, const QString& key)
{
    if (key == QLatin1String("wielen_annuleren"))
        sluiten();
    else if (key == QLatin1String("wielen_printen"))
        printen();
    else if (key == QLatin1String("help"))
        help();
}

void WielenScherm::printen()
{
    // The print choice opens over this screen, which stays loaded under it.
    if (ScreenHost* h = host())
        h->show(QStringLiteral("Printkeuze"));
}

// closeRequested() calls this too, so every way of closing that passes through it also restores
// the menu.
void WielenScherm::sluiten()
{
    unloadMe();
    herstellen_vragenlijstmenu();
}

void WielenScherm::help()
{
    showHelp(QStringLiteral("rlv-help-bm.hlp"), helpContext);
}

} // namespace rlv::wheels
