// A one-line text box as the screens use it: a change event for every
// change of its text (typed or set by code), a key-up event only for keys
// that were also pressed in this box, and a limit on what the user types
// that never cuts what the program sets.
#pragma once

#include <QLineEdit>
#include <QValidator>

namespace rlv::platform {

class TypedTextValidator : public QValidator {
    Q_OBJECT
public:
    TypedTextValidator(int maxLength, bool scoreFileSafe, const QString* previous, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;

private:
    int m_max;
    const QString* m_previous; // the text before the edit
    bool m_safe;
};

// Sets a box's text as the program does: the box shows it from its first
// character, however long it is (the cursor stands at the start).
void setTextFromStart(QLineEdit* box, const QString& text);

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    // Limits what the user types (0: no limit); with scoreFileSafe it also
    // refuses characters that a score file cannot hold (double quote,
    // characters outside Windows-1252).
    void setTypedLimit(int maxLength, bool scoreFileSafe);
    int typedLimit() const { return m_limit; }

signals:
    void keyUp(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_limit = 0;
    int m_pressedKey = 0;
    QString m_current;
};

} // namespace rlv::platform
