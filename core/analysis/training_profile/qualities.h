#pragma once
// The five qualities a race is run on, which of them decide each distance
// class, and the words of a block's effect on one.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "core/model/vocabulary/distance_classes.h"

namespace tarvolen::profile {

enum class Quality { Vo2max, Speed, Threshold, Durability, Endurance };
inline constexpr std::array<Quality, 5> kQualities = {Quality::Vo2max, Quality::Speed, Quality::Threshold,
                                                      Quality::Durability, Quality::Endurance};

std::string_view qualityKey(Quality q);    // "vo2max", "speed", …
std::string_view qualityLabel(Quality q);  // "VO2max", "Speed & economy", …
std::optional<Quality> qualityFromKey(std::string_view key);

// The qualities that decide a race of the class, for block effects and the forecast.
std::span<const Quality> decidingQualities(model::DistanceClass cls);
// The training-profile areas that can be its limiter for the class.
std::span<const Quality> limiterAreas(model::DistanceClass cls);
bool contains(std::span<const Quality> qualities, Quality q);

// Minutes of the longest run in an average week that develop / maintain durability.
struct DurabilityDoses {
  double develop = 0;
  double maintain = 0;
};
DurabilityDoses durabilityDoses(model::DistanceClass cls);

enum class Effect { Develop, Maintain, Fade };
std::string_view effectKey(Effect e);   // "develop", "maintain", "fade"
std::string_view effectWord(Effect e);  // "develops", "maintains", "lets it fade"
std::string_view effectMark(Effect e);  // "↑", "=", "↓"

}  // namespace tarvolen::profile
