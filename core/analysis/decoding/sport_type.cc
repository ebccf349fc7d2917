/*
 * Maps free sport text to a sport type name. It first normalizes the text by dropping blanks,
 * underscores and hyphens and lowering ASCII capitals, then tests substring rules in a fixed order
 * where the first match wins. For example, "Trail_Running" becomes "trailrunning" and gives
 * TrailRun.
 */
#include "core/analysis/decoding/sport_type.h"

#include <initializer_list>

namespace tarvolen::decoding {

namespace {

bool containsAny(std::string_view s, std::initializer_list<std::string_view> parts) {
  for (std::string_view p : parts) {
    if (s.find(p) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

std::string sportTypeOf(const std::optional<std::string>& sport) {
  std::string s;
  for (char c : sport.value_or("")) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == '_' || c == '-') continue;
    s += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  // Order matters: "trailrunning" must hit TrailRun before Run, and "virtualride" must hit
  // VirtualRide before Ride.
  if (containsAny(s, {"trail"}) && containsAny(s, {"run"})) return "TrailRun";
  // Only the whole texts "1" and "9" match here, not texts that merely contain those digits.
  if (containsAny(s, {"run"}) || s == "1" || s == "9") return "Run";
  if (containsAny(s, {"virtualride", "indoorcycl"})) return "VirtualRide";
  if (containsAny(s, {"mountain"})) return "MountainBikeRide";
  if (containsAny(s, {"gravel"})) return "GravelRide";
  if (containsAny(s, {"bik", "cycl", "ride"}) || s == "2") return "Ride";
  if (containsAny(s, {"swim"})) return "Swim";
  if (containsAny(s, {"walk"})) return "Walk";
  if (containsAny(s, {"hik"})) return "Hike";
  // For example, "Strength Training" becomes "strengthtraining" and matches here.
  if (containsAny(s, {"strength", "training", "weight"})) return "WeightTraining";
  return "Workout";
}

}  // namespace tarvolen::decoding
