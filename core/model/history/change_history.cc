/*
 * Implements the pure history operations. Recording appends a change and trims the list to the
 * newest kMaxHistory. Undoing pops the newest change and hands back its inverse. The JSON reader
 * and writer convert the whole list.
 */
#include "core/model/history/change_history.h"

namespace tarvolen::history {

Recorded recordChange(ChangeHistory history, PlanChange change) {
  if (changesNothing(change)) return {std::move(history), false};
  history.push_back(std::move(change));
  // With 50 changes held, recording one more gives 51 and erases the single oldest.
  if (history.size() > kMaxHistory)
    history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(history.size() - kMaxHistory));
  return {std::move(history), true};
}

Undone undoChange(ChangeHistory history) {
  if (history.empty()) return {std::move(history), std::nullopt};
  PlanChange last = std::move(history.back());
  history.pop_back();
  // The popped change is gone and its inverse is not pushed, so an undo cannot itself be undone.
  return {std::move(history), inverse(last)};
}

std::expected<ChangeHistory, std::string> historyFromJson(const Json& value) {
  if (value.is_null()) return ChangeHistory{};
  if (!value.is_array()) return std::unexpected("the history must be a list of changes");
  ChangeHistory out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    auto change = planChangeFromJson(value[i]);
    // The first bad entry stops the read, and its index is prefixed to the reason.
    if (!change) return std::unexpected("history entry " + std::to_string(i) + ": " + change.error());
    out.push_back(std::move(*change));
  }
  return out;
}

Json toJson(const ChangeHistory& history) {
  Json out = Json::array();
  for (const auto& change : history) out.push_back(toJson(change));
  return out;
}

}  // namespace tarvolen::history
