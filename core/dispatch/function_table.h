#pragma once
// The table behind the core's one entry point: function name -> handler.
// Each subsystem adds its functions in a `register…Functions(FunctionTable&)`
// call listed in registrations.cc. The JSON header comes whole: a handler's
// signature returns JSON by value.
#include <expected>
#include <functional>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"

namespace tarvolen::core {

// A core call's answer: a JSON value, or one user-facing error text.
using CallResult = std::expected<Json, std::string>;

// Handlers receive the argument object (always a JSON object).
using CoreFunction = std::function<CallResult(const Json& args)>;

// A handler that writes its answer as JSON text itself, for replies too large
// to build as a JSON tree first (a season of weeks): the text of one JSON value.
using TextResult = std::expected<std::string, std::string>;
using CoreTextFunction = std::function<TextResult(const Json& args)>;

// A handler of an activity file's bytes beside its other arguments. The JSON
// entry hands the bytes over as base64 text in the argument `bytes`; a caller
// that holds the raw bytes (the page, through core.wasm's bytes entry) hands
// them over as they are and skips the base64 text and its parse.
using CoreBytesFunction = std::function<TextResult(const Json& args, std::span<const std::uint8_t> bytes)>;

class FunctionTable {
 public:
  // Adds a function under its dispatcher name. A name already taken or not a
  // lowerCamelCase word ("weekStartOf") is kept as a fault; the table keeps the
  // first function of a name.
  void add(std::string name, CoreFunction fn);
  // Adds a function that answers JSON text. It is also listed with the others,
  // answering the parsed text, for callers that want a JSON value.
  void addText(std::string name, CoreTextFunction fn);
  const CoreFunction* find(std::string_view name) const {
    auto it = functions_.find(name);
    return it == functions_.end() ? nullptr : &it->second;
  }
  const CoreTextFunction* findText(std::string_view name) const {
    auto it = textFunctions_.find(name);
    return it == textFunctions_.end() ? nullptr : &it->second;
  }
  // Adds a function that also takes raw bytes. The caller registers the same
  // name for the JSON entry too (see decoding::addFileFunction).
  void addBytes(std::string name, CoreBytesFunction fn) { bytesFunctions_.emplace(std::move(name), std::move(fn)); }
  const CoreBytesFunction* findBytes(std::string_view name) const {
    auto it = bytesFunctions_.find(name);
    return it == bytesFunctions_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, CoreFunction, std::less<>>& all() const { return functions_; }

  // One text per faulty registration, in order; empty when every name is sound.
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  std::map<std::string, CoreFunction, std::less<>> functions_;
  std::map<std::string, CoreTextFunction, std::less<>> textFunctions_;
  std::map<std::string, CoreBytesFunction, std::less<>> bytesFunctions_;
  std::vector<std::string> faults_;
};

}  // namespace tarvolen::core
