#pragma once
// The block library: one template per block kind (and a short recovery), the
// defaults a new block gets.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/json_fwd.h"
#include "core/model/vocabulary/block_kinds.h"
#include "core/records/plan.h"

namespace tarvolen::model {

struct BlockTemplate {
  std::string_view id;
  Lane lane;
  BlockKind kind;
  std::string_view name;
  std::string_view description;
  std::uint32_t weeks;     // default length
  std::uint32_t minWeeks;  // guidance only
  std::uint32_t maxWeeks;
  double startKm;
  double peakKm;
  std::optional<std::uint32_t> cutbackEvery;  // none: null with factor 1
  double cutbackFactor;
};

extern const std::array<BlockTemplate, 13> kBlockTemplates;

const BlockTemplate* templateById(std::string_view id);

// The first template with that lane and kind (recovery gets "run-recovery").
const BlockTemplate* templateForKind(Lane lane, BlockKind kind);

// A new block from a template at a start week: the template's lane, kind,
// name, length, km and cutback rule, no overrides. `id` is the new block's id.
records::Block blockFromTemplate(const BlockTemplate& t, std::string id, std::string startWeek);

Json toJson(const BlockTemplate& t);

}  // namespace tarvolen::model
