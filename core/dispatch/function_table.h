#pragma once
// The table behind the core's one entry point: function name -> handler.
// Each subsystem adds its functions in a `register…Functions(FunctionTable&)`
// call listed in dispatcher.cc.
#include <expected>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/json_fwd.h"

namespace tarvolen::core {

// A core call's answer: a JSON value, or one user-facing error text.
using CallResult = std::expected<Json, std::string>;

// Handlers receive the argument object (always a JSON object).
using CoreFunction = std::function<CallResult(const Json& args)>;

class FunctionTable {
 public:
  void add(std::string name, CoreFunction fn) { functions_[std::move(name)] = std::move(fn); }
  const CoreFunction* find(std::string_view name) const {
    auto it = functions_.find(name);
    return it == functions_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, CoreFunction, std::less<>>& all() const { return functions_; }

 private:
  std::map<std::string, CoreFunction, std::less<>> functions_;
};

}  // namespace tarvolen::core
