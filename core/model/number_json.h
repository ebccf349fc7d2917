#pragma once
// Numbers for JSON replies: a whole value is written as an integer ("52", not
// "52.0"), anything else as it is.
#include <cmath>
#include <cstdint>

#include "core/json.h"

namespace tarvolen::model {

inline Json numberJson(double x) {
  if (std::isfinite(x) && std::floor(x) == x && std::fabs(x) < 9.0e15) {
    return Json(static_cast<std::int64_t>(x));
  }
  return Json(x);
}

}  // namespace tarvolen::model
