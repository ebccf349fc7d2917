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
  // Adds a command at the end. A name already defined or not a snake_case word
  // ("list_week_edits") is kept as a fault and changes nothing.
  void define(std::string name, bool longRunning, CommandHandler handler);
  // Replaces the handler of a defined command, keeping its place and flag. A
  // name never defined (a misspelling) is kept as a fault and changes nothing.
  void setHandler(std::string_view name, CommandHandler handler);

  const Command* find(std::string_view name) const;
  const std::vector<Command>& commands() const { return commands_; }
  std::vector<std::string> names() const;

  // One text per faulty registration, in order; empty when every name is sound.
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  std::vector<Command> commands_;
  std::vector<std::string> faults_;
};

// Every host command in its fixed order. Commands not built yet answer
// "{name} is not available in this version yet".
CommandRegistry buildCommandRegistry();

// The registry as given when it holds no fault; else the faults are written
// to stderr and the process stops, so that a command is never answered by a
// missing or wrong handler.
CommandRegistry checkedRegistry(CommandRegistry registry);

// The registry the host serves: checkedRegistry(buildCommandRegistry()).
CommandRegistry makeCommandRegistry();

// A handler that only answers that its command is not available yet.
CommandHandler notAvailableHandler(std::string name);

}  // namespace tarvolen::host
