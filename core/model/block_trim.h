#pragma once
// Keeping a block's per-week data inside its length.
#include "core/records/plan.h"

namespace tarvolen::model {

// Drops every override and listed cutback week whose index is not below
// `weeks`; override keys are written in canonical form ("03" -> "3") and keys
// that are not week indexes are dropped. Done whenever a block is shortened or
// split.
records::Block trimBlock(records::Block block);

}  // namespace tarvolen::model
