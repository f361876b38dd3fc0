/*
 * Runs the three follow-up screens with one class, whose differences in names, texts, menus and
 * targets come from a fixed table per view. The constructor builds toolbar, title, captions and
 * menus from that table; onActivate computes the grid, draws the wheels and places the captions.
 * Toolbar clicks and menu choices both arrive in onButton as a key, which leads to closing, going
 * back, printing, switching or help. Switching keeps the loaded measurements in the shared store,
 * while going back to loading wipes them.
 */
#include "followup/followup_screens.h"

#include "followup/followup_store.h"
#include "followup/followup_wheels.h"
#include "followup/volgladen.h"
#include "platform/basics.h"
#include "platform/captionbox.h"
#include "platform/fonts.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"

#include <QGroupBox>
#include <QMenu>

namespace rlv {

using namespace platform;

namespace {

constexpr int helpContext = 320;

// The key is both the button's identity and what onButton compares, so within one view the keys
// must differ.
struct Command {
    const char* key;
    const char* tooltip;
};

struct MenuItem {
    const char* name;
    const char* caption;
    int command; // the toolbar position of the command: 1 close, 2 back, 5 print, 8/9 switch, 12 help
};

// The tables below fill this by position, so the order of the fields is part of the data: a field
// added or moved here must be added or moved in all three of them.
struct ScreenSetup {
    const char* form;
    int frameWidth;
    QRect titleBox; // twips, in the frame
    Qt::Alignment titleAlignment;
    const char* title;
    // Toolbar positions 1, 2, 5, 8, 9, 12.
    Command close, back, print, switch8, switch9, help;
    // Where the buttons at positions 8 and 9 lead. They are always the two views other than the
    // screen's own.
    FollowUpView to8;
    FollowUpView to9;
    const char* menu1;
    const char* menu1Caption;
    MenuItem back1, print1, close1;
    const char* separator;
    const char* menu2;
    const char* menu2Caption;
    MenuItem switchItem1, switchItem2;
    const char* menu3;
    const char* menu3Caption;
    MenuItem help1;
    const char* helpFile;
    // Numbers from the image list the constructor makes: the A screen has 3 and 4, the pictures
    // volg_b and volg_ab, matching its targets B and AB.
    int images[2]; // the pictures of positions 8 and 9
};

// The tables are static, so the returned reference stays valid for the whole run, even after the
// screen that asked for it is gone.
const ScreenSetup& setupOf(FollowUpView view)
{
    static const ScreenSetup a{
        "volgwielen", 4695, QRect(60, 60, 4515, 315), Qt::AlignHCenter, "Relaschijven »KIND - OPVOEDER«",
        {"volgA_einde", " sluiten "}, {"volgA_terugladen", " terug naar laden "}, {"printen_A_volgwielen", ""},
        {"naar_B_wielen", " relaschijven »kind - andere kinderen« "},
        {"naar_AB_wielen", " »kind-opvoeder« / »kind-andere kinderen«"}, {"volgA_help", ""},
        FollowUpView::B, FollowUpView::AB,
        "menu_volg_Awielen", "&Menu A-wielen",
        {"menu_volg_Awielen_terugladen", "Terug naar Laden", 2}, {"menu_volg_Awielen_printen", "Printen", 5},
        {"menu_volg_Awielen_annuleer", "Sluiten", 1}, "streep_volg_Awielen",
        "menu_volg_wielen", "&Relaschijven",
        {"menu_volg_wielen_B", "Kind-andere kinderen", 8}, {"menu_volg_wielen_AB", "Kind-opvoeder / kind andere kinderen", 9},
        "menu_volg_help", "&Help", {"menu_volg_help2", "Help...", 12}, "rlv-help.hlp", {3, 4}};
    static const ScreenSetup b{
        "volg_B_wielen", 5235, QRect(0, 60, 5295, 315), Qt::AlignHCenter, "Relaschijven »KIND - ANDERE KINDEREN«",
        {"volg_B_annuleer", " sluiten "}, {"volgB_terugladen", " terug naar laden "}, {"printen_B_volgwielen", " printen "},
        {"naar_A_wielen", " relaschijven »kind - opvoeder«  "},
        {"naar_AB_wielen", " »kind-opvoeder« / »kind-andere kinderen«"}, {"volgB_help", ""},
        FollowUpView::A, FollowUpView::AB,
        "menu_volg_Bwielen", "&Menu B-wielen",
        {"menu_volg_Bwielen_terugladen", "Terug naar laden", 2}, {"menu_volg_Bwielen_printen", "Printen", 5},
        {"menu_volg_Bwielen_annuleer", "Sluiten", 1}, "streep_volg_Bwielen",
        "menu_volg_wielen_A_AB", "&Relaschijven",
        {"menu_wielen_A", "Kind-opvoeder", 8}, {"menu_volg_wielen_AB", "Kind-opvoeder / kind andere kinderen", 9},
        "menu_volgB_help", "&Help", {"menu_volgB_help2", "Help...", 12}, "rlv-help.hlp", {2, 4}};
    static const ScreenSetup ab{
        "volg_AB_wielen", 5415, QRect(60, 60, 5355, 315), Qt::AlignLeft, "»KIND-OPVOEDER« / »KIND-ANDERE KINDEREN«",
        {"volg_AB_annuleer", " sluiten "}, {"volgAB_terugladen", " terug naar laden"}, {"printen_AB_volgwielen", " printen "},
        {"naar_A_wielen", " relaschijven »kind - opvoeder«  "},
        {"naar_B_wielen", " relaschijven »kind - andere kinderen« "}, {"volgAB_help", ""},
        FollowUpView::A, FollowUpView::B,
        "menu_volg_AB_wielen", "&Menu AB-wielen",
        {"menu_volg_AB_wielen_terugladen", "Terug naar laden", 2}, {"menu_volg_AB_wielen_printen", "Printen", 5},
        {"menu_volg_ABwielen_annuleer", "Sluiten", 1}, "streep_volg_ABwielen",
        "menu_volg_wielen_AB", "&Relaschijven",
        {"menu_volg_wielen_A", "Kind-opvoeder", 8}, {"menu_volg_wielen_B", "Kind-andere kinderen", 9},
        "menu_volgAB_help", "&Help", {"menu_volgAB_help2", "Help...", 12}, "rlv-help-bm.hlp", {2, 3}};
    switch (view) {
    case FollowUpView::A: return a;
    case FollowUpView::B: return b;
    case FollowUpView::AB: break;
    }
    return ab;
}

// The texts contain characters outside ASCII, such as the » marks, so they are decoded explicitly
// as UTF-8.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

QString FollowUpScreen::formName(FollowUpView view)
{
    return u(setupOf(view).form);
}

// The base class needs the form name first, which is possible because formName works from the view
// alone and touches no member.
FollowUpScreen::FollowUpScreen(FollowUpView view) : DrawnScreen(formName(view)), m_view(view)
{
    const ScreenSetup& set = setupOf(view);
    setBackColor(0x00808080);
    setControlBox(false);
    setMinButton(false);

    m_images = std::make_unique<ImageList>(QList<QPair<int, QString>>{{1, QStringLiteral("einde")},
                                                                      {2, QStringLiteral("volg_a")},
                                                                      {3, QStringLiteral("volg_b")},
                                                                      {4, QStringLiteral("volg_ab")},
                                                                      {5, QStringLiteral("printen")},
                                                                      {6, QStringLiteral("help")},
                                                                      {7, QStringLiteral("vorige")}});
    using S = ButtonStyle;
    auto button = [](int image, const Command& c) { return toolButton(S::Default, image, u(c.key), u(c.tooltip)); };
    // Separators count as positions too. That is why printing is at 5 and help at 12, the numbers
    // the menu tables and onLoad rely on; adding or removing a separator shifts them.
    m_toolbar = new ToolbarModel(QStringLiteral("Toolbar1"),
        {button(1, set.close), button(7, set.back), toolSeparator(), toolSeparator(), button(5, set.print),
         toolSeparator(), toolSeparator(), button(set.images[0], set.switch8), button(set.images[1], set.switch9),
         toolSeparator(), toolSeparator(), button(6, set.help)},
        this);
    auto* bar = new ToolbarWidget(m_toolbar, m_images.get(), this);
    bar->setFixedHeight(twipsToPixels(660));
    setBottomToolbar(bar);
    connect(m_toolbar, &ToolbarModel::buttonClick, this, &FollowUpScreen::onButton);

    CaptionBoxSetup title;
    title.boxName = QStringLiteral("Frame1");
    title.labelName = QStringLiteral("Label2");
    title.caption = u(set.title);
    title.box = twipsRect(4440, 120, set.frameWidth, 435);
    title.label = twipsRect(set.titleBox.x(), set.titleBox.y(), set.titleBox.width(), set.titleBox.height());
    title.boxColor = 0x00808000;
    title.font = namedFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    title.alignment = set.titleAlignment | Qt::AlignVCenter;
    m_title = addCaptionBox(bar, title);

    // One label for each wheel place, stored under the place's own number from 1. They start
    // hidden and without a position, as both depend on the grid and the data known in onActivate.
    for (int p = 1; p <= 8; ++p) {
        auto* label = new CaptionLabel(this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(p));
        label->resize(twipsToPixels(followup::captionWidth), twipsToPixels(followup::captionHeight));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        label->setFont(namedFont(QStringLiteral("arial"), 8));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, windowTextColor());
        label->setPalette(pal);
        label->setAutoFillBackground(false); // transparent over the drawing
        label->hide();
        m_captions[size_t(p)] = label;
    }

    // A menu item has no action of its own: its toolbar position is turned into that button's key,
    // and choosing it calls onButton just as a click does. Print, for instance, goes from 5 to
    // "printen_A_volgwielen" on the A screen. The toolbar must therefore exist before the menus
    // are built.
    auto item = [this](QMenu* menu, const MenuItem& it) {
        QAction* a = menu->addAction(u(it.caption));
        a->setObjectName(u(it.name));
        const QString key = m_toolbar->key(it.command);
        // The key is captured by value because the connection outlives this constructor. The 0 is
        // a filler, since onButton ignores its first argument.
        connect(a, &QAction::triggered, this, [this, key] { onButton(0, key); });
    };
    QMenu* first = addMenu(u(set.menu1), u(set.menu1Caption));
    item(first, set.back1);
    item(first, set.print1);
    first->addSeparator()->setObjectName(u(set.separator));
    item(first, set.close1);
    QMenu* views = addMenu(u(set.menu2), u(set.menu2Caption));
    item(views, set.switchItem1);
    item(views, set.switchItem2);
    QMenu* helpMenu = addMenu(u(set.menu3), u(set.menu3Caption));
    item(helpMenu, set.help1);
    // The popup menu is the first menu itself, not a copy, so both offer the same actions.
    setPopupMenu(first);
}

FollowUpScreen::~FollowUpScreen() = default;

// Files are stored from measurement 1 upwards, so a name at 5 means more than four were loaded.
// The AB screen is left out of the test because its position 9 leads to the B view.
void FollowUpScreen::onLoad()
{
    // The view of both shows measurements 1..4 only: no way there from a
    // view of more than four.
    if (m_view != FollowUpView::AB && !followUpStore().volg_namen[5].isEmpty())
        m_toolbar->setVisible(9, false);
}

void FollowUpScreen::onActivate()
{
    const QSize area = drawingArea();
    // The area is in pixels and the grid works in twips. It is computed anew at each activation,
    // before the drawing and the captions that both use it.
    m_grid = followup::followUpGrid(area.width() * twipsPerPixel, area.height() * twipsPerPixel);
    FollowUpStore& store = followUpStore();
    AppState& app = state();
    const std::unique_ptr<Surface> surface = drawOnPicture(1440);
    // The callback receives the wheel place p and the measurement m separately: p selects the
    // label and its position, m the text and the age test. They need not be equal.
    followup::drawView(*surface, m_view, m_grid, store, app.screen.schakelaar, [&](int p, int m) {
        CaptionLabel* label = m_captions[size_t(p)];
        const QPoint place = m_grid.captionPlace(p);
        label->move(twipsToPixels(place.x()), twipsToPixels(place.y()));
        app.text.werktekst = followup::captionText(store, m);
        label->setCaption(app.text.werktekst);
        // The same condition as on paper: a measurement without an age gets no caption. The label
        // still receives its text and place, but is not shown.
        if (!store.volg_leeftijden[m].isEmpty())
            label->show();
    });
}

// Keys are compared with this view's own table, so the same key can sit at different positions:
// "naar_B_wielen" is position 8 on the A screen and 9 on the AB screen, and leads to B from both.
// A key that matches nothing is ignored.
void FollowUpScreen::onButton(int, const QString& key)
{
    const ScreenSetup& set = setupOf(m_view);
    if (key == u(set.close.key))
        sluiten();
    else if (key == u(set.back.key))
        terugNaarLaden();
    else if (key == u(set.print.key))
        printen();
    else if (key == u(set.switch8.key))
        naar(set.to8);
    else if (key == u(set.switch9.key))
        naar(set.to9);
    else if (key == u(set.help.key))
        help();
}

// Leaves the follow-up system's screens altogether: this screen goes first, then the loading
// screen behind it, and after that the toolbar and the questionnaire menu are dealt with.
void FollowUpScreen::sluiten()
{
    enterProgramFolder();
    // Fetched while the screen is still loaded; the steps after unloadMe use this local pointer
    // instead of asking the screen again.
    ScreenHost* h = host();
    unloadMe();
    if (h)
        h->unload(QStringLiteral("Volgladen"));
    releaseVolgToolbar();
    herstellen_vragenlijstmenu();
    starten_volgsysteem();
}

void FollowUpScreen::terugNaarLaden()
{
    ScreenHost* h = host();
    unloadMe();
    // Wiped before the checks below, so the measurements are gone even when there is no host or
    // loading screen to return to.
    wissen_volgdata();
    if (!h)
        return;
    // Looks for the loading screen that is still loaded and does not create one; without it the
    // function stops here.
    auto* loading = h->find<Volgladen>(QStringLiteral("Volgladen"));
    if (!loading)
        return;
    if (state().screen.schakelaar == 1)
        loading->toolbar().setPressed(9, true); // pressed, not clicked
    // The frame is made visible before the screen is shown, so the screen appears with it in
    // place.
    loading->frame1()->setVisible(true);
    h->show(QStringLiteral("Volgladen"));
}

// The present screen is unloaded before the other is shown, so the two are not open together. The
// store is left alone, and the next view draws the same measurements.
void FollowUpScreen::naar(FollowUpView other)
{
    ScreenHost* h = host();
    unloadMe();
    if (h)
        h->show(formName(other));
}

// Prints from the store through the page code, not from the picture on the screen, so the window's
// size has no influence on the paper.
void FollowUpScreen::printen()
{
    printFollowUpView(m_view);
}

void FollowUpScreen::help()
{
    showHelp(u(setupOf(m_view).helpFile), helpContext);
}

// Must run before a view is first shown, since naar asks the host for it by this same form name.
// Each factory captures its view by value, because the loop variable is gone by the time the
// factory is called.
void registerFollowUpViews()
{
    for (const FollowUpView view : {FollowUpView::A, FollowUpView::B, FollowUpView::AB})
        ScreenHost::registerScreen(FollowUpScreen::formName(view), [view] { return new FollowUpScreen(view); });
}

} // namespace rlv
