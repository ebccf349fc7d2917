#pragma once
// Block kinds with their lane, label and colour group, in the order of the
// block editor's type list, and the kind groups the model treats apart.
#include <array>
#include <optional>
#include <string_view>

#include "core/enum_table.h"
#include "core/model/vocabulary/lanes.h"

namespace tarvolen::model {

enum class BlockKind {
  Recovery,
  Base,
  Volume,
  Maintenance,
  Speed,
  Threshold,
  ReturnToRun,
  Build,
  Taper,
  OffSeason,
  Cycling,
  CyclingMaintenance,
};

// Decides a block's colour everywhere it is drawn.
enum class ColourGroup { Easy, Aerobic, Specific, Taper, Cycling };

// Which text colour sits on a block: one for taper, one for cycling, one for the rest.
enum class OnColour { Common, Taper, Cycling };

struct BlockKindInfo {
  BlockKind kind;
  std::string_view key;
  Lane lane;
  std::string_view label;
  ColourGroup group;
  // The name the plan checks use where it differs from the label; empty when
  // the checks have no name of their own for the kind.
  std::string_view checkName;
};

inline constexpr std::array<BlockKindInfo, 12> kBlockKinds = {{
    {BlockKind::Recovery, "recovery", Lane::Run, "Recovery", ColourGroup::Easy, "Recovery"},
    {BlockKind::Base, "base", Lane::Run, "Aerobic base", ColourGroup::Aerobic, "Aerobic base"},
    {BlockKind::Volume, "volume", Lane::Run, "Aerobic volume", ColourGroup::Aerobic, "Aerobic volume"},
    {BlockKind::Maintenance, "maintenance", Lane::Run, "Maintenance", ColourGroup::Aerobic, "Run maintenance"},
    {BlockKind::Speed, "speed", Lane::Run, "Speed / VO2max", ColourGroup::Specific, ""},
    {BlockKind::Threshold, "threshold", Lane::Run, "Threshold", ColourGroup::Specific, ""},
    {BlockKind::ReturnToRun, "returnToRun", Lane::Run, "Return to run", ColourGroup::Easy, "Return to run"},
    {BlockKind::Build, "build", Lane::Run, "Marathon build", ColourGroup::Specific, ""},
    {BlockKind::Taper, "taper", Lane::Run, "Taper", ColourGroup::Taper, ""},
    {BlockKind::OffSeason, "offSeason", Lane::Run, "Off-season", ColourGroup::Easy, "Off-season"},
    {BlockKind::Cycling, "cycling", Lane::Ride, "Cycling block", ColourGroup::Cycling, ""},
    {BlockKind::CyclingMaintenance, "cyclingMaintenance", Lane::Ride, "Cycling maintenance", ColourGroup::Cycling, ""},
}};

// The info tables are indexed by their enum: keep both in the same order.
static_assert([] {
  for (std::size_t i = 0; i < kBlockKinds.size(); ++i)
    if (static_cast<std::size_t>(kBlockKinds[i].kind) != i) return false;
  return true;
}(), "BlockKind kinds table out of enum order");
static_assert(kBlockKinds.size() == enumCount(BlockKind::CyclingMaintenance));

constexpr const BlockKindInfo& blockKindInfo(BlockKind kind) { return kBlockKinds[static_cast<int>(kind)]; }
constexpr std::string_view blockKindKey(BlockKind kind) { return blockKindInfo(kind).key; }

constexpr std::optional<BlockKind> parseBlockKind(std::string_view key) {
  for (const auto& info : kBlockKinds)
    if (info.key == key) return info.kind;
  return std::nullopt;
}

struct ColourGroupInfo {
  ColourGroup group;
  std::string_view key;
  std::string_view legend;
};

inline constexpr std::array<ColourGroupInfo, 5> kColourGroups = {{
    {ColourGroup::Easy, "easy", "Recovery / off"},
    {ColourGroup::Aerobic, "aerobic", "Aerobic"},
    {ColourGroup::Specific, "specific", "Speed / build"},
    {ColourGroup::Taper, "taper", "Taper"},
    {ColourGroup::Cycling, "cycling", "Cycling"},
}};
static_assert([] {
  for (std::size_t i = 0; i < kColourGroups.size(); ++i)
    if (static_cast<std::size_t>(kColourGroups[i].group) != i) return false;
  return true;
}(), "colour group table out of enum order");
static_assert(kColourGroups.size() == enumCount(ColourGroup::Cycling));

constexpr const ColourGroupInfo& colourGroupInfo(ColourGroup g) { return kColourGroups[static_cast<int>(g)]; }

constexpr OnColour onColour(ColourGroup g) {
  return g == ColourGroup::Taper ? OnColour::Taper : g == ColourGroup::Cycling ? OnColour::Cycling : OnColour::Common;
}
constexpr std::string_view onColourKey(OnColour c) {
  return c == OnColour::Taper ? "taper" : c == OnColour::Cycling ? "cycling" : "common";
}

// Easy kinds: no fitness test, treated apart by the runs-per-week rule,
// ignored by the consistency goal.
constexpr bool isEasyKind(BlockKind k) {
  return k == BlockKind::Recovery || k == BlockKind::ReturnToRun || k == BlockKind::Taper ||
         k == BlockKind::OffSeason;
}

// Kinds whose day layout a block focus changes.
constexpr bool isFocusableKind(BlockKind k) {
  return k == BlockKind::Build || k == BlockKind::Speed || k == BlockKind::Volume || k == BlockKind::Base ||
         k == BlockKind::Threshold;
}

// Kinds re-counted to the focus's runs per week (the focusable ones and maintenance).
constexpr bool isRecountedToFocus(BlockKind k) { return isFocusableKind(k) || k == BlockKind::Maintenance; }

// Gym sessions stay out of these weeks (but not out of return-to-run weeks).
constexpr bool excludesGym(BlockKind k) {
  return k == BlockKind::Recovery || k == BlockKind::Taper || k == BlockKind::OffSeason;
}

}  // namespace tarvolen::model
