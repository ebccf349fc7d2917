#pragma once
// The plan records as they cross the command boundary and as the core works on
// them: races, goals, training blocks and the commute figure of the one plan.
// Their JSON mapping is in plan_json.h.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvolen::records {

struct Race {
  std::string id;
  std::string name;
  std::string date;  // race day, YYYY-MM-DD
  std::string lane;  // "run" or "ride"
  std::optional<double> distanceM;  // metres; written as null when unknown
  std::string priority;  // "A", "B" or "C"
  std::optional<bool> tentative;  // omitted when absent
  std::optional<double> resultTimeS;  // finishing time in seconds; omitted until run
};

// A goal is one of three kinds, told apart in JSON by `kind`, its first key.
struct RaceGoal {
  std::string id;
  std::string label;
  std::string raceId;
  double targetTimeS = 0;
};
struct LongTermGoal {
  std::string id;
  std::string label;
  double distanceM = 0;
  double targetTimeS = 0;
  std::string byDate;
};
struct ConsistencyGoal {
  std::string id;
  std::string label;
  std::string lane;
  double minWeeklyKm = 0;
};
using Goal = std::variant<RaceGoal, LongTermGoal, ConsistencyGoal>;

// "race", "longTerm" or "consistency".
std::string_view goalKind(const Goal& goal);
const std::string& goalId(const Goal& goal);

struct BlockFocus {
  std::string distance;  // "5k", "10k", "half", "marathon"
  std::optional<std::string> emphasis;  // "threshold", "endurance", "speed"
  std::optional<std::string> stage;  // "specific", "general"
  std::optional<std::string> phase;  // "base", "hills", "speed", "specific", "threshold"
  std::optional<std::uint32_t> runsPerWeek;  // 3-7
};

struct Block {
  std::string id;
  std::string lane;
  std::string kind;
  std::string name;
  std::string startWeek;  // a Monday
  std::uint32_t weeks = 0;
  double startKm = 0;
  double peakKm = 0;
  std::optional<std::uint32_t> cutbackEvery;  // written as null when none
  double cutbackFactor = 0;
  // Week index (decimal text, counted from 0 at startWeek) to km, keys as
  // written by the sender; see overridesByWeek and withCanonicalOverrideKeys.
  std::map<std::string, double> overrides;
  std::optional<std::string> notes;
  std::optional<BlockFocus> focus;
  std::optional<std::uint32_t> runsPerWeek;
  std::optional<std::vector<std::uint32_t>> cutbackWeeks;  // week indexes that are lighter
};

struct Commute {
  double kmPerWeek = 0;
  std::map<std::string, double> exceptions;  // week start -> km, ascending
};

struct Plan {
  std::vector<Race> races;
  std::vector<Goal> goals;
  std::vector<Block> blocks;
  Commute commute;
};

// The week index of an override key: decimal digits, optionally after one '+',
// fitting an unsigned 32-bit number ("3", "+3", "03"); nullopt otherwise.
std::optional<std::uint32_t> overrideWeekIndex(std::string_view key);

// The overrides by week index; keys that are not week indexes are dropped, and
// of two keys naming the same week the later in text order wins ("3" over "03").
std::map<std::uint32_t, double> overridesByWeek(const Block& block);

// The block with its override keys in canonical decimal text ("03" -> "3",
// "+3" -> "3"); keys that are not week indexes are dropped.
Block withCanonicalOverrideKeys(Block block);

}  // namespace tarvolen::records
