#include "platform/textbox.h"

#include "platform/cp1252.h"

#include <QKeyEvent>

namespace rlv::platform {

void setTextFromStart(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

TypedTextValidator::TypedTextValidator(int maxLength, bool scoreFileSafe, const QString* previous, QObject* parent)
    : QValidator(parent), m_max(maxLength), m_previous(previous), m_safe(scoreFileSafe)
{
}

QValidator::State TypedTextValidator::validate(QString& input, int&) const
{
    // Too long only when the edit makes it longer: a longer text set by the
    // program can still be shortened.
    if (m_max > 0 && input.size() > m_max && !(m_previous && input.size() < m_previous->size()))
        return Invalid;
    if (m_safe) {
        auto unsafe = [](const QString& text) {
            int n = 0;
            for (const QChar c : text)
                if (c == QLatin1Char('"') || !cp1252Holds(c) || c.category() == QChar::Other_Control)
                    ++n;
            return n;
        };
        // Refuse what the user adds; what the program set can still be edited.
        if (unsafe(input) > (m_previous ? unsafe(*m_previous) : 0))
            return Invalid;
    }
    return Acceptable;
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { m_current = t; });
}

void TextBox::setTypedLimit(int maxLength, bool scoreFileSafe)
{
    m_limit = maxLength;
    // A validator checks typing and pasting only; setText is never cut.
    setValidator(new TypedTextValidator(maxLength, scoreFileSafe, &m_current, this));
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        m_pressedKey = event->key();
    QLineEdit::keyPressEvent(event);
}

void TextBox::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    if (event->isAutoRepeat())
        return;
    // A key pressed elsewhere (an Enter that closed a box or opened the
    // screen) does not act here when it is released.
    if (event->key() != m_pressedKey)
        return;
    m_pressedKey = 0;
    emit keyUp(event->key(), event->modifiers());
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    m_pressedKey = 0;
    QLineEdit::focusOutEvent(event);
}

} // namespace rlv::platform
