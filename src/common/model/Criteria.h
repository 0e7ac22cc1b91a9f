// What every self-checking exercise shares about its criteria companions
// (the geometry's ".2", ".3", ".5", the polygons' ".tng.2", the solids'
// ".spa.2"): a companion that cannot grade anything is the author's error,
// raised before any verdict is shown, so nothing is graded or recorded.
#pragma once
#include <string>

#include "platform/Errors.h"
#include "platform/Text.h"

namespace vx {

// Raises EInOutError: "Файл критериев проверки PATH: WHY Работа не
// проверена, результат не записан."
[[noreturn]] inline void BadCriteria(const std::string& path, const std::string& why) {
  throw EInOutError(Cp("Файл критериев проверки ") + path + ": " + why +
                    Cp(" Работа не проверена, результат не записан."));
}

}  // namespace vx
