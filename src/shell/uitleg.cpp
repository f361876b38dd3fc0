/*
 * Shows the instructions for the questionnaire named in the shared state's huidige_vragenlijst,
 * and leads on to the screen where it is filled in. That one string drives the screen: onLoad
 * picks the text and frame title by it, verder picks the next screen by it, and mayClose decides
 * by it whether leaving needs a question. Toolbar, menu and pop-up end in the same three actions,
 * verder, sluiten and help. The layout is worked out afresh in resizeEvent, which also shrinks the
 * text until it fits the label.
 */
#include "shell/uitleg.h"

#include "platform/basics.h"
#include "platform/fonts.h"
#include "platform/ui.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"

#include <QGroupBox>
#include <algorithm>
#include <QMenu>
#include <QResizeEvent>

namespace rlv {

using namespace platform;

namespace {

// How far the label ends inside the frame's right and bottom edges at least,
// in twips (as at the design size).
constexpr float labelMargin = 100;
// In points. The shrinking in resizeEvent stops here even if the text still does not fit. It is no
// lower limit for the size computed from the window's width, which can start below it.
constexpr double smallestLabelSize = 6;

// Each array element becomes one line of the label, so an empty string in a list gives a blank
// line.
QString lines(std::initializer_list<const char*> text)
{
    return joinedLines(text, QStringLiteral("\r\n"));
}

// The three ways of choosing, shared by the lists that are answered from a choice bar. B2 leaves
// them out, because there a picture is clicked and then confirmed. The leading spaces are the
// indentation seen on the screen.
const char* const chooseA = "                   1- verplaats de keuzebalk met de muis en dubbelklik op je keuze";
const char* const chooseB = "                   2- verplaats de keuzebalk met de muis en klik op de knop met pijl naar rechts";
const char* const chooseC = "                   3- verplaats de keuzebalk met de de cursortoetsen en druk op de entertoets";

} // namespace

// The comparisons are exact and case-sensitive, and the keys must match those in uitlegTitel,
// verder and mayClose. The answer scales are lined up with spaces inside the strings, so trimming
// or re-indenting a string moves its text on the screen.
QString uitlegTekst(const QString& vragenlijst)
{
    if (vragenlijst == QLatin1String("A1_vragenlijst"))
        return lines({"Er volgen nu 16 uitspraken die betrekking hebben op hoe het betreffende KIND MET JOU OMGAAT.",
                      "Welke kleur geeft het kind aan in de relatie naar jou?",
                      "Met het kiezen van een antwoord geef je aan in hoeverre een uitspraak over de INTERACTIE-STIJL",
                      "van het kind naar jou toe van toepassing is.", "", "Er dient telkens gekozen te worden uit:",
                      "                                                        -2         veel te weinig   ",
                      "                                                        -1              te weinig   ",
                      "                                                         0               normaal    (komt voor in situaties waar dat nodig is)",
                      "                                                       +1                te veel    ",
                      "                                                       +2            veel te veel   ", "",
                      "Kiezen kun je op 3 manieren doen:", "", chooseA, chooseB, chooseC});
    if (vragenlijst == QLatin1String("A2_vragenlijst"))
        return lines({"Er volgen nu 8 uitspraken die betrekking hebben op hoe het kind bij jou oproept,",
                      "waartoe je in eerste instantie geneigd bent.",
                      "Het gaat er dus NIET om of je in werkelijkheid altijd zo reageert.", "",
                      "Er kan gekozen worden d.m.v. een driepuntsschaal:", "",
                      "                                                         nauwelijks of niet",
                      "                                                   binnen normale grenzen",
                      "                                                             duidelijk", "",
                      "Kiezen kun je op 3 manieren doen:", "", chooseA, chooseB, chooseC});
    if (vragenlijst == QLatin1String("B1_vragenlijst"))
        return lines({"LET OP:",
                      "De hierna volgende uitspraken hebben betrekking op hoe het kind OMGAAT MET ANDERE KINDEREN.",
                      "Met het kiezen van een antwoord geef je aan in hoeverre de uitspraak van toepassing is.", "",
                      "Er dient telkens gekozen te worden uit:", "",
                      "                                             niet of nauwelijks      ",
                      "                                                     te weinig          ",
                      "                                 op momenten dat het nodig is ",
                      "                                             meer dan nodig is      ",
                      "                                                 veel te veel        ", "",
                      "Kiezen kun je op 3 manieren doen:", chooseA, chooseB, chooseC});
    // B2 has its own explanation of the figures and signs in place of a list of words, and ends
    // with the confirmation button: a choice can be changed until it is confirmed.
    if (vragenlijst == QLatin1String("B2_vragenlijst"))
        return lines({"De volgende 8 uitspraken hebben betrekking op hoe andere kinderen met het betreffende kind omgaan.",
                      "D.m.v. 10 keuzes kan worden aangegeven in hoeverre de uitspraak van toepassing is.",
                      "Er kan een verschil worden aangegeven in mogelijke subgroepreakties.", "",
                      "     3 'poppetjes' verbeelden: de hele groep",
                      "     2 'poppetjes' verbeelden: de meerderheid van de groep",
                      "     1 'poppetje'  verbeeldt : de minderheid van de groep", "",
                      "Een '+' betekent: een duidelijke reactie", "Een '0' betekent: een normale reactie",
                      "Een '-' betekent: een niet of nauwelijks reactie", "",
                      "Kiezen doe je door op een grafische reactie te klikken",
                      "en die reactie met de bevestigingsknop te bevestigen.",
                      "Voordat je bevestigt kun je je keuze zo vaak herzien als je wilt."});
    // With an unknown key the screen still opens, with an empty label and no frame title; verder
    // then does nothing.
    return QString();
}

// Goes by the same keys as uitlegTekst. A new questionnaire needs an entry in both, or it gets a
// text without a title or the reverse.
QString uitlegTitel(const QString& vragenlijst)
{
    if (vragenlijst == QLatin1String("A1_vragenlijst"))
        return QStringLiteral("Vragenlijst A1   kind-opvoeder");
    if (vragenlijst == QLatin1String("A2_vragenlijst"))
        return QStringLiteral("Vragenlijst A2  opvoeder-kind");
    if (vragenlijst == QLatin1String("B1_vragenlijst"))
        return QStringLiteral("Vragenlijst B1  kind-andere kinderen");
    if (vragenlijst == QLatin1String("B2_vragenlijst"))
        return QStringLiteral("Vragenlijst B2  andere kinderen-kind");
    return QString();
}

// Builds the fixed parts only. The text waits for onLoad, and position and font size for
// resizeEvent, which uses m_frame and m_label without a null check; both must therefore be created
// here.
Uitleg::Uitleg() : ChildScreen(QStringLiteral("Uitleg"))
{
    setBackColor(0x00808000);
    setHelpContextId(420);
    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("Uitleg_frame"));
    m_frame->setFont(namedFont(QStringLiteral("MS Sans Serif"), 12, true));
    QPalette fp = m_frame->palette();
    // Qt hands a parent's palette and font on to its children. White is meant for the frame's
    // title here, so the label inside sets its own text colour and font below.
    fp.setColor(QPalette::WindowText, Qt::white);
    m_frame->setPalette(fp);
    m_label = new CaptionLabel(m_frame);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without this Qt would not fill the label with its Window colour, and the frame's background
    // would show behind the text.
    m_label->setAutoFillBackground(true);
    QPalette lp = m_label->palette();
    lp.setColor(QPalette::Window, vbColor(0x00C0C0C0));
    lp.setColor(QPalette::WindowText, Qt::black);
    m_label->setPalette(lp);
    // A starting size. resizeEvent keeps the family but replaces the size by one that follows the
    // window's width.
    m_label->setFont(namedFont(QStringLiteral("MS Sans Serif"), 9.75));

    // The numbers are the ones the toolbar buttons below name as their picture, so both lists have
    // to change together.
    m_images = std::make_unique<ImageList>(QList<QPair<int, QString>>{
        {1, QStringLiteral("einde")}, {2, QStringLiteral("volgende")}, {3, QStringLiteral("help")}});
    m_toolbar = new ToolbarModel(QStringLiteral("Toolbar1"),
        {toolButton(ButtonStyle::Default, 1, QStringLiteral("uitleg_annuleren"), QStringLiteral(" sluiten  ")),
         toolSeparator(),
         toolButton(ButtonStyle::Default, 2, QStringLiteral("uitleg_verder"), QStringLiteral(" verder met vragenlijsten ")),
         toolSeparator(), toolSeparator(),
         toolButton(ButtonStyle::Default, 3, QStringLiteral("help"), QStringLiteral(" help...."))},
        this);
    setBottomToolbar(new ToolbarWidget(m_toolbar, m_images.get(), this));
    // Buttons are told apart by key and the index is ignored, so adding or moving buttons and
    // separators cannot redirect a click. A new button does need its own branch here; an unknown
    // key is passed over.
    connect(m_toolbar, &ToolbarModel::buttonClick, this, [this](int, const QString& key) {
        if (key == QLatin1String("uitleg_annuleren"))
            sluiten();
        else if (key == QLatin1String("uitleg_verder"))
            verder();
        else if (key == QLatin1String("help"))
            help();
    });

    QMenu* menu = addMenu(QStringLiteral("uitleg_menu"), QStringLiteral("&Menu uitleg"));
    QAction* a = menu->addAction(QStringLiteral("Verder met vragenlijst"));
    a->setObjectName(QStringLiteral("menu_verder"));
    connect(a, &QAction::triggered, this, &Uitleg::verder);
    menu->addSeparator()->setObjectName(QStringLiteral("streep12"));
    a = menu->addAction(QStringLiteral("Sluiten"));
    a->setObjectName(QStringLiteral("menu_annuleren"));
    connect(a, &QAction::triggered, this, &Uitleg::sluiten);
    QMenu* helpMenu = addMenu(QStringLiteral("menu_uitleg_help"), QStringLiteral("&Help"));
    a = helpMenu->addAction(QStringLiteral("Help..."));
    a->setObjectName(QStringLiteral("menu_uitleg_help2"));
    connect(a, &QAction::triggered, this, &Uitleg::help);
    // The same menu object serves as the pop-up, so an entry added to it above turns up in both
    // places.
    setPopupMenu(menu);
}

Uitleg::~Uitleg() = default;

// Reads the questionnaire once per load; a later change of huidige_vragenlijst does not alter the
// text shown. The font is not fitted here but in resizeEvent, to whatever text the label holds at
// that moment.
void Uitleg::onLoad()
{
    const QString& current = state().screen.huidige_vragenlijst;
    m_label->setCaption(uitlegTekst(current));
    m_frame->setTitle(uitlegTitel(current));
}

void Uitleg::resizeEvent(QResizeEvent* event)
{
    ChildScreen::resizeEvent(event);
    // In twips, single precision, as the form always computed them.
    const float w = float(pixelsToTwips(width()));
    const float h = float(pixelsToTwips(height()));
    // The frame takes 16/20 of both directions. For a window of 12000 by 8000 twips it starts at
    // 1200, 400 and measures 9600 by 6400.
    const float left = w / 10, frameWidth = w * 16 / 20, top = h / 20, frameHeight = h * 16 / 20;
    // Rounding to pixels comes last, once per value, with halves going to the even neighbour: 2.5
    // becomes 2 and 3.5 becomes 4.
    auto px = [](float twips) { return int(roundHalfEven(twips / twipsPerPixel)); };
    m_frame->setGeometry(px(left), px(top), px(frameWidth), px(frameHeight));
    // The label stands where the form puts it, but ends inside the frame:
    // on a large window the form's width and height would reach past the
    // frame's right and bottom edges, and the text would wrap out of sight.
    const float labelLeft = left - 800, labelTop = top + 200;
    // Up to a window width of 12000 the first term decides, above it the second. At 12000 both
    // give 9100; at 15000 the frame is 12000 wide and the label starts at 700, so 11200 is taken
    // instead of 11500.
    const float labelWidth = std::min(frameWidth - 500, frameWidth - labelLeft - labelMargin);
    // The same for the height, with the change-over at 7000. At 8000 the label starts at 600 in a
    // frame of 6400, so 5700 is taken instead of 5750.
    const float labelHeight = std::min(frameHeight - 650, frameHeight - labelTop - labelMargin);
    m_label->setGeometry(px(labelLeft), px(labelTop), px(labelWidth), px(labelHeight));
    // One point for every 1200 twips of width: 12000 gives 10 points, 9000 gives 7.5. A width of
    // zero would give a size Qt does not accept, hence the test that follows.
    const float size = w / 12000 * 10;
    if (size > 0) {
        // The form's size, or a smaller one where the wrapped text would not
        // fit the label (a wide, low window).
        QFont f = m_label->font();
        f.setPointSizeF(size);
        // Taken after setGeometry, so that the text is measured against the new label and not the
        // previous one.
        const QSize room = m_label->contentsRect().size();
        auto fits = [this, &room](const QFont& font) {
            // The height offered is practically unlimited, so the text wraps by width alone and
            // its full height comes back. The width is still compared, because a single word wider
            // than the label cannot be wrapped.
            const QRect text = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), QSize(room.width(), 1 << 20)),
                                                               Qt::TextWordWrap | Qt::AlignLeft, m_label->text());
            return text.width() <= room.width() && text.height() <= room.height();
        };
        // Goes down in half points and lands exactly on the limit: from 6.25 the next size is 6,
        // not 5.75. A window narrower than 7200 twips starts below 6 points and skips the loop.
        while (f.pointSizeF() > smallestLabelSize && !fits(f))
            f.setPointSizeF(std::max(smallestLabelSize, f.pointSizeF() - 0.5));
        m_label->setFont(f);
    }
}

// Everything that can fail is checked before the unload, so a failure leaves this screen open
// instead of leaving the user with none.
void Uitleg::verder()
{
    const QString& current = state().screen.huidige_vragenlijst;
    QString next;
    // A1, A2 and B1 share one screen, Vragenlijst_A1; B2 has its own. Screen names and
    // questionnaire keys have their parts in opposite order and are not interchangeable.
    if (current == QLatin1String("A1_vragenlijst") || current == QLatin1String("A2_vragenlijst")
        || current == QLatin1String("B1_vragenlijst"))
        next = QStringLiteral("Vragenlijst_A1");
    else if (current == QLatin1String("B2_vragenlijst"))
        next = QStringLiteral("Vragenlijst_B2");
    ScreenHost* h = host();
    if (next.isEmpty() || !h || !ScreenHost::isRegistered(next))
        return;
    // From here on only the locals h and next are used, which do not depend on this screen still
    // being there.
    unloadMe();
    h->show(next);
}

// Also reached through closeRequested. If answersMayGo returns false the screen stays as it is;
// the questionnaire menu is restored only after the unload. Unlike mayClose, this makes no
// exception for A1.
void Uitleg::sluiten()
{
    if (!answersMayGo(QStringLiteral("vragen")))
        return;
    unloadMe();
    herstellen_vragenlijstmenu();
}

// The order of the two tests matters: for A1 the first one settles it, and answersMayGo is not
// called at all.
bool Uitleg::mayClose()
{
    // Before A1 no answer of the series is given yet.
    return state().screen.huidige_vragenlijst == QLatin1String("A1_vragenlijst") || answersMayGo(QStringLiteral("vragen"));
}

// The context number is the one given to setHelpContextId in the constructor; keep the two equal.
void Uitleg::help()
{
    showHelp(QStringLiteral("rlv-help-bm.hlp"), 420);
}

// Has to run before the screen is asked for by name. The factory makes a new Uitleg at each call,
// so no state is carried over in the object itself.
void registerUitleg()
{
    ScreenHost::registerScreen(QStringLiteral("Uitleg"), [] { return new Uitleg; });
}

} // namespace rlv
