#pragma once
// The host's command registry: command name -> handler, in registration order.
#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "host/app_state.h"
#include "host/commands/args.h"

namespace tarvolen::host {

// A command's answer: one JSON value, or one user-facing error text.
using CommandResult = std::expected<Json, std::string>;
using CommandHandler = std::function<CommandResult(AppState&, const CommandArgs&)>;

struct Command {
  std::string name;
  CommandHandler handler;
  // Long-running commands (Garmin sync and file fetch, imports) are served off
  // the window's thread.
  bool longRunning = false;
};

class CommandRegistry {
 public:
  // Adds a command at the end, or, when the name exists, replaces its handler
  // and flag in place (the order stays as first registered).
  void define(std::string name, bool longRunning, CommandHandler handler);
  // Replaces the handler of an existing command, keeping its place and flag;
  // an unknown name is added at the end as a short command.
  void setHandler(std::string_view name, CommandHandler handler);

  const Command* find(std::string_view name) const;
  const std::vector<Command>& commands() const { return commands_; }
  std::vector<std::string> names() const;

 private:
  std::vector<Command> commands_;
};

// Every host command in its fixed order. Commands not built yet answer
// "{name} is not available in this version yet".
CommandRegistry makeCommandRegistry();

// A handler that only answers that its command is not available yet.
CommandHandler notAvailableHandler(std::string name);

}  // namespace tarvolen::host
