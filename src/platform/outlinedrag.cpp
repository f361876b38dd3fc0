/*
 * Runs one mouse drag at a time by filtering the events of the widget that was pressed. begin()
 * places the outline, sets an override cursor and installs the filter; each mouse move shifts the
 * outline and picks the cursor; the release calls end() and then dropped. m_source doubles as the
 * sign that a drag is running.
 */
#include "platform/outlinedrag.h"

#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

namespace rlv::platform {

OutlineDrag::OutlineDrag(QWidget* form) : QObject(form), m_form(form)
{
    m_outline = new QFrame(form);
    m_outline->setObjectName(QStringLiteral("sleepkader"));
    m_outline->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_outline->setLineWidth(2);
    // Keeps childAt() from returning the outline itself, which lies under the mouse during a drag.
    m_outline->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_outline->hide();
}

OutlineDrag::~OutlineDrag()
{
    if (m_source)
        QGuiApplication::restoreOverrideCursor();
}

void OutlineDrag::begin(QWidget* source, const QRect& rect, const QPoint& pressGlobal)
{
    if (m_source)
        end();
    m_source = source;
    // A rect at (100, 50) pressed at form point (110, 55) gives (-10, -5); a move to (200, 80)
    // then puts the outline at (190, 75).
    m_offset = rect.topLeft() - m_form->mapFromGlobal(pressGlobal);
    m_outline->setGeometry(rect);
    m_outline->raise();
    m_outline->show();
    m_noDrop = false;
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    source->installEventFilter(this);
}

QWidget* OutlineDrag::widgetAt(const QPoint& globalPos) const
{
    const QPoint p = m_form->mapFromGlobal(globalPos);
    if (!m_form->rect().contains(p))
        return nullptr;
    QWidget* w = m_form->childAt(p);
    return w ? w : m_form;
}

void OutlineDrag::end()
{
    if (m_source)
        m_source->removeEventFilter(this);
    m_source = nullptr;
    m_outline->hide();
    QGuiApplication::restoreOverrideCursor();
}

bool OutlineDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_source)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint global = e->globalPosition().toPoint();
        m_outline->move(m_form->mapFromGlobal(global) + m_offset);
        QWidget* over = widgetAt(global);
        const bool noDrop = over && refusesDrop && refusesDrop(over);
        if (noDrop != m_noDrop) {
            m_noDrop = noDrop;
            QGuiApplication::changeOverrideCursor(noDrop ? Qt::ForbiddenCursor : Qt::ArrowCursor);
        }
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        // Taken before end() clears m_source. The handler then runs with the drag already over.
        QWidget* source = m_source;
        QWidget* target = widgetAt(e->globalPosition().toPoint());
        end();
        if (dropped)
            dropped(source, target);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace rlv::platform
