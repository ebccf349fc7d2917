#pragma once
// Writing record fields: "may be null" fields are always written (null when
// empty), "omitted when absent" fields are left out when empty.
#include <optional>
#include <string_view>

#include "core/json.h"

namespace tarvolen::records {

template <class T>
Json nullable(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

template <class T>
void putIfPresent(Json& object, std::string_view key, const std::optional<T>& value) {
  if (value) object[std::string(key)] = *value;
}

}  // namespace tarvolen::records
