#pragma once
// The one JSON type of the core. The core is built without exceptions, so it
// parses with `Json::parse(text, nullptr, false)` and checks types before reading.
#include <nlohmann/json.hpp>

namespace tarvolen {
using Json = nlohmann::ordered_json;
}  // namespace tarvolen
