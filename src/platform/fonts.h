// The font families the screens and pages name, mapped once to installed
// fonts with the same metrics.
#pragma once

#include <QFont>
#include <QString>
#include <optional>

namespace rlv::platform {

QString installedFamily(const QString& namedFamily);
QFont namedFont(const QString& family, double pointSize, bool bold = false, bool italic = false);

// The average character width of a named family as a share of the em, where
// the installed stand-in would report another one: Liberation Sans has the
// widths of the sans-serif families the program names, but its stored
// average is computed over far more characters. Empty: ask the font.
std::optional<double> averageCharWidthEm(const QString& namedFamily, bool bold);

} // namespace rlv::platform
