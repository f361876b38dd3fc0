/*
 * Lends out surfaces that paint into a kept image and repaints the screen from that image.
 * drawOnPicture first fits the image to the drawing area; when the caller lets the surface go, its
 * destructor ends the drawing and queues the repaint.
 */
#include "platform/drawnscreen.h"

#include "platform/basics.h"

#include <QPaintEvent>
#include <QPainter>

namespace rlv::platform {

class DrawnScreen::PictureSurface : public PainterSurface {
public:
    // Holds plain pointers to the screen and its picture, so the surface must be gone before the
    // screen is.
    PictureSurface(DrawnScreen* screen, double unitsPerInch)
        : PainterSurface(&screen->m_picture, unitsPerInch), m_screen(screen)
    {
    }
    ~PictureSurface() override
    {
        endDoc();
        m_screen->update();
    }

private:
    DrawnScreen* m_screen;
};

DrawnScreen::DrawnScreen(const QString& formName, QWidget* parent) : ChildScreen(formName, parent) {}

DrawnScreen::~DrawnScreen() = default;

QSize DrawnScreen::drawingArea() const
{
    // isHidden() is false for a bar that merely waits for its screen to be shown, so its height
    // counts before the first show too.
    const int bar = bottomToolbar() && !bottomToolbar()->isHidden() ? bottomToolbar()->height() : 0;
    // At least 1 x 1, since an image without width or height is null and cannot be painted on.
    return QSize(std::max(1, width()), std::max(1, height() - bar));
}

QColor DrawnScreen::windowTextColor()
{
    return vbColor(0x80000008);
}

std::unique_ptr<Surface> DrawnScreen::drawOnPicture(double unitsPerInch)
{
    const QSize area = drawingArea();
    if (m_picture.size() != area) {
        // A drawing for another size would show beside the new one: start
        // from the back colour.
        QImage fresh(area, QImage::Format_RGB32);
        setScreenResolution(fresh);
        fresh.fill(palette().color(QPalette::Window));
        m_picture = fresh;
    }
    auto surface = std::make_unique<PictureSurface>(this, unitsPerInch);
    surface->setForeColor(windowTextColor());
    return surface;
}

void DrawnScreen::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), palette().color(QPalette::Window));
    if (!m_picture.isNull())
        p.drawImage(0, 0, m_picture);
}

} // namespace rlv::platform
