// The frame of the program: an MDI frame with three toolbars, the frame's
// menus and three modes (main menu, questionnaire menu, follow-up system).
#pragma once

#include "platform/screens.h"
#include "platform/toolbar.h"
#include "shell/application.h"

#include <QHash>
#include <QMainWindow>
#include <memory>

class QMdiArea;
class QMenu;
class QAction;

namespace rlv {

class Openingsscherm;

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(const StartOptions& options = {});
    ~MDIForm1() override;

    // The one frame of the run (nullptr before it is made or after it is gone).
    static MDIForm1* instance();

    platform::ScreenHost& host() { return *m_host; }
    QMdiArea* area() const { return m_area; }

    platform::ToolbarModel& toolbarHoofdmenu() { return *m_toolbarHoofdmenu; }
    platform::ToolbarModel& toolbar1() { return *m_toolbar1; }
    platform::ToolbarModel& toolbarVolg() { return *m_toolbarVolg; }
    platform::ToolbarWidget* toolbarWidget(const QString& name) const;
    const platform::ImageList& imageList1() const { return *m_imageList1; }

    // The frame's top-level menus and menu items, by name.
    QMenu* frameMenu(const QString& name) const { return m_menus.value(name); }
    QAction* menuItem(const QString& name) const { return m_items.value(name); }
    // The menus the menu bar shows now.
    QList<QMenu*> shownMenus() const;

    int helpContextId() const { return m_helpContext; }
    void setHelpContextId(int context) { m_helpContext = context; }

    // The frame's activation: the opening screen and the main-menu mode. Runs once.
    void activateOnce();

    void tonen_hoofdmenu();
    void tonen_vragenlijstmenu();
    void starten_volgsysteem();
    void herstellen_vragenlijstmenu();

    // The opening screen, loaded if it is not.
    Openingsscherm* openingsscherm();

    // F1: the application's help file at the active window's context.
    void helpForActiveWindow();

    // Before the program ends: every screen's own question (the changed
    // report), then the one about unsaved scores; false when one of them
    // keeps the program open.
    bool mayEnd();
    // The desktop ends the session: asks as mayEnd does; when agreed, the
    // program closes at once (without asking again).
    bool sessionMayEnd();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolbars();
    void buildMenus();
    void updateMenuBar(platform::ChildScreen* active);
    void setMenuShown(const QString& name, bool shown);
    void loadOpeningPicture(const QString& file);

    // Opens a screen of the questionnaire mode by the screen protocol.
    void openScreen(int screenButton, bool entryHidesHelp, const QString& form);

    void onHoofdmenuButton(int index, const QString& key);
    void onToolbar1Button(int index, const QString& key);
    void onVolgButton(int index, const QString& key);

    void hoofdEinde();
    void rlvEinde();
    void overOver();
    void volgsysteemAnnuleer();
    void volgsysteemLaden();
    void frameHelp();

    QMdiArea* m_area = nullptr;
    std::unique_ptr<platform::ScreenHost> m_host;
    std::unique_ptr<platform::ImageList> m_imageList1;
    platform::ToolbarModel* m_toolbarHoofdmenu = nullptr;
    platform::ToolbarModel* m_toolbar1 = nullptr;
    platform::ToolbarModel* m_toolbarVolg = nullptr;
    QHash<QString, platform::ToolbarWidget*> m_toolbarWidgets;
    QList<QMenu*> m_menuOrder;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QAction*> m_items;
    int m_helpContext = 1000;
    bool m_activated = false;
    bool m_endAgreed = false;
};

// The mode and restore procedures, for every screen to call.
void tonen_hoofdmenu();
void tonen_vragenlijstmenu();
void starten_volgsysteem();
void herstellen_vragenlijstmenu();

// Registers the screens of the frame itself (opening, about and address screens).
void registerShellScreens();

// The question before answers that are not yet scores are given up, titled
// "ATTENTIE": "Als je 'JA' kiest gaan alle ingevulde " + what + " verloren!",
// Ja and Nee with Nee the default. True on Ja.
bool answersMayGo(const QString& what);

} // namespace rlv
