/*
 * Reads typed values out of a JSON argument object, each reader answering the value or an error
 * text in the "{key} must be …" form. Through valueOf, an absent key reads as null, so absent and
 * explicit null are treated alike. The optional readers test for null first and otherwise defer to
 * the plain reader, passing its error on unchanged.
 */
#include "core/args/args.h"

#include <cmath>

#include "core/records/field_reader.h"

namespace tarvolen::arg {

namespace {

// Builds the shared error form: key "days" with "a whole number" gives "days must be a whole
// number".
std::string mustBe(std::string_view key, std::string_view what) {
  return std::string(key) + " must be " + std::string(what);
}

}  // namespace

const Json& valueOf(const Json& args, std::string_view key) {
  // A function-local static, so the reference returned for an absent key outlives the call; it
  // holds the default-constructed Json value.
  static const Json kAbsent;
  auto it = args.find(key);
  return it == args.end() ? kAbsent : *it;
}

std::expected<std::string, std::string> text(const Json& args, std::string_view key) {
  const Json& v = valueOf(args, key);
  if (!v.is_string()) return std::unexpected(mustBe(key, "a text"));
  return v.get<std::string>();
}

std::expected<bool, std::string> boolean(const Json& args, std::string_view key) {
  const Json& v = valueOf(args, key);
  if (!v.is_boolean()) return std::unexpected(mustBe(key, "true or false"));
  return v.get<bool>();
}

std::expected<std::optional<bool>, std::string> optionalBoolean(const Json& args, std::string_view key) {
  if (valueOf(args, key).is_null()) return std::optional<bool>();
  auto v = boolean(args, key);
  if (!v) return std::unexpected(v.error());
  return std::optional<bool>(*v);
}

std::expected<double, std::string> number(const Json& args, std::string_view key) {
  const Json& v = valueOf(args, key);
  // Integers pass too, read as double; a non-finite value is refused like a non-number.
  if (!v.is_number() || !std::isfinite(v.get<double>())) return std::unexpected(mustBe(key, "a number"));
  return v.get<double>();
}

std::expected<std::optional<double>, std::string> optionalNumber(const Json& args, std::string_view key) {
  if (valueOf(args, key).is_null()) return std::optional<double>();
  auto v = number(args, key);
  if (!v) return std::unexpected(v.error());
  return std::optional<double>(*v);
}

std::expected<double, std::string> positive(const Json& args, std::string_view key) {
  const Json& v = valueOf(args, key);
  // 0 itself is refused, as are negatives.
  if (!v.is_number() || !std::isfinite(v.get<double>()) || !(v.get<double>() > 0))
    return std::unexpected(mustBe(key, "a positive number"));
  return v.get<double>();
}

std::expected<long long, std::string> whole(const Json& args, std::string_view key) {
  const Json& v = valueOf(args, key);
  const std::string error = mustBe(key, "a whole number");
  if (v.is_number_integer()) {
    // Unsigned values above the signed range are refused by the bound check.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(kMaxWhole))
      return std::unexpected(error);
    long long n = v.get<long long>();
    if (n < -kMaxWhole || n > kMaxWhole) return std::unexpected(error);
    return n;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // Integral floats are accepted: 3.0 gives 3, while 2.5 fails because floor(2.5) is 2. The
    // bound check keeps the cast to long long in range.
    if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > static_cast<double>(kMaxWhole))
      return std::unexpected(error);
    return static_cast<long long>(d);
  }
  return std::unexpected(error);
}

std::expected<std::uint32_t, std::string> index(const Json& args, std::string_view key) {
  // Type and range checks rest with records::readU32; any nullopt becomes the "≥ 0" error.
  std::optional<std::uint32_t> v = records::readU32(valueOf(args, key));
  if (!v) return std::unexpected(mustBe(key, "a whole number ≥ 0"));
  return *v;
}

std::expected<std::uint64_t, std::string> u64(const Json& args, std::string_view key) {
  const Json& v = valueOf(args, key);
  // Only signed integers can be negative, so unsigned ones skip the sign test. Floats such as 5.0
  // are refused here, unlike in whole.
  if (!v.is_number_integer() || (!v.is_number_unsigned() && v.get<long long>() < 0))
    return std::unexpected(mustBe(key, "a whole number ≥ 0"));
  return v.get<std::uint64_t>();
}

std::expected<long long, std::string> zoneOffset(const Json& args, std::string_view key) {
  const Json& v = valueOf(args, key);
  // Absent or null means an offset of 0.
  if (v.is_null()) return 0;
  // A non-number becomes 0.5, which fails the whole-number test below, so texts and booleans get
  // the same error as 1.5. The bound is 18 × 3600 = 64800, so 64800 passes and 64801 fails.
  const double s = v.is_number() ? v.get<double>() : 0.5;
  if (!std::isfinite(s) || std::floor(s) != s || std::fabs(s) > static_cast<double>(kMaxZoneOffsetS))
    return std::unexpected(mustBe(key, "whole seconds within ±18 hours"));
  return static_cast<long long>(s);
}

std::expected<calendar::Day, std::string> dateValue(const Json& value, std::string_view what) {
  if (!value.is_string()) return std::unexpected(mustBe(what, "a date text"));
  // Read by reference; the error quotes the text as sent.
  const auto& iso = value.get_ref<const std::string&>();
  auto day = calendar::parseDate(iso);
  if (!day) return std::unexpected("invalid date '" + iso + "'");
  return *day;
}

std::expected<calendar::Day, std::string> date(const Json& args, std::string_view key) {
  // The key doubles as the name in the "must be a date text" error.
  return dateValue(valueOf(args, key), key);
}

std::expected<std::optional<std::string>, std::string> optionalText(const Json& args, std::string_view key) {
  if (valueOf(args, key).is_null()) return std::optional<std::string>();
  auto v = text(args, key);
  if (!v) return std::unexpected(v.error());
  return std::optional<std::string>(std::move(*v));
}

std::expected<std::optional<std::uint32_t>, std::string> optionalIndex(const Json& args, std::string_view key) {
  if (valueOf(args, key).is_null()) return std::optional<std::uint32_t>();
  auto v = index(args, key);
  if (!v) return std::unexpected(v.error());
  return std::optional<std::uint32_t>(*v);
}

std::expected<std::optional<std::vector<std::string>>, std::string> optionalTextList(const Json& args,
                                                                                    std::string_view key) {
  const Json& v = valueOf(args, key);
  if (v.is_null()) return std::optional<std::vector<std::string>>();
  // An empty list gives an empty vector, not nullopt; one non-text item fails the whole list.
  if (!v.is_array()) return std::unexpected(mustBe(key, "a list of texts"));
  std::vector<std::string> out;
  out.reserve(v.size());
  for (const Json& item : v) {
    if (!item.is_string()) return std::unexpected(mustBe(key, "a list of texts"));
    out.push_back(item.get<std::string>());
  }
  return std::optional<std::vector<std::string>>(std::move(out));
}

std::expected<std::map<std::string, double>, std::string> numberMap(const Json& args, std::string_view key) {
  const Json& v = valueOf(args, key);
  std::map<std::string, double> out;
  // Absent or null gives an empty map, the same as an empty object.
  if (v.is_null()) return out;
  if (!v.is_object()) return std::unexpected(mustBe(key, "an object of numbers"));
  // The std::map holds entries sorted by key, whatever their order in the document.
  for (const auto& [name, value] : v.items()) {
    if (!value.is_number() || !std::isfinite(value.get<double>()))
      return std::unexpected(mustBe(key, "an object of numbers"));
    out.emplace(name, value.get<double>());
  }
  return out;
}

}  // namespace tarvolen::arg
