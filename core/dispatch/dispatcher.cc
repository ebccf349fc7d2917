#include "core/dispatch/dispatcher.h"

#include <cstdlib>

#include "core/dispatch/registrations.h"
#include "core/json.h"
#include "core/workspace/workspace.h"
#include "core/workspace/workspace_activity_functions.h"
#include "core/workspace/workspace_functions.h"
#include "core/workspace/session_detail/session_detail_functions.h"

namespace tarvolen::core {

Dispatcher::Dispatcher() : workspace_(std::make_unique<workspace::Workspace>()) {
  // The activity-detail functions read the files the shell opened in this
  // dispatcher's workspace.
  workspace::OpenedActivities& opened = workspace_->openedActivities();
  registerAllFunctions(table_, [&opened](std::string_view id) { return opened.find(id); });
  registerWorkspaceFunctions(table_, *workspace_);
  registerWorkspaceActivityFunctions(table_, opened);
  registerSessionDetailFunctions(table_, *workspace_);
  // The list of names lets callers (and the wasm tests) reach every function.
  Json names = Json::array();
  for (const auto& entry : table_.all()) names.push_back(entry.first);
  names.push_back("coreFunctions");
  table_.add("coreFunctions", [names](const Json&) -> CallResult { return names; });
  // A name registered twice or misspelt is a build fault: stop before the
  // first call rather than answer with the wrong function.
  if (!table_.faults().empty()) std::abort();
}

Dispatcher::~Dispatcher() = default;

CallResult Dispatcher::call(std::string_view function, const Json& args) const {
  const CoreFunction* fn = table_.find(function);
  if (fn == nullptr) return std::unexpected("unknown core function " + std::string(function));
  if (!args.is_object()) return std::unexpected("arguments of " + std::string(function) + " must be a JSON object");
  return (*fn)(args);
}

namespace {

std::string errorReply(const std::string& text) {
  return Json{{"error", text}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string Dispatcher::callBytes(std::string_view function, std::string_view argsJson,
                                  std::span<const std::uint8_t> bytes) const {
  const CoreBytesFunction* fn = table_.findBytes(function);
  if (fn == nullptr) return errorReply("core function " + std::string(function) + " takes no file bytes");
  Json args = Json::parse(argsJson, nullptr, false);
  if (args.is_discarded()) return errorReply("arguments of " + std::string(function) + " are not valid JSON");
  if (!args.is_object()) return errorReply("arguments of " + std::string(function) + " must be a JSON object");
  TextResult r = (*fn)(args, bytes);
  if (r) return "{\"ok\":" + *r + "}";
  return errorReply(r.error());
}

std::string Dispatcher::callText(std::string_view function, std::string_view argsJson) const {
  Json args = Json::parse(argsJson, nullptr, false);
  if (const CoreTextFunction* text = table_.findText(function); text != nullptr && args.is_object()) {
    TextResult r = (*text)(args);
    if (r) return "{\"ok\":" + *r + "}";
    return errorReply(r.error());
  }
  Json reply = Json::object();
  if (args.is_discarded()) {
    reply["error"] = "arguments of " + std::string(function) + " are not valid JSON";
  } else if (CallResult r = call(function, args)) {
    reply["ok"] = std::move(*r);
  } else {
    reply["error"] = r.error();
  }
  // Replace invalid UTF-8 rather than abort: texts may carry user input.
  return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tarvolen::core
