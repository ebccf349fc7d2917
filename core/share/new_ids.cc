#include "core/share/new_ids.h"

#include <cmath>

#include "core/model/generated_ids.h"

namespace tarvolen::share {

NewIds::NewIds(std::uint64_t nowMs, double random)
    : nowMs_(nowMs), seed_(std::isfinite(random) ? random : 0) {
  state_ = static_cast<std::uint64_t>(std::fabs(seed_) * 9007199254740992.0) ^ 0x9E3779B97F4A7C15ULL;
}

double NewIds::nextFraction() {
  // The first id uses the caller's fraction as it is; the rest follow a
  // splitmix64 sequence from it.
  if (first_) {
    first_ = false;
    return seed_;
  }
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) / 9007199254740992.0;
}

std::string NewIds::next(std::string_view prefix) {
  for (;;) {
    std::string id = model::generatedId(prefix, nowMs_, nextFraction());
    if (used_.insert(id).second) return id;
  }
}

}  // namespace tarvolen::share
