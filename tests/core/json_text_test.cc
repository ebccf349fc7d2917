// JSON text written directly reads exactly as the JSON type's own compact
// dump: the replies written this way must not change by a byte.
#include "core/json_text.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace tarvolen {
namespace {

// Each case is checked twice, against the literal text and against Json(x).dump(), so the table
// also fixes the dump's own form. For example, 3 must come out "3.0" and not "3", 0.0001 stays in
// fixed form while 0.00001 becomes "1e-05", and NaN and infinity, which have no JSON form, both
// become null.
TEST(JsonText, NumbersAreWrittenAsTheJsonDumpWritesThem) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {3, "3.0"},
      {0, "0.0"},
      {-0.0, "-0.0"},
      {-12, "-12.0"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {12.345678, "12.345678"},
      {326.0869565217391, "326.0869565217391"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {123456, "123456.0"},
      {1e15, "1e+15"},
      {1e16, "1e+16"},
      {1.5e300, "1.5e+300"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
  };
  for (const Case& c : cases) {
    // A fresh writer per case, so str() holds only this one value with no separator before it.
    JsonText out;
    out.number(c.x);
    EXPECT_EQ(out.str(), c.text) << c.text;
    EXPECT_EQ(out.str(), Json(c.x).dump()) << c.text;
  }
}

TEST(JsonText, TextsAreEscapedAndInvalidBytesReplaced) {
  struct Case {
    std::string in;
    std::string text;
  };
  const Case cases[] = {
      {"plain 12:34", "\"plain 12:34\""},
      {"", "\"\""},
      {"say \"hi\" \\ now", R"("say \"hi\" \\ now")"},
      {"line\nnext\ttab\x01", R"("line\nnext\ttab\u0001")"},
      {"12.34 km \u00b7 1:02:03", "\"12.34 km \u00b7 1:02:03\""},
      {"bad \xff byte", "\"bad \xef\xbf\xbd byte\""},
  };
  for (const Case& c : cases) {
    JsonText out;
    out.text(c.in);
    EXPECT_EQ(out.str(), c.text) << c.in;
  }
}

// Multi-byte characters pass as they are only when well formed; every
// malformed sequence comes out as the dump replaces it.
TEST(JsonText, MalformedUtf8IsReplacedAsTheDumpReplacesIt) {
  const std::string texts[] = {
      "\xf0\x9f\x98\x80 four bytes", "two \xc3\xa9", "overlong \xc0\x80", "surrogate \xed\xa0\x80",
      "past the end \xf4\x90\x80\x80", "cut short \xe2\x80", "stray tail \x80", "\xe2\x80\x93 dash",
  };
  for (const std::string& t : texts) {
    JsonText out;
    out.text(t);
    // The reference dump is compact (indent -1), leaves non-ASCII unescaped (false) and replaces
    // invalid UTF-8 instead of throwing; the writer must match exactly this configuration.
    EXPECT_EQ(out.str(), Json(t).dump(-1, ' ', false, Json::error_handler_t::replace)) << t;
  }
  // Well-formed text must come through unchanged, so the loop above cannot pass by replacing every
  // multi-byte sequence.
  JsonText valid;
  valid.text("\xf0\x9f\x98\x80 \xe2\x80\x93");
  EXPECT_EQ(valid.str(), "\"\xf0\x9f\x98\x80 \xe2\x80\x93\"");
}

// Commas go between values at every nesting level. An empty optional is written as null, value()
// inserts a whole Json and raw() inserts its text verbatim.
TEST(JsonText, ValuesAreSeparatedInNestedObjectsAndArrays) {
  JsonText out;
  out.beginObject().key("a").beginArray().integer(1).number(2.5).number(std::optional<double>()).endArray();
  out.key("b").beginObject().key("c").text("x").endObject();
  out.key("d").beginArray().endArray();
  out.key("e").value(Json{{"f", nullptr}, {"g", Json::array({1, "two"})}});
  out.key("h").integer(-7).key("i").raw("[true]").endObject();
  EXPECT_EQ(out.str(), R"({"a":[1,2.5,null],"b":{"c":"x"},"d":[],"e":{"f":null,"g":[1,"two"]},"h":-7,"i":[true]})");
  // Parsing with exceptions off and dumping again must reproduce the output, so it is valid JSON
  // already in the dump's compact form.
  EXPECT_EQ(Json::parse(out.str(), nullptr, false).dump(), out.str());
}

}  // namespace
}  // namespace tarvolen
