#pragma once
// A JSON list or object kept as the text of its entries, so that after a
// change near its end only the entries from the change on are written again.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolen::workspace {

class EntryText {
 public:
  std::size_t size() const { return ends_.size(); }
  // Drops every entry after the first `n`.
  void keepFirst(std::size_t n);
  // One entry's text: a value, or `"name":value` inside an object.
  void add(std::string_view entry);
  // The entries between `open` and `close`, comma-separated.
  std::string wrapped(char open, char close) const;

 private:
  std::string body_;
  std::vector<std::size_t> ends_;  // where each entry's text ends in body_
};

}  // namespace tarvolen::workspace
