/*
 * Reads typed values from a command's JSON argument object and turns every failure into a
 * missing-key or invalid-args text. The per-type readers only name the kind they expected;
 * readRequired and readOptional wrap that into the invalid-args text, describing what was found.
 * Required reads look keys up through findPresent, so a null reaches the reader and fails as the
 * wrong type. Optional reads go through find, so a null counts as no value.
 */
#include "host/commands/args.h"

#include "core/records/field_reader.h"

namespace tarvolen::host {

// For example, command x with key y gives "command x missing required key y".
std::string missingKeyText(std::string_view command, std::string_view key) {
  std::string text = "command ";
  text += command;
  text += " missing required key ";
  text += key;
  return text;
}

std::string invalidArgsText(std::string_view command, std::string_view key, std::string_view reason) {
  std::string text = "invalid args `";
  text += key;
  text += "` for command `";
  text += command;
  text += "`: ";
  text += reason;
  return text;
}

// Numbers show their value, so 3.5 reads "the number 3.5"; the default branch covers the remaining
// kinds.
std::string describeJsonKind(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + value.dump();
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "an unreadable value";
  }
}

bool CommandArgs::has(std::string_view key) const { return find(key) != nullptr; }

const Json* CommandArgs::findPresent(std::string_view key) const {
  // Arguments that are not an object behave as if every key were absent.
  if (!args_.is_object()) return nullptr;
  auto it = args_.find(key);
  return it == args_.end() ? nullptr : &*it;
}

const Json* CommandArgs::find(std::string_view key) const {
  const Json* value = findPresent(key);
  // A present null is folded into "absent" here.
  return value != nullptr && value->is_null() ? nullptr : value;
}

// For example, key "weeks" expecting a text but holding true gives "invalid args `weeks` for
// command `c`: expected a text, found a boolean".
std::string CommandArgs::typeError(std::string_view key, std::string_view expected, const Json& found) const {
  std::string reason = "expected ";
  reason += expected;
  reason += ", found ";
  reason += describeJsonKind(found);
  return invalidArgsText(command_, key, reason);
}

namespace {

std::expected<std::string, std::string> readText(const Json& value) {
  if (!value.is_string()) return std::unexpected(std::string("a text"));
  return value.get_ref<const std::string&>();
}

std::expected<double, std::string> readNumber(const Json& value) {
  if (!value.is_number()) return std::unexpected(std::string("a number"));
  return value.get<double>();
}

std::expected<bool, std::string> readBoolean(const Json& value) {
  if (!value.is_boolean()) return std::unexpected(std::string("a boolean"));
  return value.get<bool>();
}

// The accepted range comes from records::readU32.
std::expected<std::uint32_t, std::string> readU32(const Json& value) {
  if (auto n = records::readU32(value)) return *n;
  return std::unexpected(std::string("a whole number from 0 to 4294967295"));
}

}  // namespace

template <typename T>
ArgResult<T> CommandArgs::readRequired(std::string_view key, ValueReader<T> reader) const {
  // A present null reaches the reader and is reported as "found null".
  const Json* value = findPresent(key);
  if (value == nullptr) return std::unexpected(missingKeyText(command_, key));
  auto read = reader(*value);
  if (!read) return std::unexpected(typeError(key, read.error(), *value));
  return read;
}

template <typename T>
ArgResult<std::optional<T>> CommandArgs::readOptional(std::string_view key, ValueReader<T> reader) const {
  const Json* value = find(key);
  // Absent or null succeeds with an empty optional.
  if (value == nullptr) return std::optional<T>();
  auto read = reader(*value);
  if (!read) return std::unexpected(typeError(key, read.error(), *value));
  return std::optional<T>(std::move(*read));
}

ArgResult<std::string> CommandArgs::text(std::string_view key) const { return readRequired<std::string>(key, readText); }
ArgResult<double> CommandArgs::number(std::string_view key) const { return readRequired<double>(key, readNumber); }
ArgResult<bool> CommandArgs::boolean(std::string_view key) const { return readRequired<bool>(key, readBoolean); }
ArgResult<std::uint32_t> CommandArgs::u32(std::string_view key) const { return readRequired<std::uint32_t>(key, readU32); }

ArgResult<std::optional<std::string>> CommandArgs::optionalText(std::string_view key) const {
  return readOptional<std::string>(key, readText);
}
ArgResult<std::optional<double>> CommandArgs::optionalNumber(std::string_view key) const {
  return readOptional<double>(key, readNumber);
}
ArgResult<std::optional<bool>> CommandArgs::optionalBoolean(std::string_view key) const {
  return readOptional<bool>(key, readBoolean);
}
ArgResult<std::optional<std::uint32_t>> CommandArgs::optionalU32(std::string_view key) const {
  return readOptional<std::uint32_t>(key, readU32);
}

}  // namespace tarvolen::host
