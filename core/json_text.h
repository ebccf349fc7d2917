#pragma once
// JSON text written straight into a string, for replies made of many small
// records (a run's trace of a thousand points), where building a JSON tree
// first costs more than the answer itself. Numbers and texts come out exactly
// as the JSON type's own compact dump writes them, so a reply reads the same
// whichever way it was made.
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"

namespace tarvolen {

class JsonText {
 public:
  JsonText& beginObject();
  JsonText& endObject();
  JsonText& beginArray();
  JsonText& endArray();
  // The member name of the next value inside an object.
  JsonText& key(std::string_view name);
  // Shortest text that reads back as `x`, with ".0" on whole numbers; null
  // when `x` is not finite.
  JsonText& number(double x);
  JsonText& number(const std::optional<double>& x);  // null when empty
  JsonText& integer(long long x);
  JsonText& text(std::string_view s);
  JsonText& null();
  // Any JSON value, as its compact dump (invalid UTF-8 replaced).
  JsonText& value(const Json& v);
  // A value already written as JSON text.
  JsonText& raw(std::string_view json);

  const std::string& str() const { return out_; }
  std::string take() { return std::move(out_); }

 private:
  void separate();

  std::string out_;
  bool needComma_ = false;
};

}  // namespace tarvolen
