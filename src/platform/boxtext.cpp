#include "platform/boxtext.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>

namespace rlv::platform {

QString fittedBoxText(const QString& text, const QFontMetrics& metrics, int maxWidth, int maxLines)
{
    maxWidth = qMax(maxWidth, metrics.horizontalAdvance(QLatin1Char('W')) * 4);
    maxLines = qMax(maxLines, 2);
    // No line can show more characters than this, however narrow they are;
    // measuring never looks further.
    const qsizetype widest = qMax<qsizetype>(8, maxWidth / qMax(1, metrics.horizontalAdvance(QLatin1Char('.'))) + 1);
    QStringList out;
    qsizetype start = 0;
    while (start <= text.size() && out.size() <= maxLines) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).mid(start, end - start);
        do {
            // The longest head of the line that fits.
            qsizetype n = qMin(line.size(), widest);
            while (n > 1 && metrics.horizontalAdvance(line.left(n).toString()) > maxWidth)
                n = n * 3 / 4;
            while (n < qMin(line.size(), widest) && metrics.horizontalAdvance(line.left(n + 1).toString()) <= maxWidth)
                ++n;
            if (n < line.size()) {
                const qsizetype blank = line.left(n + 1).lastIndexOf(QLatin1Char(' '));
                if (blank > 0)
                    n = blank + 1;
            }
            out << line.left(n).toString();
            line = line.mid(n);
        } while (!line.isEmpty() && out.size() <= maxLines);
        start = end + 1;
    }
    if (out.size() > maxLines) {
        out = out.mid(0, maxLines - 1);
        out << QStringLiteral("...");
    }
    return out.join(QLatin1Char('\n'));
}

void setFittedText(QMessageBox& box, const QString& text)
{
    QRect screen(0, 0, 1024, 768);
    if (const QScreen* s = box.screen() ? box.screen() : QGuiApplication::primaryScreen())
        screen = s->availableGeometry();
    const QFontMetrics metrics(box.font());
    // Lines no wider than a message box is before it starts to wrap them
    // itself (half the screen, at most 500 pixels), less room for the icon
    // and the margins: never wrapped again, never clipped.
    const int width = qMin(screen.width() / 2, 500) - 120;
    // Room for the title bar and the buttons.
    const int lines = (screen.height() * 3 / 4 - 160) / qMax(1, metrics.lineSpacing());
    box.setText(fittedBoxText(text, metrics, width, lines));
}

} // namespace rlv::platform
