#pragma once
// JSON written into a *_json column. Text from imported files may hold bytes
// that are not UTF-8; they are stored as U+FFFD instead of failing the write
// (the JSON library would otherwise stop the process, having no exceptions).
#include <string>

#include "core/json.h"

namespace tarvolen::host {

inline std::string storedJsonText(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tarvolen::host
