// Argument decoding: each reader against present, missing, null and
// wrong-typed values, with the exact texts the page receives.
#include "host/commands/args.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvolen::host {
namespace {

// Runs one reader and renders its answer as text: the value as JSON, or
// "error: <text>".
using Reader = std::function<std::string(const CommandArgs&)>;

// Builds the text each case expects. A failed read becomes "error: " plus its reason. A successful
// read becomes the value dumped as JSON, so a double 7 renders as "7.0".
template <typename T>
std::string render(const ArgResult<T>& result) {
  if (!result) return "error: " + result.error();
  // Chosen at compile time. The optional readers return an optional inside the result, so an empty
  // one renders "none" and a filled one renders its inner value; plain readers skip this branch.
  if constexpr (requires { result->has_value(); }) {
    return result->has_value() ? Json(**result).dump() : "none";
  } else {
    return Json(*result).dump();
  }
}

// The name labels a failure, args is JSON text parsed afresh for each case, reader runs against
// the parsed arguments, and expected is the exact rendered answer.
struct Case {
  const char* name;
  const char* args;
  Reader reader;
  std::string expected;
};

// A small record reader in the records' shape: {"km": number} with km >= 0.
struct Km {
  // The only field, checked by kmFromJson below and read back by renderKm.
  double km;
};
// The checks run in a fixed order: object, then field present, then number. The first that fails
// gives the reason, which the record cases expect to see passed on after the "invalid args"
// prefix. A null value fails the first check, so it answers "expected an object".
std::expected<Km, std::string> kmFromJson(const Json& json) {
  if (!json.is_object()) return std::unexpected(std::string("expected an object"));
  auto it = json.find("km");
  if (it == json.end()) return std::unexpected(std::string("missing field `km`"));
  if (!it->is_number()) return std::unexpected(std::string("`km` is not a number"));
  return Km{it->get<double>()};
}
// Stores the function as a FromJson<Km> value, the form the record readers take.
const FromJson<Km> kKm = kmFromJson;

// Km has no JSON conversion, so only its km field is dumped; a record {"km":4} renders "4.0".
std::string renderKm(const ArgResult<Km>& result) {
  return result ? Json(result->km).dump() : "error: " + result.error();
}

// Every case is read as arguments of set_setting, so every error text names that command. A
// missing key answers "missing required key"; a present key of the wrong type answers "invalid
// args … expected X, found Y". A null counts as the wrong type for text and as absent for the
// optional readers. For record, a null is handed to the record's own reader.
const Case kCases[] = {
    {"text", R"({"key":"theme"})", [](auto& a) { return render(a.text("key")); }, R"("theme")"},
    {"empty text is a text", R"({"key":""})", [](auto& a) { return render(a.text("key")); }, R"("")"},
    {"text missing", R"({})", [](auto& a) { return render(a.text("key")); },
     "error: command set_setting missing required key key"},
    {"text null is the wrong type", R"({"key":null})", [](auto& a) { return render(a.text("key")); },
     "error: invalid args `key` for command `set_setting`: expected a text, found null"},
    {"text wrong type", R"({"key":5})", [](auto& a) { return render(a.text("key")); },
     "error: invalid args `key` for command `set_setting`: expected a text, found the number 5"},
    {"text from object", R"({"key":{}})", [](auto& a) { return render(a.text("key")); },
     "error: invalid args `key` for command `set_setting`: expected a text, found an object"},
    {"number integer", R"({"km":7})", [](auto& a) { return render(a.number("km")); }, "7.0"},
    {"number fraction", R"({"km":-2.5})", [](auto& a) { return render(a.number("km")); }, "-2.5"},
    {"number from text", R"({"km":"7"})", [](auto& a) { return render(a.number("km")); },
     "error: invalid args `km` for command `set_setting`: expected a number, found a text"},
    {"boolean", R"({"ignored":false})", [](auto& a) { return render(a.boolean("ignored")); }, "false"},
    {"boolean from 1", R"({"ignored":1})", [](auto& a) { return render(a.boolean("ignored")); },
     "error: invalid args `ignored` for command `set_setting`: expected a boolean, found the number 1"},
    {"u32 zero", R"({"max":0})", [](auto& a) { return render(a.u32("max")); }, "0"},
    {"u32 largest", R"({"max":4294967295})", [](auto& a) { return render(a.u32("max")); }, "4294967295"},
    {"u32 too large", R"({"max":4294967296})", [](auto& a) { return render(a.u32("max")); },
     "error: invalid args `max` for command `set_setting`: expected a whole number from 0 to 4294967295, "
     "found the number 4294967296"},
    {"u32 negative", R"({"max":-1})", [](auto& a) { return render(a.u32("max")); },
     "error: invalid args `max` for command `set_setting`: expected a whole number from 0 to 4294967295, "
     "found the number -1"},
    {"u32 fraction", R"({"max":2.5})", [](auto& a) { return render(a.u32("max")); },
     "error: invalid args `max` for command `set_setting`: expected a whole number from 0 to 4294967295, "
     "found the number 2.5"},
    {"optional missing", R"({})", [](auto& a) { return render(a.optionalNumber("km")); }, "none"},
    {"optional null", R"({"km":null})", [](auto& a) { return render(a.optionalNumber("km")); }, "none"},
    {"optional present", R"({"km":3})", [](auto& a) { return render(a.optionalNumber("km")); }, "3.0"},
    {"optional wrong type", R"({"archive":[]})", [](auto& a) { return render(a.optionalText("archive")); },
     "error: invalid args `archive` for command `set_setting`: expected a text, found a list"},
    {"optional u32 wrong", R"({"max":true})", [](auto& a) { return render(a.optionalU32("max")); },
     "error: invalid args `max` for command `set_setting`: expected a whole number from 0 to 4294967295, "
     "found a boolean"},
    {"record", R"({"block":{"km":4}})", [](auto& a) { return renderKm(a.record("block", kKm)); }, "4.0"},
    {"record missing", R"({})", [](auto& a) { return renderKm(a.record("block", kKm)); },
     "error: command set_setting missing required key block"},
    {"record null goes to its reader", R"({"block":null})", [](auto& a) { return renderKm(a.record("block", kKm)); },
     "error: invalid args `block` for command `set_setting`: expected an object"},
    {"record reason passed on", R"({"block":{"kms":4}})", [](auto& a) { return renderKm(a.record("block", kKm)); },
     "error: invalid args `block` for command `set_setting`: missing field `km`"},
    {"record list names the item", R"({"items":[{"km":1},{"km":"x"}]})",
     [](auto& a) {
       // Each item goes through kKm. The first item that fails puts its index, counted from 0,
       // before the reason, so the second item gives "item 1".
       auto list = a.recordList("items", kKm);
       // On success only the item count is rendered; no case here expects one.
       return list ? std::to_string(list->size()) : "error: " + list.error();
     },
     "error: invalid args `items` for command `set_setting`: item 1: `km` is not a number"},
    {"record list not a list", R"({"items":{}})",
     [](auto& a) {
       // An object where a list belongs fails the list check itself, so the reason carries no item
       // prefix.
       auto list = a.recordList("items", kKm);
       return list ? std::to_string(list->size()) : "error: " + list.error();
     },
     "error: invalid args `items` for command `set_setting`: expected a list, found an object"},
    {"optional record null", R"({"goal":null})",
     [](auto& a) {
       // A null goal gives an empty optional rather than reaching kKm, which would have answered
       // "expected an object" as the record case does.
       auto record = a.optionalRecord("goal", kKm);
       return record ? (record->has_value() ? "some" : "none") : "error: " + record.error();
     },
     "none"},
};

// One test walks the whole table, so every case runs even after another fails.
TEST(CommandArgsTest, ReadersAnswerValuesOrTheArgumentTexts) {
  for (const Case& c : kCases) {
    // With no callback and exceptions turned off, bad JSON gives a discarded value instead of
    // throwing. The assert then stops with the case name, so a mistyped case is easy to find.
    const Json json = Json::parse(c.args, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << c.name;
    // The command name is used only in the error texts.
    const CommandArgs args("set_setting", json);
    // The case name and its arguments are streamed so a failing case can be identified.
    EXPECT_EQ(c.reader(args), c.expected) << c.name << " with " << c.args;
  }
}

}  // namespace
}  // namespace tarvolen::host
