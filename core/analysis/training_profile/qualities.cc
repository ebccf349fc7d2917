/*
 * Lookup tables for the five qualities: their keys and labels, the qualities that decide and can
 * limit each distance class, the longest-run minutes that develop or maintain durability, and the
 * words and marks of a block's effect. Every switch names all but one enum value and returns the
 * text of the remaining value after the switch, so an out-of-range value gets the Endurance,
 * Marathon or Fade text.
 */
#include "core/analysis/training_profile/qualities.h"

#include <algorithm>

namespace tarvolen::profile {

namespace {
// The arrays have static storage, so the spans returned from them stay valid for the whole
// program.
constexpr Quality kFiveKDeciding[] = {Quality::Vo2max, Quality::Speed};
constexpr Quality kTenKDeciding[] = {Quality::Vo2max, Quality::Threshold};
constexpr Quality kHalfDeciding[] = {Quality::Threshold, Quality::Endurance};
constexpr Quality kMarathonDeciding[] = {Quality::Threshold, Quality::Endurance, Quality::Durability};
constexpr Quality kFiveKLimiters[] = {Quality::Speed};
constexpr Quality kTenKLimiters[] = {Quality::Speed, Quality::Threshold};
}  // namespace

std::string_view qualityKey(Quality q) {
  switch (q) {
    case Quality::Vo2max: return "vo2max";
    case Quality::Speed: return "speed";
    case Quality::Threshold: return "threshold";
    case Quality::Durability: return "durability";
    case Quality::Endurance: break;
  }
  return "endurance";
}

std::string_view qualityLabel(Quality q) {
  switch (q) {
    case Quality::Vo2max: return "VO2max";
    case Quality::Speed: return "Speed & economy";
    case Quality::Threshold: return "Threshold";
    case Quality::Durability: return "Durability";
    case Quality::Endurance: break;
  }
  return "Endurance";
}

// A linear search over kQualities comparing keys, so it reverses qualityKey exactly; an unknown
// key gives nullopt.
std::optional<Quality> qualityFromKey(std::string_view key) {
  for (Quality q : kQualities)
    if (qualityKey(q) == key) return q;
  return std::nullopt;
}

std::span<const Quality> decidingQualities(model::DistanceClass cls) {
  switch (cls) {
    case model::DistanceClass::FiveK: return kFiveKDeciding;
    case model::DistanceClass::TenK: return kTenKDeciding;
    case model::DistanceClass::Half: return kHalfDeciding;
    case model::DistanceClass::Marathon: break;
  }
  return kMarathonDeciding;
}

// The limiters differ from the deciding qualities only for 5K (speed alone) and 10K (speed and
// threshold); half and marathon reuse the deciding arrays.
std::span<const Quality> limiterAreas(model::DistanceClass cls) {
  switch (cls) {
    case model::DistanceClass::FiveK: return kFiveKLimiters;
    case model::DistanceClass::TenK: return kTenKLimiters;
    case model::DistanceClass::Half: return kHalfDeciding;
    case model::DistanceClass::Marathon: break;
  }
  return kMarathonDeciding;
}

bool contains(std::span<const Quality> qualities, Quality q) {
  return std::find(qualities.begin(), qualities.end(), q) != qualities.end();
}

// Returns {develop, maintain} minutes; for a marathon, a longest run of 110 minutes in an average
// week develops durability and one of 80 maintains it.
DurabilityDoses durabilityDoses(model::DistanceClass cls) {
  switch (cls) {
    case model::DistanceClass::FiveK: return {55, 40};
    case model::DistanceClass::TenK: return {60, 45};
    case model::DistanceClass::Half: return {75, 55};
    case model::DistanceClass::Marathon: break;
  }
  return {110, 80};
}

std::string_view effectKey(Effect e) {
  switch (e) {
    case Effect::Develop: return "develop";
    case Effect::Maintain: return "maintain";
    case Effect::Fade: break;
  }
  return "fade";
}

// Fade reads as a whole phrase, "lets it fade", so callers put the quality after it rather than an
// object.
std::string_view effectWord(Effect e) {
  switch (e) {
    case Effect::Develop: return "develops";
    case Effect::Maintain: return "maintains";
    case Effect::Fade: break;
  }
  return "lets it fade";
}

std::string_view effectMark(Effect e) {
  switch (e) {
    case Effect::Develop: return "↑";
    case Effect::Maintain: return "=";
    case Effect::Fade: break;
  }
  return "↓";
}

}  // namespace tarvolen::profile
