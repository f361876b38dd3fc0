// Texts in message boxes. A field joined into a box text (a name, a date)
// shows at most its first boxFieldLength characters, and a box's text is
// broken and cut so that the box always fits on the screen: a text from an
// edited file can be of any length.
#pragma once

#include <QString>

class QFontMetrics;
class QMessageBox;

namespace rlv::platform {

constexpr int boxFieldLength = 200;

// The field as a box shows it: its first boxFieldLength characters and
// "..." when it is longer. The field itself keeps its value.
inline QString boxField(const QString& value)
{
    return value.size() <= boxFieldLength ? value : value.left(boxFieldLength) + QStringLiteral("...");
}

// The lines of a box's text (already with plain line breaks) broken where
// a line is wider than maxWidth pixels, at a blank where there is one, and
// cut after maxLines lines with a last line "...".
QString fittedBoxText(const QString& text, const QFontMetrics& metrics, int maxWidth, int maxLines);

// Gives the box the text (with plain line breaks), fitted to the screen the
// box will show on.
void setFittedText(QMessageBox& box, const QString& text);

} // namespace rlv::platform
