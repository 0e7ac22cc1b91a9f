// The class identifier of our control, VexloX, in its 36-character textual
// form without braces. One constant for everything that names the control:
// the component's type library and class factory, its registration, and the
// registry look-ups that find where it was installed or downloaded from.
#pragma once

namespace vx {

inline constexpr const char kVexloXClassId[] = "3F6A8C21-5B7E-4D19-A0C4-8E2B61D97F35";

}  // namespace vx
