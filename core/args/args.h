#pragma once
// Reading a core function's argument object. Every reader answers each fault
// in one form:
//   absent, or of another JSON type:   "{key} must be a text" (a number, a
//                                      positive number, a whole number, a whole
//                                      number ≥ 0, a date text)
//   a text naming nothing:             "invalid date '{text}'", "unknown {what} '{text}'"
//   a record argument absent or null:  "missing field `{key}`"
//   a record argument that fails:      "invalid field `{key}`: {reason}"
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar/dates.h"
#include "core/json.h"

namespace tarvolen::arg {

// `args[key]` as sent; null when the key is absent (a reader given it then
// reports the missing value in its own words).
const Json& valueOf(const Json& args, std::string_view key);

// A text: "{key} must be a text".
std::expected<std::string, std::string> text(const Json& args, std::string_view key);

// true or false: "{key} must be true or false".
std::expected<bool, std::string> boolean(const Json& args, std::string_view key);
// The same, or nullopt when absent or null.
std::expected<std::optional<bool>, std::string> optionalBoolean(const Json& args, std::string_view key);

// A finite number: "{key} must be a number".
std::expected<double, std::string> number(const Json& args, std::string_view key);
// Absent or null gives nullopt; anything but a finite number "{key} must be a number".
std::expected<std::optional<double>, std::string> optionalNumber(const Json& args, std::string_view key);
// A finite number above 0: "{key} must be a positive number".
std::expected<double, std::string> positive(const Json& args, std::string_view key);

// A whole number (an integral JSON number, e.g. 3 or 3.0) within ±kMaxWhole:
// "{key} must be a whole number".
inline constexpr long long kMaxWhole = 1'000'000'000;
std::expected<long long, std::string> whole(const Json& args, std::string_view key);
// A JSON integer 0..4294967295: "{key} must be a whole number ≥ 0".
std::expected<std::uint32_t, std::string> index(const Json& args, std::string_view key);
// The same for a JSON integer 0..2^64-1 (clock readings, counters).
std::expected<std::uint64_t, std::string> u64(const Json& args, std::string_view key);

// A clock's offset from UTC in whole seconds within ±18 hours; 0 when absent or
// null: "{key} must be whole seconds within ±18 hours".
inline constexpr long long kMaxZoneOffsetS = 18 * 3600;
std::expected<long long, std::string> zoneOffset(const Json& args, std::string_view key);

// A real calendar date: "{key} must be a date text", "invalid date '{text}'".
std::expected<calendar::Day, std::string> date(const Json& args, std::string_view key);
// A date value already taken out of a JSON document (same texts, `what` names it).
std::expected<calendar::Day, std::string> dateValue(const Json& value, std::string_view what);

// A word of a vocabulary read by `parse` (text -> optional value):
// "{key} must be a text", "unknown {what} '{text}'".
template <class Parse>
auto keyword(const Json& args, std::string_view key, std::string_view what, Parse parse)
    -> std::expected<typename decltype(parse(std::string_view()))::value_type, std::string> {
  auto word = text(args, key);
  if (!word) return std::unexpected(word.error());
  auto value = parse(std::string_view(*word));
  if (!value) return std::unexpected("unknown " + std::string(what) + " '" + *word + "'");
  return *value;
}

// A text, or nullopt when absent or null; anything else "{key} must be a text".
std::expected<std::optional<std::string>, std::string> optionalText(const Json& args, std::string_view key);
// An index (as `index`), or nullopt when absent or null.
std::expected<std::optional<std::uint32_t>, std::string> optionalIndex(const Json& args, std::string_view key);
// A list of texts, or nullopt when absent or null: "{key} must be a list of texts".
std::expected<std::optional<std::vector<std::string>>, std::string> optionalTextList(const Json& args,
                                                                                    std::string_view key);
// An object of text keys to finite numbers; empty when absent or null:
// "{key} must be an object of numbers".
std::expected<std::map<std::string, double>, std::string> numberMap(const Json& args, std::string_view key);

// A record read by `parse` (a `xFromJson` function): "missing field `{key}`",
// "invalid field `{key}`: {reason}".
template <class Parse>
auto record(const Json& args, std::string_view key, Parse parse) -> decltype(parse(args)) {
  const Json& value = valueOf(args, key);
  if (value.is_null()) return std::unexpected("missing field `" + std::string(key) + "`");
  auto read = parse(value);
  if (!read) return std::unexpected("invalid field `" + std::string(key) + "`: " + read.error());
  return read;
}

// The same, or nullopt when absent or null.
template <class Parse>
auto optionalRecord(const Json& args, std::string_view key, Parse parse)
    -> std::expected<std::optional<typename decltype(parse(args))::value_type>, std::string> {
  using Value = typename decltype(parse(args))::value_type;
  if (valueOf(args, key).is_null()) return std::optional<Value>();
  auto read = record(args, key, parse);
  if (!read) return std::unexpected(read.error());
  return std::optional<Value>(std::move(*read));
}

// A list of records read by `parse`: "missing field `{key}`" (unless `optional`,
// which reads absent or null as empty), "{key} must be a list",
// "invalid field `{key}` item {i}: {reason}".
template <class Parse>
auto recordList(const Json& args, std::string_view key, Parse parse, bool optional = false)
    -> std::expected<std::vector<typename decltype(parse(args))::value_type>, std::string> {
  std::vector<typename decltype(parse(args))::value_type> out;
  const Json& list = valueOf(args, key);
  if (list.is_null()) {
    if (optional) return out;
    return std::unexpected("missing field `" + std::string(key) + "`");
  }
  if (!list.is_array()) return std::unexpected(std::string(key) + " must be a list");
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto item = parse(list[i]);
    if (!item)
      return std::unexpected("invalid field `" + std::string(key) + "` item " + std::to_string(i) + ": " +
                             item.error());
    out.push_back(std::move(*item));
  }
  return out;
}

}  // namespace tarvolen::arg
