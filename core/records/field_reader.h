#pragma once
// Reads one JSON object into a record, field by field, in the record's key order.
// The first failure is kept and every later read is skipped, so a record reports
// the first missing or mistyped field as a reader of its JSON meets it:
//   "missing field `startWeek`"
//   "invalid type for field `weeks`: expected unsigned 32-bit integer"
//   "invalid field `focus`: missing field `distance`"
//   "invalid field `blocks` item 2: missing field `name`"
// Optional fields may be left out or sent as null; required ones must be present
// and not null.
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"

namespace tarvolen::records {

class FieldReader {
 public:
  // `object` must outlive the reader. A value that is not an object fails at once.
  explicit FieldReader(const Json& object);

  std::string text(std::string_view key);
  std::optional<std::string> optionalText(std::string_view key);
  double number(std::string_view key);
  std::optional<double> optionalNumber(std::string_view key);
  std::uint32_t u32(std::string_view key);
  std::optional<std::uint32_t> optionalU32(std::string_view key);
  std::int64_t integer(std::string_view key);
  bool boolean(std::string_view key);
  std::optional<bool> optionalBoolean(std::string_view key);

  std::optional<std::vector<std::string>> optionalTextList(std::string_view key);
  std::optional<std::vector<double>> optionalNumberList(std::string_view key);
  std::optional<std::vector<std::uint32_t>> optionalU32List(std::string_view key);

  // An object of text keys to numbers; empty when left out.
  std::map<std::string, double> numberMap(std::string_view key);
  // An object of text keys to any JSON values; empty when left out.
  std::map<std::string, Json> jsonMap(std::string_view key);
  // A list of any JSON values; empty when left out.
  std::vector<Json> jsonList(std::string_view key);

  // A nested record read by `parse` (a `xFromJson` function).
  template <class Parse>
  auto record(std::string_view key, Parse parse) -> std::optional<typename decltype(parse(Json()))::value_type> {
    const Json* v = require(key, "object");
    if (!v) return std::nullopt;
    return nested(key, *v, parse);
  }
  template <class Parse>
  auto optionalRecord(std::string_view key, Parse parse)
      -> std::optional<typename decltype(parse(Json()))::value_type> {
    const Json* v = lookup(key);
    if (!v) return std::nullopt;
    return nested(key, *v, parse);
  }
  // A required list of nested records.
  template <class Parse>
  auto recordList(std::string_view key, Parse parse) -> std::vector<typename decltype(parse(Json()))::value_type> {
    std::vector<typename decltype(parse(Json()))::value_type> out;
    const Json* v = require(key, "list");
    if (!v) return out;
    if (!v->is_array()) {
      failType(key, "list");
      return out;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
      auto item = parse((*v)[i]);
      if (!item.has_value()) {
        fail("invalid field `" + std::string(key) + "` item " + std::to_string(i) + ": " + item.error());
        return out;
      }
      out.push_back(std::move(*item));
    }
    return out;
  }

  bool ok() const { return !error_.has_value(); }
  const std::string& error() const { return *error_; }

  // The finished record, or the first failure met while reading it.
  template <class T>
  std::expected<T, std::string> finish(T value) const {
    if (error_) return std::unexpected(*error_);
    return value;
  }

  // Reports a failure found by the record's own reading (e.g. an unknown variant).
  void fail(std::string reason);

 private:
  // The field's value, or null when left out, sent as null or after a failure.
  const Json* lookup(std::string_view key) const;
  // The same, recording "missing field" when absent and a type failure when null.
  const Json* require(std::string_view key, std::string_view expected);
  void failType(std::string_view key, std::string_view expected);

  template <class Parse>
  auto nested(std::string_view key, const Json& v, Parse parse)
      -> std::optional<typename decltype(parse(Json()))::value_type> {
    auto r = parse(v);
    if (!r.has_value()) {
      fail("invalid field `" + std::string(key) + "`: " + r.error());
      return std::nullopt;
    }
    return std::move(*r);
  }

  const Json& object_;
  std::optional<std::string> error_;
};

// Reads an unsigned 32-bit integer: a JSON integer from 0 to 4294967295, no fraction.
std::optional<std::uint32_t> readU32(const Json& v);

}  // namespace tarvolen::records
