/*
 * Maps each long-run variant to its JSON key and a display label; keys are looked up by enum value
 * and parsed by scanning the same table.
 */
#include "core/model/workouts/session_options.h"

#include <iterator>
#include <utility>

#include "core/enum_table.h"

namespace tarvolen::model {

namespace {
constexpr std::pair<LongVariant, std::string_view> kLongVariants[] = {{LongVariant::Easy, "easy"},
                                                                      {LongVariant::Finish, "finish"},
                                                                      {LongVariant::MpBlocks, "mpBlocks"},
                                                                      {LongVariant::TBlocks, "tBlocks"}};
// Guards the indexing in longVariantKey: one pair per variant, listed in enum order.
static_assert(std::size(kLongVariants) == enumCount(LongVariant::TBlocks) &&
              inEnumOrder(kLongVariants, &std::pair<LongVariant, std::string_view>::first));
}  // namespace

std::string_view longVariantKey(LongVariant v) { return kLongVariants[static_cast<int>(v)].second; }
// Returns no variant for a key outside the four listed.
std::optional<LongVariant> parseLongVariant(std::string_view key) {
  for (const auto& [value, k] : kLongVariants)
    if (k == key) return value;
  return std::nullopt;
}

std::string_view longVariantLabel(LongVariant v) {
  switch (v) {
    case LongVariant::Easy:
      return "All easy";
    case LongVariant::Finish:
      return "Marathon-pace finish";
    case LongVariant::MpBlocks:
      return "Marathon-pace blocks";
    case LongVariant::TBlocks:
      return "Threshold blocks";
  }
  // Reached only for a value outside the named variants.
  return "All easy";
}

}  // namespace tarvolen::model
