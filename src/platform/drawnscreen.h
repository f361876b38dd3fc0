// A screen that keeps what is drawn on it: the drawing goes into a picture
// the size of the screen's drawing area (the screen above its bottom
// toolbar), which repaints the screen whenever it is uncovered.
#pragma once

#include "platform/screens.h"
#include "platform/surface.h"

#include <QImage>
#include <memory>

namespace rlv::platform {

class DrawnScreen : public ChildScreen {
    Q_OBJECT
public:
    explicit DrawnScreen(const QString& formName, QWidget* parent = nullptr);
    ~DrawnScreen() override;

    // The drawing area in pixels.
    QSize drawingArea() const;
    // The kept picture.
    const QImage& picture() const { return m_picture; }

    // A surface on the kept picture, in pixels (96 units per inch) or twips
    // (1440), with the screen's fore colour. At the size of the last drawing
    // the new one goes over what was drawn; when the drawing area has another
    // size, the picture takes it and starts in the back colour. The screen
    // repaints when the surface goes.
    std::unique_ptr<Surface> drawOnPicture(double unitsPerInch);

    // The system's window-text colour: the fore colour of drawings.
    static QColor windowTextColor();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class PictureSurface;
    QImage m_picture;
};

} // namespace rlv::platform
