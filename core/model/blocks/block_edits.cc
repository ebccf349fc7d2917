/*
 * Edits one block's per-week data, or the boundary between two neighbouring blocks, working on
 * copies passed by value. Single-block edits check the week index, canonicalise override keys,
 * change one entry and finish with trimBlock. moveBoundary resizes A, moves B's start and
 * reindexes B's per-week data, then rebuilds each ModelBlock from its trimmed record.
 */
#include "core/model/blocks/block_edits.h"

#include <algorithm>

#include "core/model/block_span.h"
#include "core/model/block_trim.h"
#include "core/model/blocks/cutbacks.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model {

namespace {

std::expected<void, std::string> insideBlock(const records::Block& block, std::uint32_t i) {
  if (i >= block.weeks) return std::unexpected("week " + std::to_string(i) + " is outside the block");
  return {};
}

// Override and listed cutback indexes moved by −shift; those that fall below 0 go.
void reindex(records::Block& block, long long shift) {
  // Rebuilt keys come from std::to_string, so they are canonical; e.g. shift 2 moves override 5 to
  // 3 and drops override 1.
  std::map<std::string, double> moved;
  for (const auto& [index, km] : records::overridesByWeek(block)) {
    long long j = static_cast<long long>(index) - shift;
    if (j >= 0) moved[std::to_string(j)] = km;
  }
  block.overrides = std::move(moved);
  if (block.cutbackWeeks) {
    std::vector<std::uint32_t> weeks;
    for (std::uint32_t index : *block.cutbackWeeks) {
      long long j = static_cast<long long>(index) - shift;
      if (j >= 0) weeks.push_back(static_cast<std::uint32_t>(j));
    }
    block.cutbackWeeks = std::move(weeks);
  }
}

}  // namespace

std::expected<records::Block, std::string> setOverride(records::Block block, std::uint32_t i, std::optional<double> km,
                                                       bool wholeKm) {
  if (auto inside = insideBlock(block, i); !inside) return std::unexpected(inside.error());
  block = records::withCanonicalOverrideKeys(std::move(block));
  std::string key = std::to_string(i);
  if (!km) {
    block.overrides.erase(key);
  } else {
    // Negative km are clamped before the optional rounding: -3 stores 0, and 12.5 with wholeKm
    // stores 13.
    double value = std::max(0.0, *km);
    block.overrides[key] = wholeKm ? numbers::roundHalfUp(value) : value;
  }
  return trimBlock(std::move(block));
}

records::Block resetOverrides(records::Block block) {
  block.overrides.clear();
  return trimBlock(std::move(block));
}

std::expected<records::Block, std::string> toggleCutbackWeek(records::Block block, std::uint32_t i) {
  if (auto inside = insideBlock(block, i); !inside) return std::unexpected(inside.error());
  // Starting from the effective indexes turns a rule into a list on the first toggle: every 4 over
  // 9 weeks gives {3,7}, and toggling 5 stores {3,5,7}.
  std::vector<std::uint32_t> weeks = cutbackWeekIndexes(block);
  auto it = std::find(weeks.begin(), weeks.end(), i);
  if (it != weeks.end()) {
    weeks.erase(it);
  } else {
    weeks.insert(std::upper_bound(weeks.begin(), weeks.end(), i), i);
  }
  block.cutbackWeeks = std::move(weeks);
  block = records::withCanonicalOverrideKeys(std::move(block));
  // The override goes in both directions, so the week's km comes from the cutback or ramp rule
  // again.
  block.overrides.erase(std::to_string(i));
  return trimBlock(std::move(block));
}

BoundaryMove moveBoundary(const ModelBlock& a, const ModelBlock& b, long long shift) {
  BoundaryMove out{.changed = false, .a = a, .b = b};
  // Adjacent means the same lane, with B starting exactly one day after A's last day; a 0-week A
  // has no last day and never counts.
  bool adjacent = a.lane == b.lane && a.weeks > 0 && calendar::daysBetween(blockEnd(a), b.start) == 1;
  long long aWeeks = static_cast<long long>(a.weeks) + shift;
  long long bWeeks = static_cast<long long>(b.weeks) - shift;
  // E.g. A of 8 weeks and B of 6 with shift 2 become 10 and 4; a shift of 6 or more would leave B
  // under 1 week, so nothing changes.
  if (shift == 0 || !adjacent || aWeeks < 1 || bWeeks < 1) return out;

  out.changed = true;
  out.a.weeks = static_cast<std::uint32_t>(aWeeks);
  out.a = ModelBlock{trimBlock(std::move(out.a)), a.start};
  out.b.start = calendar::addWeeks(b.start, static_cast<int>(shift));
  out.b.startWeek = calendar::toIso(out.b.start);
  out.b.weeks = static_cast<std::uint32_t>(bWeeks);
  // Reindexing before trimming keeps each override on its calendar week: when A grows by 1, B's
  // old week 1 becomes its week 0.
  reindex(out.b, shift);
  out.b = ModelBlock{trimBlock(std::move(out.b)), out.b.start};
  return out;
}

}  // namespace tarvolen::model
