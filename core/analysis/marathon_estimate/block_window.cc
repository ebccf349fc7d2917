/*
 * Finds how many days of history the marathon estimate reads, from the run-lane training blocks
 * around a date. Blocks become half-open day spans and the span containing the date is found. The
 * chain is then extended backwards through spans that end exactly where the earliest one begins,
 * stopping at any chain-breaking kind.
 */
#include "core/analysis/marathon_estimate/block_window.h"

#include <algorithm>
#include <vector>

#include "core/analysis/marathon_estimate/day_numbers.h"

namespace tarvolen::marathon {

namespace {

struct Span {
  const records::Block* block;
  long start;
  long end;  // the day after its last day
};

bool breaksChain(const records::Block& b) {
  return b.kind == "recovery" || b.kind == "offSeason" || b.kind == "returnToRun";
}

}  // namespace

BlockWindow blockWindow(std::span<const records::Block> blocks, const std::string& date) {
  BlockWindow none;
  std::optional<long> today = dayNumber(date);
  if (!today) return none;
  std::vector<Span> spans;
  for (const records::Block& b : blocks) {
    if (b.lane != "run") continue;
    std::optional<long> start = dayNumber(b.startWeek);
    // Blocks with an unreadable startWeek are skipped; the end is the start plus 7 days per week.
    if (start) spans.push_back({&b, *start, *start + 7L * static_cast<long>(b.weeks)});
  }
  // A stable sort keeps blocks with equal starts in input order, which decides which of two
  // overlapping blocks counts as current.
  std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
  auto current = std::find_if(spans.begin(), spans.end(),
                              [&](const Span& s) { return s.start <= *today && *today < s.end; });
  if (current == spans.end() || breaksChain(*current->block)) return none;
  const Span* earliest = &*current;
  // The walk takes at most one step per span.
  for (int steps = 0; steps < static_cast<int>(spans.size()); ++steps) {
    auto before = std::find_if(spans.begin(), spans.end(), [&](const Span& s) {
      return &s != earliest && s.end == earliest->start && !breaksChain(*s.block);
    });
    if (before == spans.end()) break;
    earliest = &*before;
  }
  // A taper with no building block ending at its start gives the default.
  if (earliest == &*current && current->block->kind == "taper") return none;
  // E.g. a chain that started 100 days before the date gives 101 days; a 20-day chain is raised to
  // 56.
  long days = std::clamp(*today - earliest->start + 1, 56L, 182L);
  return {static_cast<int>(days), isoOfDayNumber(earliest->start)};
}

}  // namespace tarvolen::marathon
