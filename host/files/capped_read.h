#pragma once
// The most bytes the host takes out of one archive entry, one gzip stream or
// one plain file, and how a read that hits that limit is told apart from one
// that failed for another reason.
#include <cstddef>
#include <string>

namespace tarvolen::host::files {

// 64 MiB. Far above any real activity file or activities.csv; an entry that
// inflates past it is refused rather than cut short, so no truncated file is
// ever stored.
inline constexpr std::size_t kReadCap = 64u * 1024u * 1024u;

struct ReadFault {
  // True when the content goes on past kReadCap (nothing beyond it was read).
  bool tooLarge = false;
  // The reader's own text when !tooLarge.
  std::string text;
};

}  // namespace tarvolen::host::files
