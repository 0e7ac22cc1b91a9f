// Conversions at the Qt boundary: system texts (code page) and colours.
#pragma once
#include <QColor>
#include <QString>

#include <string>

#include "platform/Canvas.h"

namespace vx {

QString ToQString(const std::string& cp);
std::string FromQString(const QString& s);
inline QColor ToQColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline TColor FromQColor(const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); }

}  // namespace vx
