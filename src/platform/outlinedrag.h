// Dragging the outline of a hidden label with the mouse, inside one form:
// the outline follows the mouse from the press to the release, and the
// release drops it on the control under the mouse. The pointer shows where
// a drop is refused. A small controller of its own rather than the window
// system's drag, so that the form's handlers run in order and tests can
// drive it with ordinary mouse events.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <functional>

class QFrame;
class QWidget;

namespace rlv::platform {

class OutlineDrag : public QObject {
    Q_OBJECT
public:
    explicit OutlineDrag(QWidget* form);
    ~OutlineDrag() override;

    // Begins a drag from source (the widget that holds the mouse, pressed
    // at pressGlobal): the outline starts at rect, in the form's coordinates,
    // and keeps its place against the mouse.
    void begin(QWidget* source, const QRect& rect, const QPoint& pressGlobal);
    bool active() const { return m_source != nullptr; }
    QWidget* source() const { return m_source; }
    // The outline (hidden when no drag runs).
    QFrame* outline() const { return m_outline; }

    // Whether a control shows the no-drop pointer while the drag is over it.
    std::function<bool(QWidget* over)> refusesDrop;
    // The release: the source and the widget under the mouse (nullptr: none of the form's).
    std::function<void(QWidget* source, QWidget* target)> dropped;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* widgetAt(const QPoint& globalPos) const;
    void end();

    QWidget* m_form;
    QFrame* m_outline;
    QPointer<QWidget> m_source;
    QPoint m_offset; // outline's top-left minus the mouse, in the form
    bool m_noDrop = false;
};

} // namespace rlv::platform
