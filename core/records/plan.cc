/*
 * Helpers on the plan records: naming and identifying a goal whatever its kind, and turning a
 * block's text override keys into week indexes, either as a map by index or as the block rewritten
 * with canonical decimal keys.
 */
#include "core/records/plan.h"

#include <limits>

namespace tarvolen::records {

namespace {

struct GoalKindName {
  std::string_view operator()(const RaceGoal&) const { return "race"; }
  std::string_view operator()(const LongTermGoal&) const { return "longTerm"; }
  std::string_view operator()(const ConsistencyGoal&) const { return "consistency"; }
};

}  // namespace

std::string_view goalKind(const Goal& goal) { return std::visit(GoalKindName{}, goal); }

const std::string& goalId(const Goal& goal) {
  return std::visit([](const auto& g) -> const std::string& { return g.id; }, goal);
}

// Digits build up in 64 bits, and the check after each digit stops at the first one past the
// 32-bit limit, so "4294967295" fits and "4294967296" gives nullopt. A lone "+" is left empty and
// gives nullopt.
std::optional<std::uint32_t> overrideWeekIndex(std::string_view key) {
  if (!key.empty() && key.front() == '+') key.remove_prefix(1);
  if (key.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::map<std::uint32_t, double> overridesByWeek(const Block& block) {
  std::map<std::uint32_t, double> out;
  for (const auto& [key, km] : block.overrides) {
    // Keys are visited in the std::map's text order, so when "03" and "3" both name week 3, "3"
    // comes later and its km is the one kept.
    if (auto week = overrideWeekIndex(key)) out[*week] = km;
  }
  return out;
}

Block withCanonicalOverrideKeys(Block block) {
  std::map<std::string, double> canonical;
  for (const auto& [week, km] : overridesByWeek(block)) canonical[std::to_string(week)] = km;
  block.overrides = std::move(canonical);
  return block;
}

}  // namespace tarvolen::records
