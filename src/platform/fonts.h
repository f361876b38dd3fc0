// The font families the screens and pages name, mapped once to installed
// fonts with the same metrics.
#pragma once

#include <QFont>
#include <QString>

namespace rlv::platform {

QString installedFamily(const QString& namedFamily);
QFont namedFont(const QString& family, double pointSize, bool bold = false, bool italic = false);

} // namespace rlv::platform
