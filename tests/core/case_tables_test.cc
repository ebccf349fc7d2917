// Runs the shared case tables (cases/*.json) through the dispatcher. The same
// files run against core.wasm under node, which proves the two builds equal.
// A case is {"name", "fn", "args", "ok": value} or {"name", "fn", "args",
// "error": text}, with an optional "tolerance" for every number in the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/dispatch/dispatcher.h"
#include "core/json.h"

namespace {

using tarvolen::Json;

struct Case {
  std::string testName;  // gtest name: file stem and case name
  std::string file;
  Json row;              // the case object as written, or null when the file is unreadable
  std::string loadError;  // why the file or case could not be read
};

// Shown by gtest for a failing case instead of the object's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.file << ": " << (c.row.is_null() ? c.loadError : c.row.dump()); }

std::string sanitize(const std::string& s) {
  std::string out;
  for (char c : s) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

std::vector<Case> loadCases() {
  std::vector<Case> cases;
  std::set<std::string> used;
  auto uniqueName = [&](std::string name) {
    std::string candidate = name;
    for (int n = 2; used.count(candidate); ++n) candidate = name + "_" + std::to_string(n);
    used.insert(candidate);
    return candidate;
  };
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(TARVOLEN_CASES_DIR))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string stem = path.stem().string();
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
      cases.push_back({uniqueName(sanitize(stem) + "_unreadable"), stem, Json(), "not a JSON array of cases"});
      continue;
    }
    for (const Json& c : doc) {
      std::string name = c.is_object() && c.contains("name") && c["name"].is_string() ? c["name"].get<std::string>()
                                                                                        : std::string("unnamed");
      cases.push_back({uniqueName(sanitize(stem + "_" + name)), stem, c, ""});
    }
  }
  return cases;
}

bool numbersEqual(const Json& a, const Json& b, double tolerance) {
  // Integers compare exactly (nlohmann compares signed and unsigned by value);
  // anything else as doubles, within the tolerance.
  if (a.is_number_integer() && b.is_number_integer() && a == b) return true;
  double x = a.get<double>(), y = b.get<double>();
  return x == y || std::fabs(x - y) <= tolerance;
}

// Empty when equal; else where and how the two differ. Object keys must come
// in the same order.
std::string difference(const Json& want, const Json& got, double tolerance, const std::string& path) {
  auto here = path.empty() ? std::string("result") : path;
  if (want.is_number() && got.is_number()) {
    return numbersEqual(want, got, tolerance) ? "" : here + ": expected " + want.dump() + ", got " + got.dump();
  }
  if (want.type() != got.type()) return here + ": expected " + want.dump() + ", got " + got.dump();
  if (want.is_array()) {
    if (want.size() != got.size())
      return here + ": expected " + std::to_string(want.size()) + " items, got " + std::to_string(got.size()) + ": " +
             got.dump();
    for (std::size_t i = 0; i < want.size(); ++i) {
      auto d = difference(want[i], got[i], tolerance, here + "[" + std::to_string(i) + "]");
      if (!d.empty()) return d;
    }
    return "";
  }
  if (want.is_object()) {
    auto w = want.begin();
    auto g = got.begin();
    for (; w != want.end() && g != got.end(); ++w, ++g) {
      if (w.key() != g.key()) return here + ": expected key \"" + w.key() + "\", got \"" + g.key() + "\" in " + got.dump();
      auto d = difference(w.value(), g.value(), tolerance, here + "." + w.key());
      if (!d.empty()) return d;
    }
    if (w != want.end()) return here + ": missing key \"" + w.key() + "\" in " + got.dump();
    if (g != got.end()) return here + ": unexpected key \"" + g.key() + "\" in " + got.dump();
    return "";
  }
  return want == got ? "" : here + ": expected " + want.dump() + ", got " + got.dump();
}

class CaseTable : public testing::TestWithParam<Case> {};

TEST_P(CaseTable, Matches) {
  const Case& c = GetParam();
  ASSERT_TRUE(c.loadError.empty()) << c.file << ": " << c.loadError;
  const Json& row = c.row;
  ASSERT_TRUE(row.is_object()) << c.file << ": a case must be an object";
  ASSERT_TRUE(row.contains("fn") && row["fn"].is_string()) << c.file << ": case without \"fn\"";
  ASSERT_TRUE(row.contains("args")) << c.file << ": case without \"args\"";
  ASSERT_NE(row.contains("ok"), row.contains("error")) << c.file << ": a case has exactly one of \"ok\" and \"error\"";
  double tolerance = 0;
  if (row.contains("tolerance")) {
    ASSERT_TRUE(row["tolerance"].is_number()) << "tolerance must be a number";
    tolerance = row["tolerance"].get<double>();
  }

  static const tarvolen::core::Dispatcher dispatcher;
  auto result = dispatcher.call(row["fn"].get<std::string>(), row["args"]);
  if (row.contains("error")) {
    ASSERT_FALSE(result.has_value()) << "expected error, got ok: " << result->dump();
    EXPECT_EQ(row["error"].get<std::string>(), result.error());
  } else {
    ASSERT_TRUE(result.has_value()) << "expected ok, got error: " << result.error();
    std::string diff = difference(row["ok"], *result, tolerance, "");
    EXPECT_TRUE(diff.empty()) << diff;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseTable, testing::ValuesIn(loadCases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.testName; });

// The comparison itself: a runner that accepted any answer would prove nothing.
TEST(CaseComparison, KeyOrderNumbersAndTolerance) {
  struct Row {
    const char* want;
    const char* got;
    double tolerance;
    bool equal;
  };
  const Row rows[] = {
      {R"({"a":1,"b":2})", R"({"a":1,"b":2})", 0, true},
      {R"({"a":1,"b":2})", R"({"b":2,"a":1})", 0, false},
      {R"({"a":1})", R"({"a":1,"b":2})", 0, false},
      {R"({"a":1,"b":2})", R"({"a":1})", 0, false},
      {R"([2])", R"([2.0])", 0, true},
      {R"([2])", R"([2.5])", 0, false},
      {R"([0.3])", R"([0.30000000000000004])", 0, false},
      {R"([0.3])", R"([0.30000000000000004])", 1e-9, true},
      {R"([1,2])", R"([1,2,3])", 0, false},
      {R"("1")", R"(1)", 0, false},
      {R"(null)", R"(0)", 0, false},
      {R"([3])", R"([-3])", 0, false},
  };
  for (const Row& r : rows) {
    bool equal = difference(Json::parse(r.want), Json::parse(r.got), r.tolerance, "").empty();
    EXPECT_EQ(r.equal, equal) << r.want << " vs " << r.got;
  }
}

}  // namespace
