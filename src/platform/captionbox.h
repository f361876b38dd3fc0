// A caption box sitting on a toolbar: a plain box holding one label with a
// title (the main window's mode title, the view titles of the follow-up
// screens).
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

namespace rlv::platform {

class CaptionLabel;

struct CaptionBoxSetup {
    QString boxName;
    QString labelName;
    QString caption;
    QRect box;   // on the toolbar, in pixels
    QRect label; // in the box, in pixels; empty: the whole box
    std::optional<std::uint32_t> boxColor;   // none: the toolbar shows through
    std::optional<std::uint32_t> labelColor; // none: transparent
    QFont font;
    Qt::Alignment alignment = Qt::AlignCenter;
};

// Makes the box and its label on the toolbar. The colours hold while the
// toolbar is disabled: black text on the label's colour or on the box's.
CaptionLabel* addCaptionBox(QWidget* toolbar, const CaptionBoxSetup& setup);

} // namespace rlv::platform
