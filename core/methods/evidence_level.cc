/*
 * Keeps each EvidenceLevel's key, label and explanation in one table in enum order, which
 * evidenceLevels hands out whole and levelText indexes by the enum's value.
 */
#include "core/methods/evidence_level.h"

#include <array>

#include "core/enum_table.h"

namespace tarvolen::methods {

namespace {

constexpr std::array<LevelText, enumCount(EvidenceLevel::Def)> kLevels{{
    {EvidenceLevel::A, "A", "Research",
     "Backed by peer-reviewed research: a study, a meta-analysis or a validated model."},
    {EvidenceLevel::B, "B", "Published model or practice",
     "A published model, a coaching book or vendor documentation. Widely used, not necessarily validated."},
    {EvidenceLevel::C, "C", "Tarvolen heuristic",
     "Tarvolen's own rule or calibration, with no published source. The decision log gives the reasoning."},
    {EvidenceLevel::Def, "def", "Definition", "A plain count, sum or average."},
}};
static_assert(inEnumOrder(kLevels, &LevelText::level));

}  // namespace

std::span<const LevelText> evidenceLevels() { return kLevels; }

// EvidenceLevel::C (value 2) gives the "Tarvolen heuristic" entry; the argument must be one of the
// four enumerators.
const LevelText& levelText(EvidenceLevel level) { return kLevels[static_cast<std::size_t>(level)]; }

}  // namespace tarvolen::methods
