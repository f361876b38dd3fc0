/*
 * Builds the frame window and runs its three modes, which differ in the toolbar, the frame menus
 * and the opening picture on show. Toolbar buttons and menu items end in the same private methods;
 * openScreen locks Toolbar1 while it opens a questionnaire screen, and herstellen_vragenlijstmenu
 * frees it again. The screen host reports a change of active screen, and updateMenuBar then
 * refills the menu bar. Closing the window and the end of a desktop session share mayEnd, which
 * asks before unsaved work is lost. The free functions near the end reach the one frame through
 * instance(), so callers need no pointer to it.
 */
#include "shell/mainwindow.h"

#include "followup/followup_store.h"
#include "platform/basics.h"
#include "platform/captionbox.h"
#include "platform/fonts.h"
#include "platform/pictures.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "scores/current_scores.h"
#include "shell/application.h"
#include "shell/openingsscherm.h"
#include "shell/registry.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>

namespace rlv {

using namespace platform;

namespace {

// Returns a reference, so that the constructor and destructor can write the pointer while
// instance() only reads it.
MDIForm1*& theFrame()
{
    static MDIForm1* frame = nullptr;
    return frame;
}

} // namespace

MDIForm1* MDIForm1::instance()
{
    return theFrame();
}

// The order counts: the toolbars and menus must exist before the options can reveal their hidden
// entries, and buildMenus creates the menus without putting them in the bar, so updateMenuBar has
// to follow. No screen is shown here; that waits for activateOnce.
MDIForm1::MDIForm1(const StartOptions& options)
{
    // Set first, so that whatever runs during the rest of the construction already finds the frame
    // through instance().
    theFrame() = this;
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Relavisor Brumo v.3"));
    setWindowIcon(applicationIcon());

    // Start-up, before anything is shown.
    state().text.versieregel = tagLine();
    enterProgramFolder();

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("MDIClient"));
    m_area->setBackground(vbColor(0x8000000C));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);

    m_host = std::make_unique<ScreenHost>(m_area);
    // The callback reads this frame's menus, so the destructor takes it off before it deletes
    // them.
    m_host->onActiveChanged = [this](ChildScreen* s) { updateMenuBar(s); };

    // The desktop ending the session asks what the close box asks, and
    // Annuleren there keeps the session (and the program) going.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        // When the session manager allows no interaction, no question may be put and the session
        // simply goes on ending. After a question, release() must hand the turn back to other
        // programs, whether or not cancel() follows.
        if (!manager.allowsInteraction())
            return;
        const bool agreed = sessionMayEnd();
        manager.release();
        if (!agreed)
            manager.cancel();
    });

    // Must come before a click can arrive: openScreen and volgsysteemLaden do nothing for a form
    // name that is not registered.
    registerAllScreens();
    buildToolbars();
    buildMenus();
    if (options.alleOnderdelen) {
        // The entries of the follow-up system and of the report, kept hidden
        // otherwise; the menu item stays disabled until a screen enables it.
        m_toolbarHoofdmenu->setVisible(5, true);
        m_toolbar1->setVisible(10, true);
        m_items.value(QStringLiteral("Scherm_Verslag"))->setVisible(true);
    }
    updateMenuBar(nullptr);

    auto* f1 = new QAction(this);
    f1->setObjectName(QStringLiteral("F1_help"));
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    f1->setShortcutContext(Qt::WindowShortcut);
    connect(f1, &QAction::triggered, this, &MDIForm1::helpForActiveWindow);
    addAction(f1);

    // Maximised; without a window manager that honours it, as large as the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    else
        resize(1024, 768);
    setWindowState(Qt::WindowMaximized);

    auto* closeScreen = new QAction(this);
    closeScreen->setObjectName(QStringLiteral("CtrlF4_sluiten"));
    closeScreen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    closeScreen->setShortcutContext(Qt::WindowShortcut);
    connect(closeScreen, &QAction::triggered, this, [this] { m_host->closeActive(); });
    addAction(closeScreen);
}

// The host is told that the program is ending and loses its callback before the menus go;
// otherwise a late change of active screen would make updateMenuBar walk over deleted menus.
MDIForm1::~MDIForm1()
{
    m_host->setEnding(true);
    m_host->onActiveChanged = nullptr;
    menuBar()->clear();
    // The menus were made without a parent and are owned through this list. The bar is emptied
    // first, so that it holds none of their actions when they are deleted.
    qDeleteAll(m_menuOrder);
    if (theFrame() == this)
        theFrame() = nullptr;
}

// Button numbers used elsewhere are positions in these lists, counted from 1 with the separators
// included. In Toolbar1, einde is 1, two separators take 2 and 3, makenlijst is 4, and help comes
// out at 18. Adding or removing an entry shifts the numbers in openScreen's callers and in the
// mode methods.
void MDIForm1::buildToolbars()
{
    // The numbers are keys, not positions, so gaps are allowed; the second argument of toolButton
    // picks a picture by this key.
    m_imageList1 = std::make_unique<ImageList>(QList<QPair<int, QString>>{
        {1, QStringLiteral("einde")},       {2, QStringLiteral("wielen")},
        {3, QStringLiteral("vragenlijst")}, {4, QStringLiteral("bewaren")},
        {5, QStringLiteral("verslag")},     {8, QStringLiteral("laden")},
        {10, QStringLiteral("over")},       {14, QStringLiteral("cijfers")},
        {16, QStringLiteral("relavisor")},  {17, QStringLiteral("volgsysteem")},
        {18, QStringLiteral("typin")},      {20, QStringLiteral("handelingsplan")},
        {21, QStringLiteral("help")},       {24, QStringLiteral("einde_serie")},
    });

    using S = ButtonStyle;
    // Here relavisor is button 4, volgsysteem 5, about 9 and help 10. The false on volgsysteem
    // hides it at first; the constructor shows it under alleOnderdelen.
    m_toolbarHoofdmenu = new ToolbarModel(QStringLiteral("Toolbar_hoofdmenu"),
        {toolButton(S::Default, 24, QStringLiteral("einde rlv-serie"), QStringLiteral("Einde RLV-serie")),
         toolSeparator(), toolSeparator(),
         toolButton(S::Group, 16, QStringLiteral("relavisor"), QStringLiteral("Relavisor")),
         toolButton(S::Group, 17, QStringLiteral("volgsysteem"), QStringLiteral("RLV-volgsysteem"), false),
         toolSeparator(), toolSeparator(), toolSeparator(),
         toolButton(S::Check, 10, QStringLiteral("about"), QStringLiteral("over.....")),
         toolButton(S::Default, 21, QStringLiteral("help"), QStringLiteral(" help..."))},
        this);

    m_toolbar1 = new ToolbarModel(QStringLiteral("Toolbar1"),
        {toolButton(S::Default, 1, QStringLiteral("einde"), QStringLiteral("einde RLV")),
         toolSeparator(), toolSeparator(),
         toolButton(S::Group, 3, QStringLiteral("makenlijst"), QStringLiteral("invullen vragenlijst")),
         toolButton(S::Group, 18, QStringLiteral("typ_in"), QStringLiteral("typ-in scores")),
         toolSeparator(), toolSeparator(),
         toolButton(S::Group, 2, QStringLiteral("wielen_scherm"), QStringLiteral("rlv-wielen")),
         toolButton(S::Group, 14, QStringLiteral("scores_scherm"), QStringLiteral("uitslag in cijfers")),
         toolButton(S::Group, 5, QStringLiteral("verslag_scherm"), QStringLiteral("verslag"), false),
         toolButton(S::Group, 20, QStringLiteral("handelingsplan_scherm"), QStringLiteral("handelingsplan"), false),
         toolSeparator(), toolSeparator(),
         toolButton(S::Group, 8, QStringLiteral("rlv-scores_laden"), QStringLiteral("laden rlv-scores")),
         toolButton(S::Group, 4, QStringLiteral("rlv-scores_bewaren"), QStringLiteral("bewaren rlv-scores")),
         toolSeparator(), toolSeparator(),
         toolButton(S::Default, 21, QStringLiteral("help"), QStringLiteral(" help...."))},
        this);

    // Here volg_laden is button 4 and help is 7, the two numbers volgsysteemLaden uses.
    m_toolbarVolg = new ToolbarModel(QStringLiteral("Toolbar_volg"),
        {toolButton(S::Default, 1, QStringLiteral("volg_annuleer"), QStringLiteral(" einde volgsysteem ")),
         toolSeparator(), toolSeparator(),
         toolButton(S::Default, 8, QStringLiteral("volg_laden"), QStringLiteral(" laden rlv-scores ")),
         toolSeparator(), toolSeparator(),
         toolButton(S::Default, 21, QStringLiteral("help"), QStringLiteral(" help...."))},
        this);

    bool first = true;
    for (ToolbarModel* model : {m_toolbarHoofdmenu, m_toolbar1, m_toolbarVolg}) {
        auto* widget = new ToolbarWidget(model, m_imageList1.get(), this);
        widget->setFixedHeight(twipsToPixels(660));
        // A break before the second and third toolbar gives each a row of its own; the first needs
        // none.
        if (!first)
            addToolBarBreak(Qt::TopToolBarArea);
        first = false;
        addToolBar(Qt::TopToolBarArea, widget);
        // The widgets are found by the model's object name, so the names given above must match
        // the strings passed to toolbarWidget.
        m_toolbarWidgets.insert(model->objectName(), widget);
        if (model != m_toolbarHoofdmenu)
            widget->hide(); // the main-menu mode comes first

    }
    // The mode's title in a light grey box on the toolbar.
    auto modeTitle = [this](const QString& toolbar, const QString& box, const QString& label, const QString& caption,
                            int leftTwips, int widthTwips, int heightTwips) {
        CaptionBoxSetup setup;
        setup.boxName = box;
        setup.labelName = label;
        setup.caption = caption;
        // Left, width and height are given in twips and converted; the top is a plain 4 pixels.
        setup.box = QRect(twipsToPixels(leftTwips), 4, twipsToPixels(widthTwips), twipsToPixels(heightTwips));
        setup.labelColor = 0x00C0C0C0;
        setup.font = namedFont(QStringLiteral("MS Sans Serif"), 12, true);
        addCaptionBox(m_toolbarWidgets.value(toolbar), setup);
    };
    // Has to run after the loop, because modeTitle looks the toolbar widget up in
    // m_toolbarWidgets.
    modeTitle(QStringLiteral("Toolbar1"), QStringLiteral("Picture3"), QStringLiteral("Label3"),
              QStringLiteral("RLV-VRAGENLIJST"), 6360, 3180, 525);
    modeTitle(QStringLiteral("Toolbar_volg"), QStringLiteral("Picture2"), QStringLiteral("Label2"),
              QStringLiteral("RLV-VOLGSYSTEEM"), 4860, 3360, 540);

    // The handlers ignore the index and compare the key, so moving a button does not disturb them,
    // but changing a key here without changing it there leaves the button dead.
    connect(m_toolbarHoofdmenu, &ToolbarModel::buttonClick, this, &MDIForm1::onHoofdmenuButton);
    connect(m_toolbar1, &ToolbarModel::buttonClick, this, &MDIForm1::onToolbar1Button);
    connect(m_toolbarVolg, &ToolbarModel::buttonClick, this, &MDIForm1::onVolgButton);
}

ToolbarWidget* MDIForm1::toolbarWidget(const QString& name) const
{
    return m_toolbarWidgets.value(name);
}

// Fills m_menus, m_menuOrder and m_items. The order of the menu() calls is the order in the bar,
// since updateMenuBar walks m_menuOrder.
void MDIForm1::buildMenus()
{
    auto menu = [this](const QString& name, const QString& caption) {
        // No parent is passed, so the destructor has to delete the menu.
        auto* m = new QMenu(caption);
        m->setObjectName(name);
        m_menus.insert(name, m);
        m_menuOrder.append(m);
        return m;
    };
    // The handler may be a member function or a lambda; with this as context, the connection ends
    // with the frame.
    auto item = [this](QMenu* m, const QString& name, const QString& caption, auto handler) {
        QAction* a = m->addAction(caption);
        a->setObjectName(name);
        m_items.insert(name, a);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    auto line = [this](QMenu* m, const QString& name) {
        QAction* a = m->addSeparator();
        a->setObjectName(name);
        m_items.insert(name, a);
    };

    QMenu* m = menu(QStringLiteral("Menu_hoofdmenu"), QStringLiteral(" Hoofd&menu"));
    item(m, QStringLiteral("Hoofd_Relavisor"), QStringLiteral("Relavisor"), &MDIForm1::tonen_vragenlijstmenu);
    line(m, QStringLiteral("streep1"));
    item(m, QStringLiteral("Hoofd_Einde"), QStringLiteral("Einde RLV-serie"), &MDIForm1::hoofdEinde);

    m = menu(QStringLiteral("Menu_rlv_vragenlijsten"), QStringLiteral("&RLV vragenlijsten"));
    // The menu entries pass the same button numbers and form names as onToolbar1Button, so a
    // choice from the menu presses the matching button: this one presses 4, makenlijst.
    item(m, QStringLiteral("vragenlijst_maken"), QStringLiteral("Invullen vragenlijsten"),
         [this] { openScreen(4, false, QStringLiteral("Gegevens")); });
    item(m, QStringLiteral("typ_in"), QStringLiteral("Typ-in scores"),
         [this] { openScreen(5, false, QStringLiteral("Gegevens")); });
    line(m, QStringLiteral("streep5"));
    item(m, QStringLiteral("RLV_einde"), QStringLiteral("Einde Relavisor"), &MDIForm1::rlvEinde);

    m = menu(QStringLiteral("Menu_rlv_scherm"), QStringLiteral("&Uitslag scherm"));
    item(m, QStringLiteral("Scherm_wielen"), QStringLiteral("Wielen"),
         [this] { openScreen(8, false, QStringLiteral("wielen_scherm")); });
    item(m, QStringLiteral("Scherm_Scores"), QStringLiteral("Scores"),
         [this] { openScreen(9, false, QStringLiteral("scores_scherm")); });
    // Hidden and disabled are kept apart: alleOnderdelen only makes the item visible, while
    // herstellen_vragenlijstmenu enables it.
    QAction* verslag = item(m, QStringLiteral("Scherm_Verslag"), QStringLiteral("Verslag/handelingsplan"),
                            [this] { openScreen(10, true, QStringLiteral("Verslag_handplan")); });
    verslag->setVisible(false);
    verslag->setEnabled(false);
    QAction* plan = item(m, QStringLiteral("Scherm_handelingsplan"), QStringLiteral("Handelingsplan "), [] {});
    plan->setVisible(false);

    m = menu(QStringLiteral("Menu_rlv_disk"), QStringLiteral("&Disk"));
    item(m, QStringLiteral("Disk_laden"), QStringLiteral("Laden scores"),
         [this] { openScreen(14, true, QStringLiteral("laden_scores")); });
    item(m, QStringLiteral("Disk_bewaren"), QStringLiteral("Bewaren scores"),
         [this] { openScreen(15, true, QStringLiteral("Bewaren_scores")); });

    m = menu(QStringLiteral("Menu_over"), QStringLiteral("&Over"));
    item(m, QStringLiteral("Over_Over"), QStringLiteral("&Over..."), &MDIForm1::overOver);

    m = menu(QStringLiteral("menu_volgsysteem"), QStringLiteral("&Menu volgsysteem"));
    line(m, QStringLiteral("streep25"));
    item(m, QStringLiteral("volgsysteem_annuleer"), QStringLiteral("Einde volgsysteem"), &MDIForm1::volgsysteemAnnuleer);

    m = menu(QStringLiteral("menu_volgsysteem_laden"), QStringLiteral("&Disk"));
    item(m, QStringLiteral("volgsysteem_laden"), QStringLiteral("Laden scores"), &MDIForm1::volgsysteemLaden);

    m = menu(QStringLiteral("Hoofd_help"), QStringLiteral("&Help"));
    item(m, QStringLiteral("help"), QStringLiteral("Help....."), &MDIForm1::frameHelp);
}

// The visibility of the menu's own action is the record of what is shown, and updateMenuBar reads
// it back. An unknown name or an unchanged state returns early and spares rebuilding the bar.
void MDIForm1::setMenuShown(const QString& name, bool shown)
{
    QMenu* m = m_menus.value(name);
    if (!m || m->menuAction()->isVisible() == shown)
        return;
    m->menuAction()->setVisible(shown);
    updateMenuBar(m_host->active());
}

// Reads the bar itself, so while a screen with its own menus is active the result holds that
// screen's menus, not the frame's.
QList<QMenu*> MDIForm1::shownMenus() const
{
    QList<QMenu*> out;
    for (QAction* a : menuBar()->actions())
        if (a->isVisible() && a->menu())
            out << a->menu();
    return out;
}

void MDIForm1::updateMenuBar(ChildScreen* active)
{
    // A screen with menus of its own puts them in the menu bar while it is active.
    // Only the menus shown stand in the bar: a hidden menu would still claim
    // its Alt+letter, and two menus with one letter take turns on that key.
    QMenuBar* bar = menuBar();
    // Clearing only takes the actions out of the bar; the menus own them and can be added again.
    bar->clear();
    const QList<QMenu*>& menus = active && !active->menus().isEmpty() ? active->menus() : m_menuOrder;
    for (QMenu* m : menus)
        if (m->menuAction()->isVisible())
            bar->addMenu(m);
}

// A window can get this event more than once, for instance after being hidden. The zero timer lets
// the showing finish before the first screen is opened.
void MDIForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_activated)
        QTimer::singleShot(0, this, &MDIForm1::activateOnce);
}

// Stops at the first refusal, so the question about the scores comes up only when no loaded screen
// has objected. It asks but changes no flags itself; ending the program is left to the caller.
bool MDIForm1::mayEnd()
{
    // A screen holding work of its own (the changed report) asks first.
    for (const QString& name : m_host->loadedNames()) {
        // The screen is looked up again by name, and a name that no longer yields a screen is
        // passed over.
        ChildScreen* screen = m_host->find(name);
        if (screen && !screen->mayClose())
            return false;
    }
    // Scores in memory that were never saved are not dropped without a question.
    const auto& flags = state().statusvlaggen;
    if (flags[flag::scores_in_geheugen] == 1 && flags[flag::scores_bewaard] == 0) {
        const QString text = scoresInMemoryQuestion(state().client.naam,
                                                    QStringLiteral("en wordt het programma afgesloten."),
                                                    QStringLiteral("Verder met afsluiten programma?"));
        // Nee is the default button, so pressing Enter without reading keeps the program open.
        if (MsgBox(text, vbExclamation + vbYesNo + vbDefaultButton2, QStringLiteral("ATTENTIE")) != vbYes)
            return false;
    }
    return true;
}

bool MDIForm1::sessionMayEnd()
{
    if (!mayEnd())
        return false;
    // Agreed: the program ends now, without asking the same again.
    m_endAgreed = true;
    // The close waits for the event loop, so that the session handler can first answer the session
    // manager. When closeEvent then runs, m_endAgreed keeps it from asking a second time.
    QTimer::singleShot(0, this, &QWidget::close);
    return true;
}

// A refused close must be ignored explicitly. Only after agreement is the host told that the
// program is ending, so a refusal leaves the screens working as before.
void MDIForm1::closeEvent(QCloseEvent* event)
{
    if (!m_endAgreed && !mayEnd()) {
        event->ignore();
        return;
    }
    m_host->setEnding(true);
    event->accept();
    ui().endProgram();
}

// Several timers may be queued before the first one fires; the flag is tested again here and set
// before anything is shown, so the later ones do nothing.
void MDIForm1::activateOnce()
{
    if (m_activated)
        return;
    m_activated = true;
    m_host->show(QStringLiteral("openingsscherm"));
    tonen_hoofdmenu();
}

// Callers must allow for nullptr, which comes back when the loaded screen is not an
// Openingsscherm.
Openingsscherm* MDIForm1::openingsscherm()
{
    if (auto* s = m_host->find<Openingsscherm>(QStringLiteral("openingsscherm")))
        return s;
    return qobject_cast<Openingsscherm*>(m_host->load(QStringLiteral("openingsscherm")));
}

void MDIForm1::loadOpeningPicture(const QString& file)
{
    if (Openingsscherm* s = openingsscherm())
        s->loadPicture(file);
}

// Switches back from either other mode, so it hides both of their toolbars. It also enables the
// main toolbar, which overOver disables.
void MDIForm1::tonen_hoofdmenu()
{
    toolbarWidget(QStringLiteral("Toolbar1"))->setVisible(false);
    toolbarWidget(QStringLiteral("Toolbar_volg"))->setVisible(false);
    toolbarWidget(QStringLiteral("Toolbar_hoofdmenu"))->setVisible(true);
    m_toolbarHoofdmenu->setEnabled(true);
    // Releases everything up to about, button 9; help, button 10, is a plain push button.
    for (int i = 1; i <= 9; ++i)
        m_toolbarHoofdmenu->setPressed(i, false);
    setMenuShown(QStringLiteral("Menu_hoofdmenu"), true);
    setMenuShown(QStringLiteral("Menu_over"), true);
    for (const char* name : {"Menu_rlv_vragenlijsten", "Menu_rlv_scherm", "Menu_rlv_disk", "menu_volgsysteem",
                             "menu_volgsysteem_laden"})
        setMenuShown(QLatin1String(name), false);
    // Loads the opening screen again if it is gone, as it is after overOver has unloaded it.
    loadOpeningPicture(QStringLiteral("rlvkleur_met.bmp"));
}

// Expects to come from the main menu: it hides the main toolbar and the main menus, and leaves
// Toolbar_volg alone because tonen_hoofdmenu has already hidden it.
void MDIForm1::tonen_vragenlijstmenu()
{
    loadOpeningPicture(QStringLiteral("rlvkleur_zonder.bmp"));
    setMenuShown(QStringLiteral("Menu_rlv_vragenlijsten"), true);
    setMenuShown(QStringLiteral("Menu_rlv_scherm"), true);
    setMenuShown(QStringLiteral("Menu_rlv_disk"), true);
    setMenuShown(QStringLiteral("Menu_over"), false);
    setMenuShown(QStringLiteral("Menu_hoofdmenu"), false);
    toolbarWidget(QStringLiteral("Toolbar1"))->setVisible(true);
    toolbarWidget(QStringLiteral("Toolbar_hoofdmenu"))->setVisible(false);
}

// Starts with wissen_volgdata, as volgsysteemAnnuleer and volgsysteemLaden also do before they go
// on.
void MDIForm1::starten_volgsysteem()
{
    loadOpeningPicture(QStringLiteral("rlvkleur_zonder_7.bmp"));
    // Becomes the F1 topic for as long as the active screen has no topic of its own; see
    // helpForActiveWindow.
    m_helpContext = 103;
    wissen_volgdata();
    for (const char* name : {"Menu_rlv_vragenlijsten", "Menu_rlv_scherm", "Menu_rlv_disk", "Menu_over", "Menu_hoofdmenu"})
        setMenuShown(QLatin1String(name), false);
    setMenuShown(QStringLiteral("menu_volgsysteem"), true);
    setMenuShown(QStringLiteral("menu_volgsysteem_laden"), true);
    toolbarWidget(QStringLiteral("Toolbar1"))->setVisible(false);
    toolbarWidget(QStringLiteral("Toolbar_hoofdmenu"))->setVisible(false);
    toolbarWidget(QStringLiteral("Toolbar_volg"))->setVisible(true);
    m_toolbarVolg->setEnabled(true);
}

// Undoes what openScreen did: the toolbar is enabled, pressed buttons come up and help, button 18,
// is back. The opening screen is shown last, after the two questionnaire forms are unloaded.
void MDIForm1::herstellen_vragenlijstmenu()
{
    m_toolbar1->setEnabled(true);
    // Enabling does not show an item: Scherm_Verslag and Scherm_handelingsplan stay out of sight
    // unless something made them visible.
    for (const char* name : {"vragenlijst_maken", "typ_in", "RLV_einde", "Scherm_wielen", "Scherm_Scores",
                             "Scherm_Verslag", "Scherm_handelingsplan", "Disk_laden", "Disk_bewaren"})
        if (QAction* a = m_items.value(QLatin1String(name)))
            a->setEnabled(true);
    m_toolbar1->setVisible(18, true);
    for (int i = 1; i <= 9; ++i)
        m_toolbar1->setPressed(i, false);
    for (int i = 11; i <= 15; ++i)
        m_toolbar1->setPressed(i, false);
    m_host->unload(QStringLiteral("Vragenlijst_A1"));
    m_host->unload(QStringLiteral("Vragenlijst_B2"));
    m_host->show(QStringLiteral("openingsscherm"));
}

// Example: the load entry calls this with 14, true and "laden_scores". Button 14 goes down, help
// disappears, the toolbar is locked, and then the screen is shown. The lock stays after this
// method returns, so the opened screen has to see to its release.
void MDIForm1::openScreen(int screenButton, bool entryHidesHelp, const QString& form)
{
    if (!ScreenHost::isRegistered(form)) {
        // That screen is not part of this program (yet): the entry does
        // nothing, and a button pressed by the click goes back up.
        m_toolbar1->setPressed(screenButton, false);
        return;
    }
    m_toolbar1->setPressed(screenButton, true);
    if (entryHidesHelp)
        m_toolbar1->setVisible(18, false);
    // Locked before the screen is shown, so that no second toolbar entry can be chosen while it is
    // up.
    m_toolbar1->setEnabled(false);
    m_host->show(form);
}

void MDIForm1::onHoofdmenuButton(int, const QString& key)
{
    if (key == QLatin1String("einde rlv-serie"))
        hoofdEinde();
    else if (key == QLatin1String("relavisor"))
        tonen_vragenlijstmenu();
    else if (key == QLatin1String("volgsysteem"))
        starten_volgsysteem();
    else if (key == QLatin1String("about"))
        overOver();
    else if (key == QLatin1String("help"))
        frameHelp();
}

// Button numbers here must agree with the positions in buildToolbars; openScreen presses the
// button by number, not by key.
void MDIForm1::onToolbar1Button(int, const QString& key)
{
    if (key == QLatin1String("einde"))
        rlvEinde();
    else if (key == QLatin1String("makenlijst"))
        openScreen(4, false, QStringLiteral("Gegevens"));
    else if (key == QLatin1String("typ_in"))
        openScreen(5, false, QStringLiteral("Gegevens"));
    else if (key == QLatin1String("wielen_scherm"))
        openScreen(8, false, QStringLiteral("wielen_scherm"));
    else if (key == QLatin1String("scores_scherm"))
        openScreen(9, false, QStringLiteral("scores_scherm"));
    else if (key == QLatin1String("verslag_scherm"))
        openScreen(10, true, QStringLiteral("Verslag_handplan"));
    else if (key == QLatin1String("rlv-scores_laden"))
        openScreen(14, true, QStringLiteral("laden_scores"));
    else if (key == QLatin1String("rlv-scores_bewaren"))
        openScreen(15, true, QStringLiteral("Bewaren_scores"));
    else if (key == QLatin1String("help"))
        frameHelp();
}

void MDIForm1::onVolgButton(int, const QString& key)
{
    if (key == QLatin1String("volg_annuleer"))
        volgsysteemAnnuleer();
    else if (key == QLatin1String("volg_laden"))
        volgsysteemLaden();
    else if (key == QLatin1String("help"))
        frameHelp();
}

// Asks nothing itself. Both rlvEinde and the status screen call wissen_scores before they bring up
// the main menu that offers this entry.
void MDIForm1::hoofdEinde()
{
    m_host->setEnding(true);
    ui().endProgram();
}

// Without scores in memory the mode ends at once. With scores, the status screen asks first, and
// its JA does the same two steps.
void MDIForm1::rlvEinde()
{
    const Integer inMemory = state().statusvlaggen[flag::scores_in_geheugen];
    if (inMemory == 0) {
        wissen_scores();
        tonen_hoofdmenu();
    } else if (inMemory == 1) {
        m_host->show(QStringLiteral("status"));
    }
}

// The opening screen is unloaded to make room for the about screen, and the toolbar is locked
// meanwhile.
void MDIForm1::overOver()
{
    m_toolbarHoofdmenu->setVisible(10, false);
    m_host->unload(QStringLiteral("openingsscherm"));
    m_toolbarHoofdmenu->setEnabled(false);
    m_host->show(QStringLiteral("reclame5"));
}

// Leaves the follow-up system at once, without the question volgsysteemLaden puts when scores are
// loaded.
void MDIForm1::volgsysteemAnnuleer()
{
    wissen_volgdata();
    tonen_hoofdmenu();
}

// The registration test comes first, so that without a loading screen no question is asked and no
// data is wiped. On Nee everything also stays as it was; wissen_volgdata runs only after that.
void MDIForm1::volgsysteemLaden()
{
    if (!ScreenHost::isRegistered(QStringLiteral("Volgladen")))
        return;
    if (state().statusvlaggen[flag::volgscores_geladen] == 1) {
        const QString text = scoresInMemoryQuestion(followUpStore().volg_namen[1],
                                                    QStringLiteral("en kunt u nieuwe vragenlijsten invullen."),
                                                    QStringLiteral("Verder met invullen nieuwe vragenlijsten?"));
        if (MsgBox(text, vbExclamation + vbYesNo + vbDefaultButton2, QStringLiteral("ATTENTIE")) != vbYes)
            return;
    }
    wissen_volgdata();
    // Same pattern as openScreen, on the follow-up toolbar: lock it, press button 4 (volg_laden),
    // hide button 7 (help), then show the screen.
    m_toolbarVolg->setEnabled(false);
    m_toolbarVolg->setPressed(4, true);
    m_toolbarVolg->setVisible(7, false);
    m_host->show(QStringLiteral("Volgladen"));
}

// Always opens topic 1000, whatever screen is active, unlike F1.
void MDIForm1::frameHelp()
{
    showHelp(QStringLiteral("rlv-help-bm.hlp"), 1000);
}

// A topic of 0 means the screen has none, and the frame's own is used: 1000 at the start, 103 once
// the follow-up system has been started. With the status screen active, F1 opens its topic 101.
void MDIForm1::helpForActiveWindow()
{
    int context = m_helpContext;
    if (ChildScreen* s = m_host->active(); s && s->helpContextId() != 0)
        context = s->helpContextId();
    showHelp(applicationHelpFile(), context);
}

// This and the three functions below do nothing when no frame exists. Inside MDIForm1 the same
// names mean the members, so the frame does not go through these.
void tonen_hoofdmenu()
{
    if (auto* f = MDIForm1::instance())
        f->tonen_hoofdmenu();
}

void tonen_vragenlijstmenu()
{
    if (auto* f = MDIForm1::instance())
        f->tonen_vragenlijstmenu();
}

void starten_volgsysteem()
{
    if (auto* f = MDIForm1::instance())
        f->starten_volgsysteem();
}

void herstellen_vragenlijstmenu()
{
    if (auto* f = MDIForm1::instance())
        f->herstellen_vragenlijstmenu();
}

// Only an explicit Ja gives true; with Nee as the default, Enter keeps the answers.
bool answersMayGo(const QString& what)
{
    using namespace platform;
    return MsgBox(QStringLiteral("Als je 'JA' kiest gaan alle ingevulde ") + what + QStringLiteral(" verloren!"),
                  vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("ATTENTIE"))
           == vbYes;
}

} // namespace rlv
