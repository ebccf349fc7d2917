#pragma once
// Race distance classes of goals, races and block focuses.
#include <array>
#include <optional>
#include <string_view>

#include "core/enum_table.h"

namespace tarvolen::model {

enum class DistanceClass { FiveK, TenK, Half, Marathon };

struct DistanceClassInfo {
  DistanceClass cls;
  std::string_view key;        // "5k", "10k", "half", "marathon"
  double nominalM;             // metres
  std::string_view inText;     // in running text: "half marathon"
  std::string_view titleName;  // as block-name prefix and title: "Half marathon"
};

inline constexpr std::array<DistanceClassInfo, 4> kDistanceClasses = {{
    {DistanceClass::FiveK, "5k", 5000, "5K", "5K"},
    {DistanceClass::TenK, "10k", 10000, "10K", "10K"},
    {DistanceClass::Half, "half", 21097.5, "half marathon", "Half marathon"},
    {DistanceClass::Marathon, "marathon", 42195, "marathon", "Marathon"},
}};

// The info tables are indexed by their enum: keep both in the same order.
static_assert([] {
  for (std::size_t i = 0; i < kDistanceClasses.size(); ++i)
    if (static_cast<std::size_t>(kDistanceClasses[i].cls) != i) return false;
  return true;
}(), "distance classes table out of enum order");

static_assert(kDistanceClasses.size() == enumCount(DistanceClass::Marathon));

constexpr const DistanceClassInfo& distanceClassInfo(DistanceClass c) { return kDistanceClasses[static_cast<int>(c)]; }
constexpr std::string_view distanceClassKey(DistanceClass c) { return distanceClassInfo(c).key; }

constexpr std::optional<DistanceClass> parseDistanceClass(std::string_view key) {
  for (const auto& info : kDistanceClasses)
    if (info.key == key) return info.cls;
  return std::nullopt;
}

// The class of a distance in metres: under 7,500 "5k", under 15,500 "10k",
// under 31,600 "half", otherwise "marathon".
constexpr DistanceClass distanceClassOf(double metres) {
  if (metres < 7500) return DistanceClass::FiveK;
  if (metres < 15500) return DistanceClass::TenK;
  if (metres < 31600) return DistanceClass::Half;
  return DistanceClass::Marathon;
}

// A race counts as a marathon for the checks from this many metres.
inline constexpr double kMarathonRaceMinM = 42000;
constexpr bool isMarathonRace(double distanceM) { return distanceM >= kMarathonRaceMinM; }

}  // namespace tarvolen::model
