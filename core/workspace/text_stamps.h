#pragma once
// Numbers standing for texts: equal texts get the same number and different
// texts different ones, so a week's key compares a few numbers instead of the
// records it was generated from. 0 stands for "nothing".
#include <cstdint>
#include <string>
#include <unordered_map>

namespace tarvolen::workspace {

class TextStamps {
 public:
  std::uint64_t of(const std::string& text) {
    auto [it, added] = stamps_.try_emplace(text, stamps_.size() + 1);
    return it->second;
  }
  void clear() { stamps_.clear(); }

 private:
  std::unordered_map<std::string, std::uint64_t> stamps_;
};

}  // namespace tarvolen::workspace
