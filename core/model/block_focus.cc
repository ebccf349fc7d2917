/*
 * Works out a block's training stage and phase. A focus value that parses wins, and the block's
 * kind decides only when that value is missing or unknown.
 */
#include "core/model/block_focus.h"

namespace tarvolen::model {

Stage blockStage(const records::Block& block) {
  if (block.focus && block.focus->stage)
    if (auto s = parseStage(*block.focus->stage)) return *s;
  return block.kind == blockKindKey(BlockKind::Build) ? Stage::Specific : Stage::General;
}

Phase blockPhase(const records::Block& block) {
  if (block.focus && block.focus->phase)
    if (auto p = parsePhase(*block.focus->phase)) return *p;
  auto kind = parseBlockKind(block.kind);
  if (kind == BlockKind::Base) return Phase::Base;
  if (kind == BlockKind::Speed) return Phase::Speed;
  // Goes through blockStage, so a block whose focus sets a specific stage gets the specific phase
  // even when its kind is not build.
  if (kind == BlockKind::Build || blockStage(block) == Stage::Specific) return Phase::Specific;
  return Phase::Threshold;
}

}  // namespace tarvolen::model
