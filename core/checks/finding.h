#pragma once
// One result of the plan or week checks: a rule of thumb that fired, with the
// evidence in its detail, a suggested fix and, for some, a one-click action.
// Ids are made only of the rule id, entity ids and dates, so the same problem
// keeps its id from one computation to the next (an ignored finding stays
// ignored) and a problem that moves gets a new one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"

namespace tarvolen::checks {

enum class Severity { Critical, Warning, Info };

// "critical", "warning", "info".
std::string_view severityKey(Severity severity);
// "Must fix", "Warning", "Note".
std::string_view severityLabel(Severity severity);

// Week checks: move a session to another day, or swap it with the run there.
struct SessionAction {
  enum class Kind { Move, Swap };
  Kind kind = Kind::Move;
  std::string sessionId;
  std::string toDate;  // ISO
  std::optional<std::string> withSessionId;  // swap only
  std::string label;
};

// Plan checks: the block fields a one-click fix changes; unset ones stay.
struct BlockPatch {
  std::optional<std::string> kind;
  std::optional<double> startKm;
  std::optional<double> peakKm;
  std::optional<std::uint32_t> cutbackEvery;
  std::optional<double> cutbackFactor;
  bool clearOverrides = false;  // the patch sets `overrides` to {}
};

struct BlockAction {
  std::string label;
  BlockPatch patch;
};

struct Finding {
  std::string id;
  std::string rule;
  Severity severity = Severity::Info;
  std::string title;
  std::string detail;
  std::optional<std::string> fix;
  std::optional<std::string> weekStart;  // ISO Monday
  std::optional<std::string> blockId;
  std::optional<std::string> raceId;
  std::optional<std::string> goalId;
  std::optional<std::string> sessionId;
  std::optional<SessionAction> action;
  std::optional<BlockAction> blockAction;
};

// Keys in the order id, rule, severity, title, detail, fix, weekStart, blockId,
// raceId, goalId, sessionId, action, blockAction; absent ones left out.
Json toJson(const Finding& finding);
Json toJson(const std::vector<Finding>& findings);

// By severity (critical, warning, info), then by week with findings without a
// week first; equal ones keep their order (the rule order they were made in).
void sortFindings(std::vector<Finding>& findings);

}  // namespace tarvolen::checks
