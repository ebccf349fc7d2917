#pragma once
// Stages, phases and emphases of a run block, and what a chosen phase makes of
// the block's kind.
#include <array>
#include <optional>
#include <string_view>

#include "core/enum_table.h"
#include "core/model/vocabulary/block_kinds.h"
#include "core/model/vocabulary/distance_classes.h"

namespace tarvolen::model {

enum class Stage { Specific, General };

constexpr std::string_view stageKey(Stage s) { return s == Stage::Specific ? "specific" : "general"; }
constexpr std::optional<Stage> parseStage(std::string_view key) {
  if (key == "specific") return Stage::Specific;
  if (key == "general") return Stage::General;
  return std::nullopt;
}

enum class Phase { Base, Hills, Speed, Threshold, Specific };

struct PhaseInfo {
  Phase phase;
  std::string_view key;
  std::string_view label;
};

inline constexpr std::array<PhaseInfo, 5> kPhases = {{
    {Phase::Base, "base", "Base"},
    {Phase::Hills, "hills", "Hills"},
    {Phase::Speed, "speed", "Speed"},
    {Phase::Threshold, "threshold", "Threshold & endurance"},
    {Phase::Specific, "specific", "Race-specific"},
}};

// The info tables are indexed by their enum: keep both in the same order.
static_assert([] {
  for (std::size_t i = 0; i < kPhases.size(); ++i)
    if (static_cast<std::size_t>(kPhases[i].phase) != i) return false;
  return true;
}(), "phases table out of enum order");

static_assert(kPhases.size() == enumCount(Phase::Specific));

constexpr const PhaseInfo& phaseInfo(Phase p) { return kPhases[static_cast<int>(p)]; }
constexpr std::string_view phaseKey(Phase p) { return phaseInfo(p).key; }

constexpr std::optional<Phase> parsePhase(std::string_view key) {
  for (const auto& info : kPhases)
    if (info.key == key) return info.phase;
  return std::nullopt;
}

// The kind a focused block takes when the user picks its phase.
constexpr BlockKind kindForPhase(Phase p, DistanceClass distance) {
  switch (p) {
    case Phase::Base: return BlockKind::Base;
    case Phase::Hills:
    case Phase::Speed: return BlockKind::Speed;
    case Phase::Threshold:
      return distance == DistanceClass::FiveK || distance == DistanceClass::TenK ? BlockKind::Threshold
                                                                                 : BlockKind::Volume;
    case Phase::Specific: return BlockKind::Build;
  }
  return BlockKind::Volume;
}

// The stage that goes with a chosen phase.
constexpr Stage stageForPhase(Phase p) { return p == Phase::Specific ? Stage::Specific : Stage::General; }

enum class Emphasis { Speed, Threshold, Endurance };

struct EmphasisInfo {
  Emphasis emphasis;
  std::string_view key;
};
inline constexpr std::array<EmphasisInfo, 3> kEmphases = {{
    {Emphasis::Speed, "speed"},
    {Emphasis::Threshold, "threshold"},
    {Emphasis::Endurance, "endurance"},
}};
static_assert(kEmphases.size() == enumCount(Emphasis::Endurance) && inEnumOrder(kEmphases, &EmphasisInfo::emphasis));
// How a focus without an emphasis is named.
inline constexpr std::string_view kNoEmphasisLabel = "Balanced";

constexpr std::optional<Emphasis> parseEmphasis(std::string_view key) {
  for (const auto& info : kEmphases)
    if (info.key == key) return info.emphasis;
  return std::nullopt;
}

}  // namespace tarvolen::model
