#include "host/commands/command_runner.h"

#include <exception>

#include "host/commands/json_text_checks.h"
#include "host/commands/registry.h"

namespace tarvolen::host {
namespace {

// Built once, on first use (thread-safe), and never changed afterwards, so
// concurrent lookups need no lock.
const CommandRegistry& registry() {
  static const CommandRegistry instance = makeCommandRegistry();
  return instance;
}

std::string argumentsText(std::string_view name, std::string_view complaint) {
  std::string text = "arguments of command ";
  text += name;
  text += ' ';
  text += complaint;
  return text;
}

// Decodes and checks the argument text; the answer is the object or the text
// telling why it cannot be used.
std::expected<Json, std::string> readArguments(std::string_view name, std::string_view argsJson) {
  if (argsJson.size() > kMaxArgsBytes) return std::unexpected(argumentsText(name, "are larger than 64 MiB"));
  if (!isValidUtf8(argsJson)) return std::unexpected(argumentsText(name, "are not valid UTF-8 text"));
  if (nestsDeeperThan(argsJson, kMaxArgsDepth)) {
    return std::unexpected(argumentsText(name, "are nested more than " + std::to_string(kMaxArgsDepth) + " levels deep"));
  }
  // The JSON reader takes a NUL byte for the end of the text and would accept
  // whatever follows it; a NUL can never be part of valid JSON text.
  if (argsJson.find('\0') != std::string_view::npos) {
    return std::unexpected(argumentsText(name, "are not valid JSON"));
  }
  Json args = Json::parse(argsJson, nullptr, false);
  if (args.is_discarded()) return std::unexpected(argumentsText(name, "are not valid JSON"));
  if (!args.is_object()) return std::unexpected(argumentsText(name, "must be a JSON object"));
  return args;
}

}  // namespace

std::expected<std::string, std::string> runCommand(AppState& state, std::string_view name, std::string_view argsJson) {
  return runRegisteredCommand(registry(), state, name, argsJson);
}

namespace {

std::expected<std::string, std::string> dispatch(const CommandRegistry& commands, AppState& state,
                                                 std::string_view name, std::string_view argsJson) {
  // The name is echoed in error texts, so it must be text itself.
  if (!isValidUtf8(name)) return std::unexpected(std::string("the command name is not valid UTF-8 text"));
  try {
    const Command* command = commands.find(name);
    if (command == nullptr) return std::unexpected("unknown command " + std::string(name));

    auto args = readArguments(name, argsJson);
    if (!args) return std::unexpected(args.error());

    const CommandArgs commandArgs(command->name, std::move(*args));
    CommandResult result = command->handler(state, commandArgs);
    if (!result) return std::unexpected(std::move(result.error()));
    // Stored text that is not UTF-8 is shown with replacement characters
    // rather than failing the whole answer.
    return result->dump(-1, ' ', false, Json::error_handler_t::replace);
  } catch (const std::exception& e) {
    // A guard unwound by this exception has already poisoned its lock.
    return std::unexpected(std::string(e.what()));
  } catch (...) {
    return std::unexpected("command " + std::string(name) + " failed with an unknown error");
  }
}

}  // namespace

std::expected<std::string, std::string> runRegisteredCommand(const CommandRegistry& commands, AppState& state,
                                                             std::string_view name, std::string_view argsJson) {
  auto answer = dispatch(commands, state, name, argsJson);
  // Error texts quote stored values, parser complaints and library messages,
  // any of which may hold broken bytes (a parser stops inside a two-byte
  // character); every text that leaves a command is UTF-8.
  if (!answer) return std::unexpected(withReplacementCharacters(answer.error()));
  return answer;
}

void prepareCommands() { (void)registry(); }

bool isLongRunning(std::string_view name) {
  const Command* command = registry().find(name);
  return command != nullptr && command->longRunning;
}

std::vector<std::string> commandNames() { return registry().names(); }

}  // namespace tarvolen::host
