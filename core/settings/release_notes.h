#pragma once
// The change history as the application shows it: the Markdown-like notes text
// read into entries, version comparison, and the entries due after start-up or
// offered with an update. Notes downloaded with an update are outside input;
// every text is accepted and read as far as it makes sense.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolen::settings {

// One version of the notes: its version (three dot-separated integers), its
// ISO date and its item texts, as written.
struct ReleaseEntry {
  std::string version;
  std::string date;
  std::vector<std::string> items;
};

// A run of an item's text, bold or not, with the asterisks removed.
struct TextSegment {
  std::string text;
  bool bold = false;
};

// An entry ready to show: "1 Dec 2026" style date and each item's segments.
struct ShownReleaseEntry {
  std::string version;
  std::string date;
  std::string dateLabel;
  std::vector<std::vector<TextSegment>> items;
};

// Reads the notes text, one entry per heading "## {version} · {date}", in the
// order written. Any other "## " line closes the open entry; "- " opens an
// item; an indented line continues the last item with one space; other lines
// are ignored. CR LF line ends read as LF.
std::vector<ReleaseEntry> parseReleaseNotes(std::string_view text);

// Compares over three components, a missing or non-numeric component counting
// as 0 ("1.4" equals "1.4.0"); huge components saturate. -1, 0 or 1.
int compareVersions(std::string_view a, std::string_view b);

// True for exactly three dot-separated groups of digits ("0.10.6").
bool isThreePartVersion(std::string_view text);

// The entries above `lower` and, when given, at or below `upper`, newest first
// (entries of one version keep their order).
std::vector<ReleaseEntry> releaseEntriesBetween(const std::vector<ReleaseEntry>& entries, std::string_view lower,
                                                std::optional<std::string_view> upper);

// The item text split into plain and bold runs: "**x**" is bold, "*x*" loses
// its asterisks; an asterisk without a partner stays as written. Adjacent runs
// of one kind are merged and empty runs dropped.
std::vector<TextSegment> itemSegments(std::string_view item);

// What start-up shows: nothing for a running version that is not three-part;
// with no usable `lastSeen`, the running version's own entry to a user already
// set up (nothing to a new user); after an upgrade the entries between the two.
std::vector<ShownReleaseEntry> startupReleaseNotes(std::string_view running, std::optional<std::string_view> lastSeen,
                                                   bool setUp, std::string_view embeddedNotes);

// What an update offer shows: its notes' entries above the running version up
// to the update's; none without notes or with a running version that is not
// three-part.
std::vector<ShownReleaseEntry> updateReleaseNotes(std::optional<std::string_view> notes, std::string_view running,
                                                  std::string_view updateVersion);

// The entries with their date label and item segments.
std::vector<ShownReleaseEntry> shownEntries(const std::vector<ReleaseEntry>& entries);

// "Downloading {n} %" for a known positive total (n rounded, kept within
// 0..100), else "Downloading…".
std::string downloadStatusText(double received, std::optional<double> total);

}  // namespace tarvolen::settings
