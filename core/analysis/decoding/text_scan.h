#pragma once
// Tag-level scanning of XML-like activity files (GPX, TCX) without a full XML
// parser: tags are found by their local name (any namespace prefix, any letter
// case), values are the text right after a start tag.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvolen::decoding {

struct Tag {
  std::string_view localName;  // the name after any "prefix:"
  bool closing = false;  // </name>
  bool selfClosing = false;  // <name ... />
  std::size_t begin = 0;  // offset of '<'
  std::size_t end = 0;  // offset just past '>'
  std::string_view attributes;  // the text between the name and the tag's end
};

// Walks the tags of text[from, to) in order; comments, CDATA sections,
// processing instructions and declarations are stepped over.
class TagScanner {
 public:
  TagScanner(std::string_view text, std::size_t from, std::size_t to);
  std::optional<Tag> next();
  std::size_t position() const { return at_; }

 private:
  // Offset of the first '>' at or after `p` outside quotes, or to_.
  std::size_t tagEnd(std::size_t p) const;
  std::string_view text_;
  std::size_t at_;
  std::size_t to_;
};

inline bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x == y) continue;
    if ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z') return false;
  }
  return true;
}

// Offset of the first case-insensitive occurrence of `needle` at or after `from`, or npos.
std::size_t findNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);

std::string_view trimBlanks(std::string_view s);

// The text between a start tag and the next tag.
std::string_view textAfter(std::string_view text, const Tag& tag);

// The value of an attribute (any case), in single or double quotes.
std::optional<std::string_view> attributeValue(const Tag& tag, std::string_view name);

// A number written only with digits, signs, points and exponent letters
// (after trimming blanks); empty for anything else or a non-finite result.
std::optional<double> parseNumberText(std::string_view s);

// The text with every invalid UTF-8 sequence replaced by U+FFFD, as a
// decoder that replaces errors would give it.
std::string validUtf8(std::string_view text);

}  // namespace tarvolen::decoding
