#pragma once
// What `buildSession` knows about the day and the week a session falls in.
#include <optional>
#include <string_view>

#include "core/model/vocabulary/block_kinds.h"
#include "core/model/vocabulary/distance_classes.h"
#include "core/model/vocabulary/phases.h"

namespace tarvolen::model {

struct ZonePaces;

enum class LongVariant { Easy, Finish, MpBlocks, TBlocks };

// "easy", "finish", "mpBlocks", "tBlocks".
std::string_view longVariantKey(LongVariant v);
// "All easy", "Marathon-pace finish", "Marathon-pace blocks", "Threshold blocks".
std::string_view longVariantLabel(LongVariant v);
std::optional<LongVariant> parseLongVariant(std::string_view key);

// The parts of a block's focus that shape a session.
struct SessionFocus {
  DistanceClass distance = DistanceClass::Marathon;
  std::optional<Stage> stage;
};

struct SessionOptions {
  double dayKm = 0;      // km given to this session
  double progress = 0;   // week index ÷ (block weeks − 1); 1 for a one-week block
  bool cutback = false;  // a lighter week
  std::optional<BlockKind> blockKind;  // none without a block
  int weekIndex = 0;      // 0-based week within the block
  std::optional<double> vdot;
  // The zone paces of `vdot` when the caller holds them already (they are
  // worked out from `vdot` otherwise); must outlive the build.
  const ZonePaces* paces = nullptr;
  std::optional<double> weekKm;  // the block's km for the week
  std::optional<SessionFocus> focus;
  std::optional<Stage> stage;  // the block's stage
  std::optional<Phase> phase;  // focused blocks that are not tapers
  std::optional<int> band;     // volume level, focused blocks
  std::optional<long long> formatIndex;  // the user's chosen format
  std::optional<LongVariant> longVariant;  // the user's chosen long-run variant
};

}  // namespace tarvolen::model
