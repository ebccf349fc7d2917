#pragma once
// The core's JSON type, declared only: for headers that declare a mapping to
// or from JSON without reading or building a value. Code that touches a value
// includes core/json.h.
#include <nlohmann/json_fwd.hpp>

namespace tarvolen {
using Json = nlohmann::ordered_json;
}  // namespace tarvolen
