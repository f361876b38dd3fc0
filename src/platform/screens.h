// Child screens of the main window and the host that loads, shows, activates
// and unloads them inside the frame's MDI area.
#pragma once

#include <QHash>
#include <QLabel>
#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

class QMdiArea;
class QMenu;

namespace rlv::platform {

class ScreenHost;

// A label whose caption is kept exactly as the program set it, line ends and
// all, while it shows that text as plain text with ordinary line breaks.
class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    explicit CaptionLabel(QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }

private:
    QString m_caption;
};

class ChildScreen : public QWidget {
    Q_OBJECT
public:
    explicit ChildScreen(const QString& formName, QWidget* parent = nullptr);
    ~ChildScreen() override;

    // Stored properties of the form.
    void setBackColor(std::uint32_t bbggrr);
    int helpContextId() const { return m_helpContext; }
    void setHelpContextId(int context) { m_helpContext = context; }
    bool hasControlBox() const { return m_controlBox; }
    void setControlBox(bool on) { m_controlBox = on; }
    bool hasMinButton() const { return m_minButton; }
    void setMinButton(bool on) { m_minButton = on; }
    // Whether loading the screen shows it (most screens) or leaves it hidden.
    bool visibleAtLoad() const { return m_visibleAtLoad; }
    void setVisibleAtLoad(bool on) { m_visibleAtLoad = on; }

    // The menus that replace the frame's menus while this screen is active.
    const QList<QMenu*>& menus() const { return m_menus; }
    QMenu* addMenu(const QString& name, const QString& caption);
    // The menu that opens where the right button is released over the background.
    void setPopupMenu(QMenu* menu) { m_popup = menu; }
    QMenu* popupMenu() const { return m_popup; }

    ScreenHost* host() const { return m_host; }
    QMdiSubWindow* window() const { return m_window; }
    std::uint64_t serial() const { return m_serial; }

    // Events of the form. onLoad runs once, before the screen is first shown;
    // onActivate each time it becomes the active screen; onUnload when it is
    // unloaded, before it goes; closeRequested when the window is closed by
    // its close box, Ctrl+F4 or the window system: the screen runs its own
    // closing steps there (by default it stays open).
    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onUnload() {}
    virtual void closeRequested() {}
    // Asked of every loaded screen before the program ends: false keeps
    // the program running (the screen may ask the user first).
    virtual bool mayClose() { return true; }

    // Unloads this screen (deferred; safe inside the screen's own handlers).
    void unloadMe();

    // A toolbar kept along the bottom edge of the screen.
    void setBottomToolbar(QWidget* toolbar);
    QWidget* bottomToolbar() const { return m_bottomBar; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ScreenHost;
    void placeBottomToolbar();
    int m_helpContext = 0;
    bool m_controlBox = false;
    bool m_minButton = true;
    bool m_visibleAtLoad = true;
    QList<QMenu*> m_menus;
    QMenu* m_popup = nullptr;
    QWidget* m_bottomBar = nullptr;
    QPointer<ScreenHost> m_host;
    QMdiSubWindow* m_window = nullptr;
    bool m_unloading = false;
    std::uint64_t m_serial = 0;
};

class ScreenHost : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<ChildScreen*()>;

    explicit ScreenHost(QMdiArea* area, QObject* parent = nullptr);
    ~ScreenHost() override;

    // The screens the program knows, by form name. An entry to a screen that
    // is not registered does nothing.
    static void registerScreen(const QString& name, Factory factory);
    static bool isRegistered(const QString& name);

    QMdiArea* area() const { return m_area; }

    // Loads the screen if needed (running its onLoad) and, for screens that
    // show at load, shows it maximised and active. nullptr when unknown.
    ChildScreen* load(const QString& name);
    // Loads if needed, shows maximised and activates.
    ChildScreen* show(const QString& name);
    void unload(const QString& name);
    void unload(ChildScreen* screen);
    bool isLoaded(const QString& name) const;
    ChildScreen* find(const QString& name) const;
    template <typename T> T* find(const QString& name) const { return qobject_cast<T*>(find(name)); }
    QStringList loadedNames() const;

    // The active screen (nullptr when none).
    ChildScreen* active() const { return m_active; }
    // Called with the new active screen each time it changes.
    std::function<void(ChildScreen*)> onActiveChanged;

    // Closes the active screen as its close box would (Ctrl+F4).
    void closeActive();

    // While set, closing a window skips the screen's closing steps (the program ends).
    void setEnding(bool ending) { m_ending = ending; }
    bool ending() const { return m_ending; }

private:
    friend class ScreenWindow;
    void activate(ChildScreen* screen);
    void showMaximizedNow(QMdiSubWindow* window);
    void activateTopmost();
    void notifyActivation();
    void windowActivated(QMdiSubWindow* window);

    QMdiArea* m_area;
    QHash<QString, ChildScreen*> m_loaded;
    QPointer<ChildScreen> m_active;
    std::uint64_t m_lastActivated = 0;
    bool m_notifying = false;
    bool m_pending = false;
    bool m_ending = false;
};

} // namespace rlv::platform
