#pragma once
// Reading a command's argument object by key.
//
// Every reader fails with one of the two argument texts the page knows:
//   "command {command} missing required key {key}"            (key absent)
//   "invalid args `{key}` for command `{command}`: {reason}"  (wrong type)
// Plain readers need the key present with a value of their type (null is a
// wrong type); the optional… readers accept a missing key or null as "no value".
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"

namespace tarvolen::host {

template <typename T>
using ArgResult = std::expected<T, std::string>;

// The shape of the records' JSON readers: the value, or the reason it does not fit.
template <typename T>
using FromJson = std::function<std::expected<T, std::string>(const Json&)>;

std::string missingKeyText(std::string_view command, std::string_view key);
std::string invalidArgsText(std::string_view command, std::string_view key, std::string_view reason);

class CommandArgs {
 public:
  // `object` must be a JSON object (the runner checks that before any handler runs).
  CommandArgs(std::string command, Json object) : command_(std::move(command)), args_(std::move(object)) {}

  const std::string& command() const { return command_; }
  const Json& json() const { return args_; }
  // True when the key is present and not null.
  bool has(std::string_view key) const;
  // True when the key is present (null included).
  bool contains(std::string_view key) const { return findPresent(key) != nullptr; }

  ArgResult<std::string> text(std::string_view key) const;
  ArgResult<double> number(std::string_view key) const;
  ArgResult<bool> boolean(std::string_view key) const;
  // A JSON integer from 0 to 4294967295 (no fraction, no exponent).
  ArgResult<std::uint32_t> u32(std::string_view key) const;

  ArgResult<std::optional<std::string>> optionalText(std::string_view key) const;
  ArgResult<std::optional<double>> optionalNumber(std::string_view key) const;
  ArgResult<std::optional<bool>> optionalBoolean(std::string_view key) const;
  ArgResult<std::optional<std::uint32_t>> optionalU32(std::string_view key) const;

  // A record read by its own reader; the reader's complaint becomes {reason}.
  template <typename T>
  ArgResult<T> record(std::string_view key, const FromJson<T>& fromJson) const {
    const Json* value = findPresent(key);
    if (value == nullptr) return std::unexpected(missingKeyText(command_, key));
    return readRecord(key, *value, fromJson);
  }

  template <typename T>
  ArgResult<std::optional<T>> optionalRecord(std::string_view key, const FromJson<T>& fromJson) const {
    const Json* value = find(key);
    if (value == nullptr) return std::optional<T>();
    auto read = readRecord(key, *value, fromJson);
    if (!read) return std::unexpected(read.error());
    return std::optional<T>(std::move(*read));
  }

  // A JSON array of records; the reason names the first element that does not fit.
  template <typename T>
  ArgResult<std::vector<T>> recordList(std::string_view key, const FromJson<T>& fromJson) const {
    const Json* value = findPresent(key);
    if (value == nullptr) return std::unexpected(missingKeyText(command_, key));
    if (!value->is_array()) return std::unexpected(typeError(key, "a list", *value));
    std::vector<T> items;
    items.reserve(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) {
      auto item = fromJson((*value)[i]);
      if (!item) {
        return std::unexpected(invalidArgsText(command_, key, "item " + std::to_string(i) + ": " + item.error()));
      }
      items.push_back(std::move(*item));
    }
    return items;
  }

 private:
  // Reads one JSON value of one kind; the error names the kind expected.
  template <typename T>
  using ValueReader = std::expected<T, std::string> (*)(const Json&);
  template <typename T>
  ArgResult<T> readRequired(std::string_view key, ValueReader<T> reader) const;
  template <typename T>
  ArgResult<std::optional<T>> readOptional(std::string_view key, ValueReader<T> reader) const;

  // The value under `key`, or nullptr when it is absent or null.
  const Json* find(std::string_view key) const;
  // The value under `key` (possibly null), or nullptr when it is absent.
  const Json* findPresent(std::string_view key) const;
  std::string typeError(std::string_view key, std::string_view expected, const Json& found) const;

  template <typename T>
  ArgResult<T> readRecord(std::string_view key, const Json& value, const FromJson<T>& fromJson) const {
    auto read = fromJson(value);
    if (!read) return std::unexpected(invalidArgsText(command_, key, read.error()));
    return read;
  }

  std::string command_;
  Json args_;
};

// Names a JSON value's kind for error reasons: "null", "a boolean", "the number 3.5", "a text", "a list", "an object".
std::string describeJsonKind(const Json& value);

}  // namespace tarvolen::host
