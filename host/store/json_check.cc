#include "host/store/json_check.h"

#include "core/json.h"

namespace tarvolen::host {

namespace {

// Accepts every event and keeps the first parse error's message. The parser
// reports errors through this handler, so no exception is involved.
class ErrorKeeper : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    message = error.what();
    return false;
  }

  std::optional<std::string> message;
};

}  // namespace

std::optional<std::string> jsonSyntaxError(std::string_view text) {
  // The parser takes a NUL byte for the end of the text and would accept
  // "{}" followed by a NUL and anything at all.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    return "syntax error: a NUL character at byte " + std::to_string(nul + 1);
  }
  ErrorKeeper keeper;
  const bool ok = Json::sax_parse(text.begin(), text.end(), &keeper);
  if (ok) return std::nullopt;
  return keeper.message.value_or("invalid JSON");
}

}  // namespace tarvolen::host
