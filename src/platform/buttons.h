// Command buttons as the screens use them.
#pragma once

#include <QPushButton>

class QLabel;

namespace rlv::platform {

class CaptionLabel;

// A command button that Enter also presses while it has the focus.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent = nullptr);
    // Where the focus rectangle stands.
    static constexpr int focusInset = 3;
    QRect focusRect() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A graphical command button: a picture above a caption that wraps, the
// caption kept exactly as set (line ends and all).
class PictureButton : public CommandButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr, Qt::Orientation layout = Qt::Vertical);
    void setCaption(const QString& caption);
    QString caption() const;
    // A picture from a file of the program's folder; false (and no picture)
    // when it cannot be read.
    bool setPictureFile(const QString& bareName, const QSize& size = QSize());
    void setPicture(const QPixmap& picture);
    void clearPicture();
    bool hasPicture() const;
    CaptionLabel* captionLabel() const { return m_caption; }

private:
    QLabel* m_picture;
    CaptionLabel* m_caption;
};

} // namespace rlv::platform
