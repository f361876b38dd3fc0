/*
 * Remembers the last key pressed on the watched widget and emits keyUp only when that same key is
 * released there. Auto-repeat events are ignored, and losing the focus forgets the key.
 */
#include "platform/keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace rlv::platform {

KeyUpFilter::KeyUpFilter(QWidget* watched) : QObject(watched)
{
    watched->installEventFilter(this);
}

bool KeyUpFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (!k->isAutoRepeat())
            m_pressed = k->key();
        break;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(event);
        // With A pressed and then B, m_pressed holds B: releasing A emits nothing, releasing B
        // does.
        if (!k->isAutoRepeat() && k->key() == m_pressed) {
            m_pressed = 0;
            emit keyUp(k->key());
        }
        break;
    }
    case QEvent::FocusOut:
        m_pressed = 0;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace rlv::platform
