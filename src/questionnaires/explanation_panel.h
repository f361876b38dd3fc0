// Puts the explanation of a statement into a questionnaire screen's panel.
#pragma once

#include "questionnaires/explanations.h"

#include <cstdint>

class QFont;
class QGroupBox;
class QRect;
class QString;
class QWidget;

namespace rlv {

namespace platform {
class CaptionLabel;
}

// A label with its back and fore colours (&H00BBGGRR), font and border.
platform::CaptionLabel* colouredLabel(QWidget* parent, const QString& name, const QRect& place, std::uint32_t back,
                                      std::uint32_t fore, const QFont& font, bool border);
// A frame with the grey of the form's frames.
QGroupBox* greyFrame(QWidget* parent, const QString& name, const QString& caption, const QRect& place);

// The two columns in font size 9 and the panel's caption "Toelichting vraag  n".
// An explanation that could not be read leaves both columns empty.
void fillExplanationPanel(const questionnaires::Explanation& explanation, QGroupBox* panel,
                          platform::CaptionLabel* left, platform::CaptionLabel* right);

} // namespace rlv
