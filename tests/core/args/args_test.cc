// Every argument reader names each fault in the one form the callers show:
// "{key} must be …" for a missing or mistyped value, "unknown {what} '{text}'"
// or "invalid date '{text}'" for a text naming nothing, and "missing field" /
// "invalid field" for record arguments.
#include "core/args/args.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/args/model_args.h"
#include "core/args/reader.h"

namespace tarvolen::arg {
namespace {

// The reader's answer as text: its error, or "ok".
template <class T>
std::string outcome(const std::expected<T, std::string>& r) {
  // A successful read becomes "ok" and its value is dropped; a failure becomes its error text.
  return r ? "ok" : r.error();
}

TEST(ArgumentReaders, OneTextPerFault) {
  // reader and args only label a failing row; read runs the reader and want is the expected
  // outcome text.
  struct Case {
    const char* reader;
    const char* args;
    std::function<std::string(const Json&)> read;
    const char* want;
  };
  // Each lambda reads the key "k" and turns the reader's typed result into outcome text, so
  // readers with different value types fit one std::function.
  const auto text = [](const Json& a) { return outcome(arg::text(a, "k")); };
  const auto number = [](const Json& a) { return outcome(arg::number(a, "k")); };
  const auto optionalNumber = [](const Json& a) { return outcome(arg::optionalNumber(a, "k")); };
  const auto positive = [](const Json& a) { return outcome(arg::positive(a, "k")); };
  const auto whole = [](const Json& a) { return outcome(arg::whole(a, "k")); };
  const auto index = [](const Json& a) { return outcome(arg::index(a, "k")); };
  const auto u64 = [](const Json& a) { return outcome(arg::u64(a, "k")); };
  const auto date = [](const Json& a) { return outcome(arg::date(a, "k")); };
  const auto lane = [](const Json& a) { return outcome(arg::lane(a, "k")); };
  const auto zone = [](const Json& a) { return outcome(arg::zone(a, "k")); };
  const auto kind = [](const Json& a) { return outcome(arg::sessionKind(a, "k")); };
  const auto plan = [](const Json& a) { return outcome(arg::plan(a, "k")); };
  const auto workout = [](const Json& a) { return outcome(arg::workout(a, "k")); };
  const auto optionalText = [](const Json& a) { return outcome(arg::optionalText(a, "k")); };
  const auto optionalIndex = [](const Json& a) { return outcome(arg::optionalIndex(a, "k")); };
  const auto texts = [](const Json& a) { return outcome(arg::optionalTextList(a, "k")); };
  const auto numbers = [](const Json& a) { return outcome(arg::numberMap(a, "k")); };
  const auto offset = [](const Json& a) { return outcome(arg::zoneOffset(a, "k")); };
  const auto boolean = [](const Json& a) { return outcome(arg::boolean(a, "k")); };
  const auto optionalBoolean = [](const Json& a) { return outcome(arg::optionalBoolean(a, "k")); };
  // Reads one list element as a date, naming it "item".
  const auto dateItem = [](const Json& j) { return arg::dateValue(j, "item"); };
  // recordList with dateItem requires the key; optionalDates passes true, so an absent key is
  // "ok".
  const auto dates = [&](const Json& a) { return outcome(arg::recordList(a, "k", dateItem)); };
  const auto optionalDates = [&](const Json& a) { return outcome(arg::recordList(a, "k", dateItem, true)); };
  // optionalRecord accepts null, and wraps a record fault as "invalid field `k`: …".
  const auto optionalPlan = [](const Json& a) { return outcome(arg::optionalRecord(a, "k", arg::modelPlan)); };
  // The rows pin the bounds a change must keep. -1000000000 passes as whole and 1000000001 fails.
  // index takes 4294967295 but not 4294967296. Zone offsets take ±64800 s, which is 18 × 3600, and
  // no more. 2028-02-29 is a valid leap day, while 2026-02-30 is invalid. A list fault names the
  // zero-based element: item 1 is the second.
  const Case cases[] = {
      {"text", R"({"k": "x"})", text, "ok"},
      {"text", R"({})", text, "k must be a text"},
      {"text", R"({"k": 3})", text, "k must be a text"},
      {"number", R"({"k": -2.5})", number, "ok"},
      {"number", R"({"k": "3"})", number, "k must be a number"},
      {"optional number", R"({"k": null})", optionalNumber, "ok"},
      {"optional number", R"({"k": true})", optionalNumber, "k must be a number"},
      {"positive", R"({"k": 0.1})", positive, "ok"},
      {"positive", R"({"k": 0})", positive, "k must be a positive number"},
      {"positive", R"({})", positive, "k must be a positive number"},
      {"whole", R"({"k": 3.0})", whole, "ok"},
      {"whole", R"({"k": -1000000000})", whole, "ok"},
      {"whole", R"({"k": 2.5})", whole, "k must be a whole number"},
      {"whole", R"({"k": 1000000001})", whole, "k must be a whole number"},
      {"whole", R"({"k": 18446744073709551615})", whole, "k must be a whole number"},
      {"index", R"({"k": 4294967295})", index, "ok"},
      {"index", R"({"k": -1})", index, "k must be a whole number ≥ 0"},
      {"index", R"({"k": 4294967296})", index, "k must be a whole number ≥ 0"},
      {"u64", R"({"k": 18446744073709551615})", u64, "ok"},
      {"u64", R"({"k": 1.5})", u64, "k must be a whole number ≥ 0"},
      {"date", R"({"k": "2028-02-29"})", date, "ok"},
      {"date", R"({"k": 20260101})", date, "k must be a date text"},
      {"date", R"({"k": "2026-02-30"})", date, "invalid date '2026-02-30'"},
      {"lane", R"({"k": "ride"})", lane, "ok"},
      {"lane", R"({"k": "swim"})", lane, "unknown lane 'swim'"},
      {"lane", R"({})", lane, "k must be a text"},
      {"zone", R"({"k": "Z"})", zone, "unknown zone 'Z'"},
      {"zone", R"({"k": 1})", zone, "k must be a text"},
      {"session kind", R"({"k": "sprint"})", kind, "unknown session kind 'sprint'"},
      {"session kind", R"({"k": null})", kind, "k must be a text"},
      {"plan", R"({"k": null})", plan, "missing field `k`"},
      {"plan", R"({"k": {"races": []}})", plan, "invalid field `k`: missing field `goals`"},
      {"workout", R"({})", workout, "missing field `k`"},
      {"workout", R"({"k": {"steps": 1}})", workout, "invalid field `k`: invalid type for field `steps`: expected list"},
      {"boolean", R"({"k": false})", boolean, "ok"},
      {"boolean", R"({"k": 0})", boolean, "k must be true or false"},
      {"optional boolean", R"({})", optionalBoolean, "ok"},
      {"optional boolean", R"({"k": "yes"})", optionalBoolean, "k must be true or false"},
      {"optional text", R"({})", optionalText, "ok"},
      {"optional text", R"({"k": 1})", optionalText, "k must be a text"},
      {"optional index", R"({"k": null})", optionalIndex, "ok"},
      {"optional index", R"({"k": 0.5})", optionalIndex, "k must be a whole number ≥ 0"},
      {"text list", R"({"k": ["a", "b"]})", texts, "ok"},
      {"text list", R"({"k": ["a", 2]})", texts, "k must be a list of texts"},
      {"text list", R"({"k": "a"})", texts, "k must be a list of texts"},
      {"number map", R"({})", numbers, "ok"},
      {"number map", R"({"k": {"2026-01-05": 3}})", numbers, "ok"},
      {"number map", R"({"k": {"2026-01-05": "3"}})", numbers, "k must be an object of numbers"},
      {"number map", R"({"k": [1]})", numbers, "k must be an object of numbers"},
      {"zone offset", R"({})", offset, "ok"},
      {"zone offset", R"({"k": -64800})", offset, "ok"},
      {"zone offset", R"({"k": 64801})", offset, "k must be whole seconds within ±18 hours"},
      {"zone offset", R"({"k": 3600.5})", offset, "k must be whole seconds within ±18 hours"},
      {"zone offset", R"({"k": "3600"})", offset, "k must be whole seconds within ±18 hours"},
      {"record list", R"({"k": ["2026-01-05"]})", dates, "ok"},
      {"record list", R"({})", dates, "missing field `k`"},
      {"record list", R"({})", optionalDates, "ok"},
      {"record list", R"({"k": {}})", dates, "k must be a list"},
      {"record list", R"({"k": ["2026-01-05", "2026-02-30"]})", dates, "invalid field `k` item 1: invalid date '2026-02-30'"},
      {"optional record", R"({"k": null})", optionalPlan, "ok"},
      {"optional record", R"({"k": {"races": []}})", optionalPlan, "invalid field `k`: missing field `goals`"},
  };
  // Each row parses its own arguments, and a failure prints the reader label and JSON text.
  for (const Case& c : cases) {
    EXPECT_EQ(c.read(Json::parse(c.args)), c.want) << c.reader << " " << c.args;
  }
}

TEST(ArgumentReaders, AReaderOfManyArgumentsKeepsTheFirstFailure) {
  const Json args = Json::parse(R"({"name": "x", "km": "5", "tests": [1], "flag": true})");
  // The reader keeps going after a failure; each read returns a default and only the first error
  // is stored.
  Reader r(args);
  EXPECT_EQ(r.text("name"), "x");
  EXPECT_EQ(r.number("km"), 0);  // failed: the default
  // Reads after the failure still return their values.
  EXPECT_TRUE(r.boolean("flag"));
  // "tests" fails its date check and yields an empty list, but the stored error stays the earlier
  // km one.
  EXPECT_TRUE(r.recordList("tests", [](const Json& j) { return arg::dateValue(j, "test"); }).empty());
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "km must be a number");

  Reader fine(args);
  // Absent optional keys give nullopt and leave the reader ok.
  EXPECT_EQ(fine.optionalText("missing"), std::nullopt);
  EXPECT_EQ(fine.optionalNumber("missing"), std::nullopt);
  EXPECT_TRUE(fine.ok());
}

}  // namespace
}  // namespace tarvolen::arg
