// Keyboard behaviour the screens rely on and Qt does not give by itself.
#pragma once

#include <QObject>

namespace rlv::platform {

// Reports the release of a key on a widget only when the key was also
// pressed there: an Enter that closed a message box or opened the screen
// does not act on the screen when it is released.
class KeyUpFilter : public QObject {
    Q_OBJECT
public:
    explicit KeyUpFilter(QWidget* watched);
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void keyUp(int key);

private:
    int m_pressed = 0;
};

} // namespace rlv::platform
