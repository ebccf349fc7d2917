/*
 * Keeps entries as one comma-joined text plus the end offset of each, so the text can be cut back
 * to any entry count.
 */
#include "core/workspace/entry_text.h"

namespace tarvolen::workspace {

void EntryText::keepFirst(std::size_t n) {
  if (n >= ends_.size()) return;
  ends_.resize(n);
  // Example: body "1,22" with ends [1,4] cut to one entry becomes "1".
  body_.resize(n == 0 ? 0 : ends_.back());
}

void EntryText::add(std::string_view entry) {
  if (!ends_.empty()) body_ += ',';
  body_ += entry;
  ends_.push_back(body_.size());
}

std::string EntryText::wrapped(char open, char close) const {
  std::string out;
  out.reserve(body_.size() + 2);
  out += open;
  out += body_;
  out += close;
  return out;
}

}  // namespace tarvolen::workspace
