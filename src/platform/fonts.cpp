/*
 * Maps the font family a screen names to one of three Liberation families, and builds fonts and
 * width figures through that same mapping, so aliases get equal treatment.
 */
#include "platform/fonts.h"

namespace rlv::platform {

QString installedFamily(const QString& namedFamily)
{
    const QString f = namedFamily.trimmed().toLower();
    if (f == QLatin1String("ms sans serif") || f == QLatin1String("arial") || f == QLatin1String("helvetica")
        || f == QLatin1String("ms shell dlg") || f == QLatin1String("microsoft sans serif"))
        return QStringLiteral("Liberation Sans");
    if (f == QLatin1String("times new roman") || f == QLatin1String("ms serif") || f == QLatin1String("times"))
        return QStringLiteral("Liberation Serif");
    if (f == QLatin1String("courier new") || f == QLatin1String("courier") || f == QLatin1String("fixedsys"))
        return QStringLiteral("Liberation Mono");
    // A name outside the lists goes back as it came, untrimmed and in its own case.
    return namedFamily;
}

QFont namedFont(const QString& family, double pointSize, bool bold, bool italic)
{
    QFont font(installedFamily(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

std::optional<double> averageCharWidthEm(const QString& namedFamily, bool bold)
{
    // Tested on the mapped name, so Arial and Helvetica share one figure: 904 / 2048 is about
    // 0.441 em, bold about 0.480.
    if (installedFamily(namedFamily) == QLatin1String("Liberation Sans"))
        return (bold ? 983.0 : 904.0) / 2048.0;
    return std::nullopt;
}

} // namespace rlv::platform
