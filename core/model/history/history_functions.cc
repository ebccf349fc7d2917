// Bindings of the change history: the history travels as a JSON list of
// changes, and every function returns the new list instead of keeping one.
#include "core/model/history/history_functions.h"

#include "core/args/args.h"

#include <string_view>

#include "core/model/history/change_commands.h"
#include "core/model/history/change_history.h"
#include "core/model/history/change_label.h"
#include "core/model/history/local_apply.h"
#include "core/model/history/race_deletion.h"
#include "core/records/fitness_test.h"
#include "core/records/plan_json.h"
#include "core/records/week_edits_json.h"

namespace tarvolen::core {

namespace {

using history::ChangeHistory;
using history::PlanChange;

using arg::valueOf;

// A null history reads as an empty one; any other failure returns the reason from historyFromJson.
std::expected<ChangeHistory, std::string> historyArg(const Json& args) {
  return history::historyFromJson(valueOf(args, "history"));
}

std::expected<PlanChange, std::string> changeArg(const Json& args) {
  return history::planChangeFromJson(valueOf(args, "change"));
}

// The shell's copy of the store: `plan`, `weekEdits` (week -> record, null for
// none) and `tests` (null for none).
std::expected<history::LocalData, std::string> localDataArg(const Json& args) {
  history::LocalData data;
  const Json& plan = valueOf(args, "plan");
  // The plan is required and must be an object. weekEdits and tests may be null, which leaves them
  // empty.
  if (!plan.is_object()) return std::unexpected("plan must be an object");
  auto readPlan = records::planFromJson(plan);
  if (!readPlan) return std::unexpected("invalid field `plan`: " + readPlan.error());
  data.plan = std::move(*readPlan);

  const Json& weeks = valueOf(args, "weekEdits");
  if (!weeks.is_null() && !weeks.is_object()) return std::unexpected("weekEdits must be an object of weeks");
  if (weeks.is_object())
    for (const auto& [week, value] : weeks.items()) {
      auto edits = records::weekEditsFromJson(value);
      if (!edits) return std::unexpected("invalid field `weekEdits` item '" + week + "': " + edits.error());
      // Each week is keyed by its key in the args object, not by a weekStart inside the record.
      data.weekEdits[week] = std::move(*edits);
    }

  const Json& tests = valueOf(args, "tests");
  if (!tests.is_null() && !tests.is_array()) return std::unexpected("tests must be a list");
  if (tests.is_array())
    for (std::size_t i = 0; i < tests.size(); ++i) {
      auto test = records::fitnessTestFromJson(tests[i]);
      if (!test) return std::unexpected("invalid field `tests` item " + std::to_string(i) + ": " + test.error());
      // Tests are kept in the order given; only a test change makes applyLocally sort them by
      // date.
      data.tests.push_back(std::move(*test));
    }
  return data;
}

Json commandsJson(const PlanChange& change) {
  Json out = Json::array();
  for (const auto& c : history::commandsFor(change)) out.push_back(history::toJson(c));
  return out;
}

}  // namespace

// Each function takes one JSON args object and returns JSON or an error text. None keeps state
// between calls, so the history, plan and data travel in the arguments and the results.
void registerHistoryFunctions(FunctionTable& table) {
  table.add("recordChange", [](const Json& args) -> CallResult {
    auto h = historyArg(args);
    if (!h) return std::unexpected(h.error());
    auto change = changeArg(args);
    if (!change) return std::unexpected(change.error());
    // The commands are built before the change is moved into recordChange. They are returned only
    // when the change was recorded, so a change that alters nothing sends no command to the host.
    Json commands = commandsJson(*change);
    auto r = history::recordChange(std::move(*h), std::move(*change));
    return Json{{"history", history::toJson(r.history)},
                {"recorded", r.recorded},
                {"commands", r.recorded ? commands : Json::array()}};
  });

  table.add("undoChange", [](const Json& args) -> CallResult {
    auto h = historyArg(args);
    if (!h) return std::unexpected(h.error());
    // An empty history gives a null change and no commands. Otherwise change is the inverse to
    // apply and commands are the ones that store it.
    auto r = history::undoChange(std::move(*h));
    return Json{{"history", history::toJson(r.history)},
                {"change", r.applied ? history::toJson(*r.applied) : Json()},
                {"commands", r.applied ? commandsJson(*r.applied) : Json::array()}};
  });

  table.add("changeCommands", [](const Json& args) -> CallResult {
    auto change = changeArg(args);
    if (!change) return std::unexpected(change.error());
    return commandsJson(*change);
  });

  table.add("changeLabel", [](const Json& args) -> CallResult {
    auto change = changeArg(args);
    if (!change) return std::unexpected(change.error());
    return Json(history::changeLabel(*change));
  });

  table.add("undoButton", [](const Json& args) -> CallResult {
    auto h = historyArg(args);
    if (!h) return std::unexpected(h.error());
    auto b = history::undoButton(*h);
    return Json{{"text", b.text}, {"tooltip", b.tooltip}, {"enabled", b.enabled}};
  });

  table.add("raceDeletionChange", [](const Json& args) -> CallResult {
    auto id = arg::text(args, "raceId");
    if (!id) return std::unexpected(id.error());
    // The plan goes to raceDeletion as raw JSON, not read into records as applyChangeLocally does.
    auto change = history::raceDeletion(valueOf(args, "plan"), *id);
    if (!change) return std::unexpected(change.error());
    return history::toJson(*change);
  });

  table.add("applyChangeLocally", [](const Json& args) -> CallResult {
    auto change = changeArg(args);
    if (!change) return std::unexpected(change.error());
    auto data = localDataArg(args);
    if (!data) return std::unexpected(data.error());
    // applyLocally's errors already name the field inside the change, so a result reads like
    // "invalid field `change`: invalid field `after`: <reason>".
    auto out = history::applyLocally(std::move(*data), *change);
    if (!out) return std::unexpected("invalid field `change`: " + out.error());
    Json weeks = Json::object();
    // Weeks return as an object keyed by week start and tests as a list. These are the shapes
    // localDataArg reads, so the output can be passed back in on the next call.
    for (const auto& [week, edits] : out->weekEdits) weeks[week] = records::toJson(edits);
    Json tests = Json::array();
    for (const auto& t : out->tests) tests.push_back(records::toJson(t));
    return Json{{"plan", records::toJson(out->plan)}, {"weekEdits", std::move(weeks)}, {"tests", std::move(tests)}};
  });

  table.add("commandFailureText", [](const Json& args) -> CallResult {
    auto failure = arg::text(args, "failure");
    if (!failure) return std::unexpected(failure.error());
    auto error = arg::text(args, "error");
    if (!error) return std::unexpected(error.error());
    return Json(history::failureText(*failure, *error));
  });
}

}  // namespace tarvolen::core
