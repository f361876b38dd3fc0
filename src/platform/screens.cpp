/*
 * Keeps child screens inside an MDI area and tracks which one is active. Factories are registered
 * by name in a table shared by all hosts; load builds a screen from its factory, wraps it in a
 * ScreenWindow, enters it in m_loaded and runs onLoad, after which showMaximizedNow and activate
 * bring it forward. Membership of m_loaded decides whether a screen still counts, and it is
 * checked again after handlers that may have unloaded it. Activation from the code and from the
 * window system both end in notifyActivation, which compares serials so that a repeat is not
 * reported twice.
 */
#include "platform/screens.h"

#include "platform/basics.h"
#include "platform/ui.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>

namespace rlv::platform {

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent)
{
    // Without a fixed format QLabel guesses, and a caption that looks like HTML would be rendered
    // as such.
    setTextFormat(Qt::PlainText);
}

void CaptionLabel::setCaption(const QString& caption)
{
    m_caption = caption;
    setText(displayLines(caption));
}

ChildScreen::ChildScreen(const QString& formName, QWidget* parent) : QWidget(parent)
{
    setObjectName(formName);
}

ChildScreen::~ChildScreen()
{
    // addMenu creates the menus without a parent, so they are deleted here.
    qDeleteAll(m_menus);
}

void ChildScreen::setBackColor(std::uint32_t bbggrr)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(bbggrr));
    setPalette(pal);
    // A child widget does not paint its own background by default; the palette colour shows only
    // with this set.
    setAutoFillBackground(true);
}

QMenu* ChildScreen::addMenu(const QString& name, const QString& caption)
{
    auto* menu = new QMenu(caption); // owned by the screen, shown in the frame's menu bar
    menu->setObjectName(name);
    m_menus.append(menu);
    return menu;
}

void ChildScreen::unloadMe()
{
    if (m_host)
        m_host->unload(this);
}

void ChildScreen::mouseReleaseEvent(QMouseEvent* event)
{
    // A release that a child widget ignores is passed on to its parent, so childAt is needed to
    // tell the bare background from a child.
    if (event->button() == Qt::RightButton && m_popup && !childAt(event->position().toPoint())) {
        ui().popupMenu(m_popup, event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ChildScreen::placeBottomToolbar()
{
    // The height it takes: its hint, within its own limits (a toolbar of a
    // fixed height is that high, whatever its hint says).
    const int h = qBound(m_bottomBar->minimumHeight(), m_bottomBar->sizeHint().height(), m_bottomBar->maximumHeight());
    // With a fixed height of 30 and a hint of 42, h is 30; on a screen 600 high the bar starts at
    // y = 570.
    m_bottomBar->setGeometry(0, height() - h, width(), h);
}

void ChildScreen::setBottomToolbar(QWidget* toolbar)
{
    m_bottomBar = toolbar;
    if (toolbar) {
        toolbar->setParent(this);
        placeBottomToolbar();
        // setParent hides the widget, so it must be shown again.
        toolbar->show();
    }
}

void ChildScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_bottomBar)
        placeBottomToolbar();
}

// The MDI window around one screen. It turns a close request into a call to the screen's
// closeRequested, so the window stays until the screen has itself unloaded.
class ScreenWindow : public QMdiSubWindow {
public:
    ScreenWindow(ScreenHost* host, ChildScreen* screen) : m_host(host), m_screen(screen)
    {
        setObjectName(screen->objectName() + QStringLiteral("_venster"));
        // Closing must not delete the window: unload does that, after onUnload has run.
        setAttribute(Qt::WA_DeleteOnClose, false);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (!m_host || m_host->ending() || !m_screen) {
            event->accept();
            return;
        }
        // Every way of closing goes through the screen's own closing steps.
        event->ignore();
        m_screen->closeRequested();
    }

private:
    QPointer<ScreenHost> m_host;
    QPointer<ChildScreen> m_screen;
};

namespace {
QHash<QString, ScreenHost::Factory>& factories()
{
    // Being local, the table is constructed on first use, so registering from a static initialiser
    // elsewhere works too.
    static QHash<QString, ScreenHost::Factory> f;
    return f;
}
std::uint64_t nextSerial()
{
    static std::uint64_t serial = 0;
    // The first serial is 1, which leaves 0 to mean "no screen" in notifyActivation.
    return ++serial;
}
} // namespace

ScreenHost::ScreenHost(QMdiArea* area, QObject* parent) : QObject(parent), m_area(area)
{
    connect(m_area, &QMdiArea::subWindowActivated, this, &ScreenHost::windowActivated);
}

ScreenHost::~ScreenHost()
{
    // From here on unloadMe does nothing. The screens themselves are not deleted here.
    for (ChildScreen* s : std::as_const(m_loaded))
        s->m_host = nullptr;
}

void ScreenHost::registerScreen(const QString& name, Factory factory)
{
    factories().insert(name, std::move(factory));
}

bool ScreenHost::isRegistered(const QString& name)
{
    return factories().contains(name);
}

ChildScreen* ScreenHost::find(const QString& name) const
{
    return m_loaded.value(name, nullptr);
}

bool ScreenHost::isLoaded(const QString& name) const
{
    return m_loaded.contains(name);
}

QStringList ScreenHost::loadedNames() const
{
    QStringList names = m_loaded.keys();
    names.sort();
    return names;
}

void ScreenHost::showMaximizedNow(QMdiSubWindow* window)
{
    // Give the screen its maximised size before it is activated, so that
    // what it draws on activation fills the area.
    window->setGeometry(QRect(QPoint(0, 0), m_area->viewport()->size()));
    window->showMaximized();
    // Delivers the resize events still queued, first for the window and then for the screen inside
    // it.
    QCoreApplication::sendPostedEvents(window, QEvent::Resize);
    if (QWidget* w = window->widget())
        QCoreApplication::sendPostedEvents(w, QEvent::Resize);
}

ChildScreen* ScreenHost::load(const QString& name)
{
    if (ChildScreen* s = find(name))
        return s;
    const Factory factory = factories().value(name);
    if (!factory)
        return nullptr;
    ChildScreen* screen = factory();
    // The object name is the key in m_loaded, and unload and activate look the screen up by it, so
    // it must not change while the screen is loaded.
    screen->setObjectName(name);
    screen->m_host = this;
    screen->m_serial = nextSerial();
    auto* window = new ScreenWindow(this, screen);
    // The window becomes the screen's parent, so deleting the window deletes the screen.
    window->setWidget(screen);
    Qt::WindowFlags flags = Qt::SubWindow;
    if (!screen->hasControlBox()) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                 | Qt::WindowMaximizeButtonHint;
        if (screen->hasMinButton())
            flags |= Qt::WindowMinimizeButtonHint;
    }
    window->setWindowFlags(flags);
    window->setWindowTitle(screen->windowTitle());
    screen->m_window = window;
    m_area->addSubWindow(window);
    // Ctrl+F4 is the frame's own (closeActive), for every screen alike.
    if (QMenu* system = window->systemMenu())
        for (QAction* a : system->actions())
            a->setShortcut(QKeySequence());
    window->hide();
    // Entered before onLoad, so that a handler that loads the same name gets this screen instead
    // of building a second one, and can unload it.
    m_loaded.insert(name, screen);
    screen->onLoad();
    if (find(name) != screen)
        return nullptr; // it unloaded itself while loading
    if (screen->visibleAtLoad()) {
        showMaximizedNow(window);
        activate(screen);
    }
    return screen;
}

ChildScreen* ScreenHost::show(const QString& name)
{
    ChildScreen* screen = load(name);
    // load may have activated the screen, and those callbacks can unload it again.
    if (!screen || find(name) != screen)
        return nullptr;
    if (!screen->m_window->isVisible() || !screen->m_window->isMaximized())
        showMaximizedNow(screen->m_window);
    activate(screen);
    return screen;
}

void ScreenHost::unload(const QString& name)
{
    unload(find(name));
}

void ScreenHost::unload(ChildScreen* screen)
{
    if (!screen || find(screen->objectName()) != screen || screen->m_unloading)
        return;
    // The screen stays in m_loaded during onUnload, so this flag is what stops a second unload
    // from inside that handler.
    screen->m_unloading = true;
    screen->onUnload();
    // Removed before hiding, so that windowActivated and activateTopmost no longer accept this
    // screen.
    m_loaded.remove(screen->objectName());
    QMdiSubWindow* window = screen->m_window;
    window->hide();
    window->deleteLater(); // never inside the screen's own handler
    // Hiding may already have made another screen active through windowActivated; a successor is
    // picked only if that did not happen.
    if (m_active == screen) {
        m_active = nullptr;
        activateTopmost();
    }
}

void ScreenHost::closeActive()
{
    if (m_active && m_active->m_window)
        m_active->m_window->close(); // through the screen's own closing steps
}

void ScreenHost::activate(ChildScreen* screen)
{
    if (!screen || find(screen->objectName()) != screen)
        return;
    // A screen coming back on top (another one closed over it) takes the
    // area's size before it draws, as it does when it is shown.
    QMdiSubWindow* window = screen->m_window;
    if (window->isVisible() && !window->isMinimized()
        && (!window->isMaximized() || window->size() != m_area->viewport()->size()
            || screen->testAttribute(Qt::WA_PendingResizeEvent)))
        showMaximizedNow(window);
    if (m_area->currentSubWindow() != screen->m_window)
        m_area->setActiveSubWindow(screen->m_window);
    // Set here as well, because windowActivated does not run when the window was already current,
    // and returns early when the previous screen is minimised.
    m_active = screen;
    notifyActivation();
}

void ScreenHost::activateTopmost()
{
    const QList<QMdiSubWindow*> windows = m_area->subWindowList(QMdiArea::StackingOrder);
    // Stacking order lists the topmost window last, hence the backward walk.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        auto* screen = qobject_cast<ChildScreen*>((*it)->widget());
        if (screen && find(screen->objectName()) == screen && (*it)->isVisible()) {
            activate(screen);
            return;
        }
    }
    m_active = nullptr;
    notifyActivation();
}

void ScreenHost::windowActivated(QMdiSubWindow* window)
{
    // The window system also reports activation when a message box or dialog
    // closes; only a change of screen counts.
    if (!window)
        return;
    auto* screen = qobject_cast<ChildScreen*>(window->widget());
    if (!screen || find(screen->objectName()) != screen || !window->isVisible())
        return;
    // A minimised screen is still the one at work: the window behind it
    // taking the focus brings neither its menus nor its protocol back.
    if (m_active && m_active != screen && find(m_active->objectName()) == m_active && m_active->m_window
        && m_active->m_window->isMinimized())
        return;
    m_active = screen;
    notifyActivation();
}

// Handlers may change the active screen and so call in here again. The nested call only sets
// m_pending, and the outer loop makes another pass: if screen 1 shows screen 2 from onActivate,
// the second pass reports 2 after that handler returns.
void ScreenHost::notifyActivation()
{
    if (m_notifying) {
        m_pending = true;
        return;
    }
    m_notifying = true;
    do {
        m_pending = false;
        QPointer<ChildScreen> screen = m_active.data();
        const std::uint64_t serial = screen ? screen->serial() : 0;
        // A reloaded screen has a new serial, so it counts as a change even under the same name or
        // address. The continue goes to the loop condition, which ends the loop unless a call is
        // pending.
        if (serial == m_lastActivated)
            continue;
        m_lastActivated = serial;
        if (onActiveChanged)
            onActiveChanged(screen);
        // onActiveChanged may have switched or destroyed the screen; onActivate is then skipped.
        if (screen && screen == m_active)
            screen->onActivate();
    } while (m_pending);
    m_notifying = false;
}

} // namespace rlv::platform
