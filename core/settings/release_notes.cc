/*
 * Reads the release notes text into entries of version, date and items, picks the entries between
 * two versions with the newest first, and turns each item's asterisk markup into plain and bold
 * segments for display. startupReleaseNotes and updateReleaseNotes chain the steps: parse, select
 * with releaseEntriesBetween, then build the display form with shownEntries. Versions compare by
 * their first three numeric components.
 */
#include "core/settings/release_notes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "core/calendar/dates.h"
#include "core/numbers/rounding.h"

namespace tarvolen::settings {

namespace {

constexpr std::string_view kHeading = "## ";
constexpr std::string_view kItem = "- ";
constexpr std::string_view kDateSeparator = " \xC2\xB7 ";  // space, middle dot, space
constexpr std::size_t kIsoDateLength = 10;
// Far above any real version; keeps a long run of digits from overflowing.
constexpr std::uint64_t kComponentCap = 1'000'000'000'000ULL;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks and stray carriage returns around an item's text.
bool isTrimmed(char c) { return isBlank(c) || c == '\r'; }
std::string_view trim(std::string_view s) {
  while (!s.empty() && isTrimmed(s.front())) s.remove_prefix(1);
  while (!s.empty() && isTrimmed(s.back())) s.remove_suffix(1);
  return s;
}

// The digits at the front of `s` as a version of three groups; its length, or 0.
std::size_t threePartPrefix(std::string_view s) {
  // Each group needs at least one digit, and each group after the first needs a '.' before it. So
  // "1.2.3-beta" gives 5, while "1..3" and "1.2" give 0. Whatever follows the third group is left
  // to the caller.
  std::size_t i = 0;
  for (int group = 0; group < 3; ++group) {
    if (group > 0) {
      if (i >= s.size() || s[i] != '.') return 0;
      ++i;
    }
    const std::size_t start = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    if (i == start) return 0;
  }
  return i;
}

// A heading line that opens an entry, read into its version and date.
std::optional<ReleaseEntry> entryHeading(std::string_view line) {
  // A "## " line of any other shape gives nullopt, which in parseReleaseNotes also closes the
  // entry before it.
  if (!line.starts_with(kHeading)) return std::nullopt;
  std::string_view rest = line.substr(kHeading.size());
  const std::size_t versionLength = threePartPrefix(rest);
  if (versionLength == 0) return std::nullopt;
  const std::string_view version = rest.substr(0, versionLength);
  rest.remove_prefix(versionLength);
  if (!rest.starts_with(kDateSeparator)) return std::nullopt;
  rest.remove_prefix(kDateSeparator.size());
  if (rest.size() < kIsoDateLength) return std::nullopt;
  const std::string_view date = rest.substr(0, kIsoDateLength);
  if (!calendar::parseDate(date)) return std::nullopt;
  rest.remove_prefix(kIsoDateLength);
  if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c == ' '; })) return std::nullopt;
  return ReleaseEntry{std::string(version), std::string(date), {}};
}

// The first three components; a missing or non-numeric one is 0.
std::array<std::uint64_t, 3> versionComponents(std::string_view text) {
  std::array<std::uint64_t, 3> out{0, 0, 0};
  // Each pass takes the text up to the next dot: "2.x.7" gives {2, 0, 7}, "1.2" gives {1, 2, 0},
  // and anything after a third dot is ignored.
  for (std::size_t k = 0; k < out.size(); ++k) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    std::uint64_t value = 0;
    bool numeric = !part.empty();
    for (char c : part) {
      if (!isDigit(c)) {
        numeric = false;
        break;
      }
      // Capping at every digit keeps value * 10 from overflowing. At the cap, the sum is about
      // 10^13, far inside 64 bits, and min brings it back down.
      value = std::min(kComponentCap, value * 10 + static_cast<std::uint64_t>(c - '0'));
    }
    out[k] = numeric ? value : 0;
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return out;
}

// Text of the same weight as the last segment joins it, so unmatched asterisks kept as plain text
// merge with the plain text around them. Empty text adds nothing.
void appendSegment(std::vector<TextSegment>& out, std::string_view text, bool bold) {
  if (text.empty()) return;
  if (!out.empty() && out.back().bold == bold) {
    out.back().text += text;
    return;
  }
  out.push_back({std::string(text), bold});
}

}  // namespace

std::vector<ReleaseEntry> parseReleaseNotes(std::string_view text) {
  std::vector<ReleaseEntry> entries;
  // Whether the lines now being read belong to an entry. A valid heading sets it, and a "## " line
  // that is not one clears it, so that heading's items are skipped rather than added to the entry
  // before.
  bool open = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);

    if (line.starts_with(kHeading)) {
      auto heading = entryHeading(line);
      open = heading.has_value();
      if (heading) entries.push_back(std::move(*heading));
      continue;
    }
    if (!open) continue;
    // entries is never empty here, since open only becomes true after a heading was pushed.
    auto& items = entries.back().items;
    if (line.starts_with(kItem)) {
      items.emplace_back(trim(line.substr(kItem.size())));
    } else if (!line.empty() && isBlank(line.front())) {
      const std::string_view more = trim(line);
      if (more.empty() || items.empty()) continue;
      if (!items.back().empty()) items.back() += ' ';
      items.back() += more;
    }
  }
  return entries;
}

int compareVersions(std::string_view a, std::string_view b) {
  const auto x = versionComponents(a);
  const auto y = versionComponents(b);
  // std::array compares element by element, so {1, 10, 0} is greater than {1, 9, 9}.
  if (x < y) return -1;
  return x == y ? 0 : 1;
}

bool isThreePartVersion(std::string_view text) {
  // The prefix must cover the whole text, so "1.2.3" passes but "1.2.3-rc" and "1.2" do not.
  return !text.empty() && threePartPrefix(text) == text.size();
}

std::vector<ReleaseEntry> releaseEntriesBetween(const std::vector<ReleaseEntry>& entries, std::string_view lower,
                                                std::optional<std::string_view> upper) {
  std::vector<ReleaseEntry> out;
  for (const auto& entry : entries) {
    // The lower bound is excluded and the upper bound included. With lower 1.2.0 and upper 1.4.0,
    // entries 1.2.1 through 1.4.0 are kept; with no upper, every entry above lower is kept.
    if (compareVersions(entry.version, lower) <= 0) continue;
    if (upper && compareVersions(entry.version, *upper) > 0) continue;
    out.push_back(entry);
  }
  // Puts the newest version first, and the stable sort keeps the notes' own order among entries of
  // equal version.
  std::stable_sort(out.begin(), out.end(),
                   [](const ReleaseEntry& a, const ReleaseEntry& b) { return compareVersions(a.version, b.version) > 0; });
  return out;
}

std::vector<TextSegment> itemSegments(std::string_view item) {
  std::vector<TextSegment> out;
  std::size_t i = 0;
  while (i < item.size()) {
    // Text before each asterisk is plain. For example, "a **b** c" gives plain "a ", bold "b" and
    // plain " c". A "**" with no closing pair stays as plain text, and scanning goes on after it.
    const std::size_t star = item.find('*', i);
    appendSegment(out, item.substr(i, star == std::string_view::npos ? std::string_view::npos : star - i), false);
    if (star == std::string_view::npos) break;
    if (item.substr(star).starts_with("**")) {
      const std::size_t close = item.find("**", star + 2);
      if (close == std::string_view::npos) {
        appendSegment(out, "**", false);
        i = star + 2;
      } else {
        appendSegment(out, item.substr(star + 2, close - star - 2), true);
        i = close + 2;
      }
      continue;
    }
    // A single asterisk pairs with the next one unless that one opens a bold run.
    const std::size_t close = item.find('*', star + 1);
    if (close == std::string_view::npos || item.substr(close).starts_with("**")) {
      appendSegment(out, "*", false);
      i = star + 1;
    } else {
      // The single asterisks are dropped and the text between them stays plain, so "*x*" shows as
      // plain "x".
      appendSegment(out, item.substr(star + 1, close - star - 1), false);
      i = close + 1;
    }
  }
  return out;
}

std::vector<ShownReleaseEntry> shownEntries(const std::vector<ReleaseEntry>& entries) {
  std::vector<ShownReleaseEntry> out;
  out.reserve(entries.size());
  for (const auto& entry : entries) {
    // dateLabel starts as the raw date, so an entry whose date parseDate rejects still shows that
    // text.
    ShownReleaseEntry shown{entry.version, entry.date, entry.date, {}};
    // Entries come from the notes reader or a caller; only a real date gets a label.
    if (auto day = calendar::parseDate(entry.date)) shown.dateLabel = calendar::formatDate(*day);
    for (const auto& item : entry.items) shown.items.push_back(itemSegments(item));
    out.push_back(std::move(shown));
  }
  return out;
}

std::vector<ShownReleaseEntry> startupReleaseNotes(std::string_view running, std::optional<std::string_view> lastSeen,
                                                   bool setUp, std::string_view embeddedNotes) {
  if (!isThreePartVersion(running)) return {};
  const auto entries = parseReleaseNotes(embeddedNotes);
  // With no usable last-seen version, only a set-up install shows notes, and then only the entry
  // of the running version itself.
  if (!lastSeen || !isThreePartVersion(*lastSeen)) {
    if (!setUp) return {};
    std::vector<ReleaseEntry> own;
    for (const auto& entry : entries)
      if (compareVersions(entry.version, running) == 0) own.push_back(entry);
    return shownEntries(own);
  }
  // Nothing is shown when the running version equals or is older than the last one seen.
  if (compareVersions(running, *lastSeen) <= 0) return {};
  return shownEntries(releaseEntriesBetween(entries, *lastSeen, running));
}

std::vector<ShownReleaseEntry> updateReleaseNotes(std::optional<std::string_view> notes, std::string_view running,
                                                  std::string_view updateVersion) {
  if (!notes || !isThreePartVersion(running)) return {};
  // Shows the entries newer than the running version, up to and including the update's version.
  // Absent notes give nothing.
  return shownEntries(releaseEntriesBetween(parseReleaseNotes(*notes), running, updateVersion));
}

std::string downloadStatusText(double received, std::optional<double> total) {
  if (!total || !std::isfinite(*total) || *total <= 0 || !std::isfinite(received)) return "Downloading\xE2\x80\xA6";
  // Rounded half up, then clamped: a received count of 1 with a total of 3 gives 33.3, shown as
  // "Downloading 33 %", and a count past the total shows 100.
  const double percent = std::clamp(numbers::roundHalfUp(received / *total * 100.0), 0.0, 100.0);
  return "Downloading " + std::to_string(static_cast<int>(percent)) + " %";
}

}  // namespace tarvolen::settings
