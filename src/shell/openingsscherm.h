// The opening screen that fills the frame when no other screen is open.
#pragma once

#include "platform/screens.h"

class QLabel;

namespace rlv {

class Openingsscherm : public platform::ChildScreen {
    Q_OBJECT
public:
    Openingsscherm();
    // Loads a picture by its bare file name from the program's folder.
    void loadPicture(const QString& file);
    QString pictureFile() const { return m_file; }
    QLabel* pictureBox() const { return m_box; }
    // Left and top of the picture box, in pixels, for a given screen width,
    // inner form height and picture box size.
    static QPoint placeBox(int screenWidth, int formHeight, QSize box);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    QLabel* m_box;
    QString m_file;
};

} // namespace rlv
