#include "platform/captionbox.h"

#include "platform/basics.h"
#include "platform/screens.h"

#include <QPainter>

namespace rlv::platform {

namespace {

// A box that paints its own colour: a toolbar gives its children the
// toolbar's palette when it is shown, so palette colours would not hold
// (the label's colours are a style sheet's for the same reason).
class ColourBox : public QWidget {
public:
    ColourBox(QWidget* parent, std::optional<QColor> colour) : QWidget(parent), m_colour(colour) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_colour)
            QPainter(this).fillRect(rect(), *m_colour);
    }

private:
    std::optional<QColor> m_colour;
};

} // namespace

CaptionLabel* addCaptionBox(QWidget* toolbar, const CaptionBoxSetup& setup)
{
    std::optional<QColor> colour;
    if (setup.boxColor)
        colour = vbColor(*setup.boxColor);
    auto* box = new ColourBox(toolbar, colour);
    box->setObjectName(setup.boxName);
    box->setGeometry(setup.box);
    const QRect labelRect = setup.label.isEmpty() ? QRect(QPoint(0, 0), box->size()) : setup.label;
    auto* label = new CaptionLabel(box);
    label->setObjectName(setup.labelName);
    label->setCaption(setup.caption);
    label->setFont(setup.font);
    // Black on the label's colour (or on the box), also while the toolbar is disabled.
    const QString back = setup.labelColor ? vbColor(*setup.labelColor).name() : QStringLiteral("transparent");
    label->setStyleSheet(QStringLiteral("QLabel { color: #000000; background: %1; }").arg(back));
    label->setAlignment(setup.alignment);
    label->setGeometry(labelRect);
    return label;
}

} // namespace rlv::platform
