/*
 * Shows the current child's scores as a table and leads on to printing, to the wheels screen or
 * back to the questionnaire menu. The table is drawn by drawScoreTable, a free function that needs
 * only a surface and the state, so it does not depend on the screen class. ScoresScherm calls it
 * at each activation, after checking that there are scores in memory. Toolbar, menu and pop-up all
 * end in the same four actions.
 */
#include "wheels/scores_scherm.h"

#include "platform/basics.h"
#include "platform/fonts.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "printing/pages.h"
#include "printing/print_service.h"
#include "printing/printen_uitslag.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"
#include "wheels/wheel_model.h"

#include <QMenu>

#include <algorithm>

namespace rlv::wheels {

using namespace platform;

namespace {

// Used for the screen's own help context and by help(), so that both open the same topic.
constexpr int helpContext = 480;
// The print set-up dialog instead of the print dialog.
constexpr long printSetupFlags = 64;

} // namespace

// The segments run down from 2 and wrap from 1 to 8, ending at 3, so each of the eight occurs
// once. The array is static, so the returned reference stays valid.
const std::array<ScoreRow, 8>& scoreRows()
{
    static const std::array<ScoreRow, 8> rows{{
        {"Leiden", 2},
        {"Zorgen", 1},
        {"Volgen", 8},
        {"Afwachten", 7},
        {"Terugtrekken", 6},
        {"Protesteren", 5},
        {"Strijden", 4},
        {"Winnen", 3},
    }};
    return rows;
}

void drawScoreTable(Surface& s, const AppState& scores)
{
    // The symbols of the ring questions, built afresh for every drawing.
    std::array<QString, 9> a2{};
    // Questions count from 1 to 8 and are used as the index directly; slot 0 stays empty.
    std::array<QString, 9> b2{};
    for (int q = 1; q <= 8; ++q) {
        a2[size_t(q)] = a2Symbol(scores.answers.antwoorden_A2[size_t(q)]);
        b2[size_t(q)] = groupTriple(scores.answers.antwoorden_B2[size_t(q)]);
    }

    // Both factors are 1 on a surface of 12000 by 7395. On one 6000 wide sx is 0.5, and the column
    // at 4000 starts at 500 + 2000 = 2500.
    const float sx = float(s.scaleWidth() / 12000.0);
    const float sy = float(s.scaleHeight() / 7395.0);
    // 11 × sx points, but where the area is wider than the layout's own
    // proportion the text follows the height, so that every row still fits.
    s.setFontSize(11.0f * std::min(sx, sy));
    s.box(1250 * sx, 700 * sy, 10500 * sx, 1500 * sy);

    // Columns: x from the left of the frame, the 500 not scaled.
    auto at = [&](int x) { s.setCurrentX(500 + float(x) * sx); };
    // An open print stays on its line, so the next at() can set the following column beside it.
    // The last print of a line leaves this out and thereby moves on to the next line.
    const LineEnd open = LineEnd::KeepOpen;
    const ClientData& c = scores.client;

    // From here the text flows down by line height, since at() sets only the horizontal position.
    // Only the rule under the headings sets the height anew.
    s.setCurrentY(800 * sy);
    at(1000);
    s.print({"Naam: ", c.naam, " (", c.geslacht, ")"}, open);
    at(6000);
    s.print({"Ingevuld door: ", c.ingevuld_door});
    at(1000);
    s.print({"Leeftijd: ", c.leeftijd, " ", " jaar"}, open);
    at(6000);
    s.print({"Datum: ", c.invuldatum});
    s.newLine();
    s.newLine();
    at(4000);
    s.print({"A1"}, open);
    at(5500);
    s.print({"A2"}, open);
    at(7000);
    s.print({"B1"}, open);
    at(8500);
    s.print({"B2"});

    // The line leaves the cursor at its end, where the rows start from.
    s.line(4000 * sx, 2200 * sy, 10500 * sx, 2200 * sy);
    s.newLine();
    const auto& rows = scoreRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int segment = rows[i].segment;
        // Two numberings meet here: the A and B scores are indexed by segment, the A2 and B2
        // symbols by ring question. Swapping them would compile but put values in the wrong row.
        const int q = ringQuestion(segment);
        at(1000);
        s.print({QLatin1String(rows[i].label)}, open);
        at(4000);
        s.print({Num(shownScore(scores.scores.scores_A[size_t(segment)]))}, open);
        at(5500);
        s.print({a2[size_t(q)]}, open);
        at(7000);
        s.print({Num(shownScore(scores.scores.scores_B[size_t(segment)]))}, open);
        at(8500);
        s.print({b2[size_t(q)]});
        // Leaves a blank line between rows but none after the last. With the step below the rule
        // this takes 16 lines; at design size 7395 - 2200 = 5195 twips remain for them, about 324
        // each.
        if (i + 1 < rows.size())
            s.newLine();
    }
}

// ---------------------------------------------------------------------------

ScoresScherm::ScoresScherm() : DrawnScreen(QStringLiteral("scores_scherm"))
{
    setBackColor(0x00808080);
    setHelpContextId(helpContext);
    setFont(namedFont(QStringLiteral("MS Sans Serif"), 8.25));

    m_label1 = new CaptionLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_label1->setLineWidth(1);
    m_label1->setAttribute(Qt::WA_TransparentForMouseEvents); // the background's pop-up stays reachable
    // The label serves as a border and has no text of its own. Its place is fixed here, its size
    // is set in onActivate.
    m_label1->setCaption(QStringLiteral("  "));
    m_label1->move(twipsToPixels(300), twipsToPixels(195));

    m_images = std::make_unique<ImageList>(QList<QPair<int, QString>>{{1, QStringLiteral("einde")},
                                                                      {2, QStringLiteral("printen")},
                                                                      {3, QStringLiteral("wielen")},
                                                                      {4, QStringLiteral("help")}});
    // The picture numbers refer to the image list above, and the keys are what onButton compares;
    // the texts can change freely.
    m_toolbar = new ToolbarModel(QStringLiteral("Toolbar1"),
        {toolButton(ButtonStyle::Default, 1, QStringLiteral("scores_annuleren"), QStringLiteral(" sluiten  ")),
         toolSeparator(), toolSeparator(),
         toolButton(ButtonStyle::Default, 2, QStringLiteral("scores_printen"), QStringLiteral(" printen scores ")),
         toolButton(ButtonStyle::Default, 3, QStringLiteral("scores_wielen"), QStringLiteral(" relaschijven ")),
         toolSeparator(), toolSeparator(),
         toolButton(ButtonStyle::Default, 4, QStringLiteral("help"), QStringLiteral(" help...."))},
        this);
    setBottomToolbar(new ToolbarWidget(m_toolbar, m_images.get(), this));
    connect(m_toolbar, &ToolbarModel::buttonClick, this, &ScoresScherm::onButton);

    QMenu* menu = addMenu(QStringLiteral("menu_scores"), QStringLiteral("&Menu scores"));
    QAction* a = menu->addAction(QStringLiteral("Printen"));
    a->setObjectName(QStringLiteral("menu_scores_printen"));
    connect(a, &QAction::triggered, this, &ScoresScherm::printen);
    a = menu->addAction(QStringLiteral("Relaschijven"));
    a->setObjectName(QStringLiteral("menu_scores_wielen"));
    connect(a, &QAction::triggered, this, &ScoresScherm::naarWielen);
    menu->addSeparator();
    a = menu->addAction(QStringLiteral("Sluiten"));
    a->setObjectName(QStringLiteral("menu_scores_annuleren"));
    connect(a, &QAction::triggered, this, &ScoresScherm::sluiten);
    QMenu* helpMenu = addMenu(QStringLiteral("menu_scores_help"), QStringLiteral("&Help"));
    a = helpMenu->addAction(QStringLiteral("Help...."));
    a->setObjectName(QStringLiteral("menu_scores_help2"));
    connect(a, &QAction::triggered, this, &ScoresScherm::help);
    setPopupMenu(menu);
}

ScoresScherm::~ScoresScherm() = default;

// The main window may be absent, so its toolbar is touched only after a check.
void ScoresScherm::onLoad()
{
    if (MDIForm1* frame = MDIForm1::instance())
        frame->toolbar1().setVisible(18, false);
}

void ScoresScherm::onActivate()
{
    // The frame: the form's outer size less 1200 by 1100 twips.
    m_label1->resize(twipsToPixels(pixelsToTwips(width()) - 1200), twipsToPixels(pixelsToTwips(height()) - 1100));

    // Without scores the screen announces this and closes itself. The return is needed, because
    // otherwise the table would be drawn on a screen that has just been unloaded.
    if (state().statusvlaggen[size_t(flag::scores_in_geheugen)] == 0) {
        MsgBox(QStringLiteral("Er zijn geen vragenlijsten ingevuld of geladen!    ") + QLatin1Char('\r'), vbInformation);
        unloadMe();
        herstellen_vragenlijstmenu();
        return;
    }

    // Drawn anew at every activation, so scores that changed in the meantime show up when the user
    // comes back.
    const std::unique_ptr<Surface> surface = drawOnPicture(1440);
    drawScoreTable(*surface, state());
}

void ScoresScherm::onButton(int, const QString& key)
{
    if (key == QLatin1String("scores_printen"))
        printen();
    else if (key == QLatin1String("scores_wielen"))
        naarWielen();
    else if (key == QLatin1String("scores_annuleren"))
        sluiten();
    else if (key == QLatin1String("help"))
        help();
}

void ScoresScherm::printen()
{
    // Until a results page is installed the entry does nothing.
    if (!printen_uitslag_procedure())
        return;
    try {
        PrintSetupRequest request;
        request.flags = printSetupFlags;
        // Fits the request to the results page before the dialog opens; after setUpPrinter it
        // would come too late to affect what the dialog is given.
        printing::showPageIn(request, printing::uitslagPage().setup);
        if (!setUpPrinter(request))
            return; // Cancel: nothing printed, no message
        printen_uitslag();
    } catch (...) {
        // Every error of the dialog or the page ends the action silently.
    }
}

void ScoresScherm::naarWielen()
{
    if (MDIForm1* frame = MDIForm1::instance()) {
        ToolbarModel& toolbar1 = frame->toolbar1();
        // The bar is enabled just for pressing the button and is left disabled afterwards,
        // whatever its state was before.
        toolbar1.setEnabled(true);
        toolbar1.setPressed(8, true); // releases the score-table button of its group
        toolbar1.setEnabled(false);
    }
    // The host is fetched before the unload, so that the next screen can be shown without using
    // this one again. Without a host the screen just closes.
    ScreenHost* h = host();
    unloadMe();
    if (h)
        h->show(QStringLiteral("wielen_scherm"));
}

// Closes without asking, and changes nothing in the scores. The window's own close request ends
// here too.
void ScoresScherm::sluiten()
{
    unloadMe();
    herstellen_vragenlijstmenu();
}

void ScoresScherm::help()
{
    showHelp(QStringLiteral("rlv-help-bm.hlp"), helpContext);
}

} // namespace rlv::wheels
