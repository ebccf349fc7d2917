#pragma once
// New ids for the records a share file brings in: "<prefix>-<now in ms, base
// 36><four base-36 characters>", the characters drawn from a sequence seeded
// by one random fraction, so a run with the same clock and seed gives the same
// ids (tests) and no two ids of one run are equal.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace tarvolen::share {

class NewIds {
 public:
  // `random` is a fraction in [0, 1) from the caller's random source.
  NewIds(std::uint64_t nowMs, double random);

  // A new id with the prefix ("b", "r" or "g"), unlike every id made before
  // by this object and every id passed to `reserve`.
  std::string next(std::string_view prefix);
  void reserve(const std::string& id) { used_.insert(id); }

 private:
  double nextFraction();

  std::uint64_t nowMs_;
  std::uint64_t state_;
  bool first_ = true;
  double seed_;
  std::set<std::string> used_;
};

}  // namespace tarvolen::share
