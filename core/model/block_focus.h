#pragma once
// The stage and phase of a run block, from its focus or else its kind.
#include "core/model/vocabulary/phases.h"
#include "core/records/plan.h"

namespace tarvolen::model {

// The focus's stage when set (and known); else specific for a `build` block
// and general for any other.
Stage blockStage(const records::Block& block);

// The focus's phase when set (and known); else base for `base`, speed for
// `speed`, specific for `build` or any block whose stage is specific, and
// threshold for all others.
Phase blockPhase(const records::Block& block);

}  // namespace tarvolen::model
