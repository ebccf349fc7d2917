#pragma once
// How strong the evidence behind a method is, with the texts the interface
// shows for it (badges, the "Why:" line beside a finding, tooltips).
#include <span>
#include <string_view>

namespace tarvolen::methods {

enum class EvidenceLevel { A, B, C, Def };

struct LevelText {
  EvidenceLevel level;
  std::string_view key;          // "A", "B", "C", "def"
  std::string_view label;        // "Research", ..., "Definition"
  std::string_view explanation;  // one or two sentences, for a tooltip or legend
};

// The levels in display order: A, B, C, def.
std::span<const LevelText> evidenceLevels();
const LevelText& levelText(EvidenceLevel level);

}  // namespace tarvolen::methods
