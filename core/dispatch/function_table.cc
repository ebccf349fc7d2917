/*
 * Enforces the table's name rules. add records a fault instead of storing when a name is malformed
 * or already taken. addText registers a JSON-answering wrapper through add, and keeps the raw text
 * handler under the same name only when that add was accepted.
 */
#include "core/dispatch/function_table.h"

namespace tarvolen::core {

namespace {

bool isLowerCamelCase(std::string_view name) {
  if (name.empty() || name.front() < 'a' || name.front() > 'z') return false;
  for (char c : name)
    if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) return false;
  return true;
}

}  // namespace

void FunctionTable::add(std::string name, CoreFunction fn) {
  if (!isLowerCamelCase(name)) {
    faults_.push_back("malformed core function name '" + name + "'");
    return;
  }
  if (functions_.contains(name)) {
    faults_.push_back("core function '" + name + "' is registered twice");
    return;
  }
  functions_.emplace(std::move(name), std::move(fn));
}

void FunctionTable::addText(std::string name, CoreTextFunction fn) {
  std::size_t before = faults_.size();
  add(name, [fn](const Json& args) -> CallResult {
    TextResult text = fn(args);
    if (!text) return std::unexpected(text.error());
    return Json::parse(*text, nullptr, false);
  });
  // An unchanged fault count is the only sign that add stored the wrapper, so a name add rejected
  // is never listed as a text function either.
  if (faults_.size() == before) textFunctions_.emplace(std::move(name), std::move(fn));
}

}  // namespace tarvolen::core
