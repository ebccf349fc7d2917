#pragma once
// The activity files the shell opened, decoded once and kept by activity id:
// the run whose detail is shown and the few opened just before it, so that
// going back to one of them needs no new read. The oldest opened file makes
// way when more are opened.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/decoding/held_activity.h"

namespace tarvolen::workspace {

class OpenedActivities {
 public:
  static constexpr std::size_t kCapacity = 4;

  // Decodes the file and keeps it under `id`, replacing what was held under
  // that id. Fails with the decoder's error; a file that cannot be read also
  // drops what was held under the id, so no stale samples answer for it.
  std::expected<const decoding::HeldActivity*, std::string> open(const std::string& id,
                                                                std::span<const std::uint8_t> bytes);

  // The file held under `id`, or null.
  const decoding::HeldActivity* find(std::string_view id) const;

  std::size_t size() const { return held_.size(); }

 private:
  struct Entry {
    std::string id;
    // Behind a pointer so that handing one out survives the list moving.
    std::unique_ptr<decoding::HeldActivity> activity;
  };
  void drop(std::string_view id);

  std::vector<Entry> held_;  // oldest opened first
};

}  // namespace tarvolen::workspace
