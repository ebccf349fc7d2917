/*
 * Implements FieldReader and the integer checks it uses. Every getter finds its value through
 * lookup for optional fields or require for required ones, checks the JSON type, and returns
 * either the value or an empty default. The first failure goes into error_. Once it is set, lookup
 * returns null for every key, so later getters only hand back defaults and finish reports that
 * first failure.
 */
#include "core/records/field_reader.h"

#include <limits>

namespace tarvolen::records {

namespace {
// Only integers written without fraction or exponent count; the parser keeps
// those apart from floats.
std::optional<std::int64_t> readInt64(const Json& v) {
  // A number stored as unsigned is accepted only up to the int64 maximum, so 9223372036854775808
  // gives none.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  return std::nullopt;
}
}  // namespace

// Accepts integers stored either way. A negative signed value, a value above 4294967295, or any
// float gives none.
std::optional<std::uint32_t> readU32(const Json& v) {
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return static_cast<std::uint32_t>(u);
  }
  if (v.is_number_integer()) {
    auto i = v.get<std::int64_t>();
    if (i < 0 || i > static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max())) return std::nullopt;
    return static_cast<std::uint32_t>(i);
  }
  return std::nullopt;
}

FieldReader::FieldReader(const Json& object) : object_(object) {
  // A non-object, null included, sets the error here, so every getter afterwards returns its
  // default.
  if (!object_.is_object()) error_ = "expected an object";
}

// Keeps only the first reason and drops later calls, so the message names the first field a reader
// meets.
void FieldReader::fail(std::string reason) {
  if (!error_) error_ = std::move(reason);
}

void FieldReader::failType(std::string_view key, std::string_view expected) {
  fail("invalid type for field `" + std::string(key) + "`: expected " + std::string(expected));
}

const Json* FieldReader::lookup(std::string_view key) const {
  if (error_) return nullptr;
  auto it = object_.find(key);
  // A key present with null is treated like a left-out key, which is what lets optional fields be
  // sent as null.
  if (it == object_.end() || it->is_null()) return nullptr;
  return &*it;
}

const Json* FieldReader::require(std::string_view key, std::string_view expected) {
  if (error_) return nullptr;
  const Json* v = lookup(key);
  if (!v) {
    // A second find tells an absent key, reported as missing, from a null one, reported as the
    // wrong type, e.g. "invalid type for field `id`: expected text".
    if (object_.find(key) == object_.end()) {
      fail("missing field `" + std::string(key) + "`");
    } else {
      failType(key, expected);
    }
  }
  return v;
}

std::string FieldReader::text(std::string_view key) {
  auto v = require(key, "text");
  if (!v) return {};
  if (!v->is_string()) {
    failType(key, "text");
    return {};
  }
  return v->get<std::string>();
}

std::optional<std::string> FieldReader::optionalText(std::string_view key) {
  auto v = lookup(key);
  if (!v) return std::nullopt;
  if (!v->is_string()) {
    failType(key, "text");
    return std::nullopt;
  }
  return v->get<std::string>();
}

double FieldReader::number(std::string_view key) {
  auto v = require(key, "number");
  if (!v) return 0;
  if (!v->is_number()) {
    failType(key, "number");
    return 0;
  }
  // Integers convert to double here, so 5 reads as 5.0.
  return v->get<double>();
}

std::optional<double> FieldReader::optionalNumber(std::string_view key) {
  auto v = lookup(key);
  if (!v) return std::nullopt;
  if (!v->is_number()) {
    failType(key, "number");
    return std::nullopt;
  }
  return v->get<double>();
}

std::uint32_t FieldReader::u32(std::string_view key) {
  auto v = require(key, "unsigned 32-bit integer");
  if (!v) return 0;
  auto u = readU32(*v);
  // An out-of-range or non-integer value, e.g. -1 or 1.5, fails and returns 0.
  if (!u) failType(key, "unsigned 32-bit integer");
  return u.value_or(0);
}

std::optional<std::uint32_t> FieldReader::optionalU32(std::string_view key) {
  auto v = lookup(key);
  if (!v) return std::nullopt;
  auto u = readU32(*v);
  // On failure u is empty, so the caller gets none with the error set.
  if (!u) failType(key, "unsigned 32-bit integer");
  return u;
}

std::int64_t FieldReader::integer(std::string_view key) {
  auto v = require(key, "integer");
  if (!v) return 0;
  auto i = readInt64(*v);
  if (!i) failType(key, "integer");
  return i.value_or(0);
}

bool FieldReader::boolean(std::string_view key) {
  auto v = require(key, "boolean");
  if (!v) return false;
  if (!v->is_boolean()) {
    failType(key, "boolean");
    return false;
  }
  return v->get<bool>();
}

std::optional<bool> FieldReader::optionalBoolean(std::string_view key) {
  auto v = lookup(key);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) {
    failType(key, "boolean");
    return std::nullopt;
  }
  return v->get<bool>();
}

std::optional<std::vector<std::string>> FieldReader::optionalTextList(std::string_view key) {
  auto v = lookup(key);
  if (!v) return std::nullopt;
  std::vector<std::string> out;
  if (v->is_array()) {
    for (const auto& item : *v) {
      // Stops at the first non-text item, and the size check below then fails the whole list. An
      // empty array returns an empty list, not none.
      if (!item.is_string()) break;
      out.push_back(item.get<std::string>());
    }
    if (out.size() == v->size()) return out;
  }
  failType(key, "list of texts");
  return std::nullopt;
}

std::optional<std::vector<double>> FieldReader::optionalNumberList(std::string_view key) {
  auto v = lookup(key);
  if (!v) return std::nullopt;
  std::vector<double> out;
  if (v->is_array()) {
    for (const auto& item : *v) {
      if (!item.is_number()) break;
      out.push_back(item.get<double>());
    }
    if (out.size() == v->size()) return out;
  }
  failType(key, "list of numbers");
  return std::nullopt;
}

std::optional<std::vector<std::uint32_t>> FieldReader::optionalU32List(std::string_view key) {
  auto v = lookup(key);
  if (!v) return std::nullopt;
  std::vector<std::uint32_t> out;
  if (v->is_array()) {
    for (const auto& item : *v) {
      auto u = readU32(item);
      if (!u) break;
      out.push_back(*u);
    }
    if (out.size() == v->size()) return out;
  }
  failType(key, "list of unsigned 32-bit integers");
  return std::nullopt;
}

std::map<std::string, double> FieldReader::numberMap(std::string_view key) {
  std::map<std::string, double> out;
  auto v = lookup(key);
  if (!v) return out;
  if (v->is_object()) {
    for (auto it = v->begin(); it != v->end(); ++it) {
      // Same pattern as the lists: a non-number value ends the loop, and the count mismatch
      // reports the field. On failure the map comes back empty.
      if (!it.value().is_number()) break;
      out[it.key()] = it.value().get<double>();
    }
    if (out.size() == v->size()) return out;
  }
  failType(key, "object of numbers");
  return {};
}

std::map<std::string, Json> FieldReader::jsonMap(std::string_view key) {
  std::map<std::string, Json> out;
  auto v = lookup(key);
  if (!v) return out;
  if (!v->is_object()) {
    failType(key, "object");
    return out;
  }
  // Values are copied without type checks and left for the caller to read.
  for (auto it = v->begin(); it != v->end(); ++it) out[it.key()] = it.value();
  return out;
}

std::vector<Json> FieldReader::jsonList(std::string_view key) {
  std::vector<Json> out;
  auto v = lookup(key);
  if (!v) return out;
  if (!v->is_array()) {
    failType(key, "list");
    return out;
  }
  // Items are copied as they are, and their types are not checked here.
  for (const auto& item : *v) out.push_back(item);
  return out;
}

}  // namespace tarvolen::records
