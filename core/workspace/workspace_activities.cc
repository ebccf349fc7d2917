/*
 * Keeps decoded activity files in a list ordered oldest opened first, holding at most kCapacity
 * entries. open replaces any entry under the id and evicts the front entry when the list is full;
 * find scans the list in order; drop erases by id.
 */
#include "core/workspace/workspace_activities.h"

#include <algorithm>
#include <utility>

#include "core/analysis/decoding/decode_activity_file.h"

namespace tarvolen::workspace {

std::expected<const decoding::HeldActivity*, std::string> OpenedActivities::open(
    const std::string& id, std::span<const std::uint8_t> bytes) {
  // Dropping first means a failed decode leaves nothing under the id, and a reopened id moves to
  // the newest end.
  drop(id);
  auto decoded = decoding::decodeActivityFile(bytes);
  if (!decoded) return std::unexpected(decoded.error());
  auto held = std::make_unique<decoding::HeldActivity>(decoding::holdActivity(std::move(*decoded)));
  // With kCapacity 4, opening a fifth id erases the oldest entry, and pointers handed out for it
  // are no longer valid.
  if (held_.size() >= kCapacity) held_.erase(held_.begin());
  held_.push_back({id, std::move(held)});
  return held_.back().activity.get();
}

const decoding::HeldActivity* OpenedActivities::find(std::string_view id) const {
  for (const Entry& e : held_) {
    if (e.id == id) return e.activity.get();
  }
  return nullptr;
}

void OpenedActivities::drop(std::string_view id) {
  std::erase_if(held_, [id](const Entry& e) { return e.id == id; });
}

}  // namespace tarvolen::workspace
