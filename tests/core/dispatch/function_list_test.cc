// Every function the dispatcher answers is documented, and every call through
// the dispatcher's text face answers ok or error (never a bare value).
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/dispatch/dispatcher.h"
#include "core/json.h"

namespace tarvolen::core {
namespace {

TEST(FunctionList, EveryDispatcherFunctionIsDocumented) {
  std::ifstream in(TARVOLEN_CORE_FUNCTIONS_DOC);
  ASSERT_TRUE(in) << "cannot read " << TARVOLEN_CORE_FUNCTIONS_DOC;
  std::stringstream text;
  text << in.rdbuf();
  const std::string doc = text.str();
  const Dispatcher dispatcher;
  ASSERT_FALSE(dispatcher.table().all().empty());
  for (const auto& [name, fn] : dispatcher.table().all()) {
    EXPECT_NE(doc.find("`" + name + "`"), std::string::npos) << name << " is missing from docs/core-functions.md";
  }
}

// The real table registers every name once and well-formed; the table reports
// a name given twice or misspelt instead of silently replacing a function.
TEST(FunctionList, RegistrationFaultsAreReported) {
  EXPECT_TRUE(Dispatcher().table().faults().empty());

  FunctionTable table;
  auto answer = [](int n) { return [n](const Json&) -> CallResult { return Json(n); }; };
  table.add("weekStartOf", answer(1));
  table.add("weekStartOf", answer(2));
  table.add("WeekStartOf", answer(3));
  table.add("week start", answer(4));
  table.add("", answer(5));
  EXPECT_EQ(table.faults(), (std::vector<std::string>{"core function 'weekStartOf' is registered twice",
                                                       "malformed core function name 'WeekStartOf'",
                                                       "malformed core function name 'week start'",
                                                       "malformed core function name ''"}));
  ASSERT_EQ(table.all().size(), 1u);
  EXPECT_EQ((*table.find("weekStartOf"))(Json::object()), CallResult(Json(1)));
}

TEST(FunctionList, TextFaceAlwaysAnswersOkOrError) {
  const Dispatcher dispatcher;
  // Empty and wrong-typed arguments: most functions refuse them; none may
  // abort (the wasm build has no exceptions) or answer a bare value.
  const char* argsList[] = {"{}", R"({"date": 5, "plan": [], "block": "x", "args": null})", R"({"plan": {"races": 1}})"};
  for (const auto& [name, fn] : dispatcher.table().all()) {
    for (const char* args : argsList) {
      Json reply = Json::parse(dispatcher.callText(name, args), nullptr, false);
      ASSERT_TRUE(reply.is_object()) << name;
      EXPECT_TRUE(reply.contains("ok") != reply.contains("error")) << name << " " << args << ": " << reply.dump();
    }
  }
  for (const char* bad : {"[1]", "not json", "\"text\"", "{\"date\": "}) {
    Json reply = Json::parse(dispatcher.callText("weekStartOf", bad), nullptr, false);
    EXPECT_TRUE(reply.contains("error")) << bad;
  }
}

}  // namespace
}  // namespace tarvolen::core
