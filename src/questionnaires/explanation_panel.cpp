/*
 * Builds coloured labels and grey frames for questionnaire screens and writes an explanation's
 * texts into such widgets. The parent passed in owns each new widget, so callers keep the returned
 * pointers without deleting them.
 */
#include "questionnaires/explanation_panel.h"

#include "platform/basics.h"
#include "platform/screens.h"

#include <QGroupBox>

namespace rlv {

platform::CaptionLabel* colouredLabel(QWidget* parent, const QString& name, const QRect& place, std::uint32_t back,
                                      std::uint32_t fore, const QFont& font, bool border)
{
    auto* l = new platform::CaptionLabel(parent);
    l->setObjectName(name);
    l->setGeometry(place);
    // Without this the parent's background shows through and the Window colour has no effect.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, platform::vbColor(back));
    p.setColor(QPalette::WindowText, platform::vbColor(fore));
    p.setColor(QPalette::Disabled, QPalette::Window, platform::vbColor(back));
    // Comes after the general WindowText call, which sets every colour group: a disabled label
    // turns grey whatever fore is.
    p.setColor(QPalette::Disabled, QPalette::WindowText, platform::vbColor(0x00808080));
    l->setPalette(p);
    l->setFont(font);
    if (border)
        l->setFrameShape(QFrame::Box);
    return l;
}

QGroupBox* greyFrame(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    g->setGeometry(place);
    g->setAutoFillBackground(true);
    QPalette p = g->palette();
    p.setColor(QPalette::Window, platform::vbColor(0x00C8D0D4));
    g->setPalette(p);
    return g;
}

void fillExplanationPanel(const questionnaires::Explanation& explanation, QGroupBox* panel,
                          platform::CaptionLabel* left, platform::CaptionLabel* right)
{
    // Changes a copy of each label's font, so family and weight stay.
    for (platform::CaptionLabel* l : {left, right}) {
        QFont f = l->font();
        f.setPointSizeF(9);
        l->setFont(f);
    }
    // Writing empty texts on failure removes the previous question's explanation.
    left->setCaption(explanation.ok() ? explanation.left : QString());
    right->setCaption(explanation.ok() ? explanation.right : QString());
    panel->setTitle(explanation.caption);
}

} // namespace rlv
