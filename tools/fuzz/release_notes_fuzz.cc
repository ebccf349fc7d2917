// libFuzzer target: release notes as an update brings them, from outside. Every
// entry read must carry a three-part version and a real date, and writing the
// entries back in the notes' own form must read as the same entries; the item
// runs must keep the item's text apart from asterisks; the entries chosen for
// an update must lie in its range, newest first.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/calendar/dates.h"
#include "core/settings/release_notes.h"

namespace {

using namespace tarvolen;

std::string notesText(const std::vector<settings::ReleaseEntry>& entries) {
  std::string out;
  for (const auto& entry : entries) {
    out += "## " + entry.version + " \xC2\xB7 " + entry.date + "\n";
    for (const auto& item : entry.items) out += "- " + item + "\n";
  }
  return out;
}

bool sameEntries(const std::vector<settings::ReleaseEntry>& a, const std::vector<settings::ReleaseEntry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].version != b[i].version || a[i].date != b[i].date || a[i].items != b[i].items) return false;
  return true;
}

std::string withoutStars(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '*') out += c;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto entries = settings::parseReleaseNotes(text);
  for (const auto& entry : entries) {
    if (!settings::isThreePartVersion(entry.version) || !calendar::parseDate(entry.date)) __builtin_trap();
    for (const auto& item : entry.items) {
      if (item.find('\n') != std::string::npos) __builtin_trap();
      std::string joined;
      for (const auto& run : settings::itemSegments(item)) {
        if (run.text.empty()) __builtin_trap();
        joined += run.text;
      }
      if (withoutStars(joined) != withoutStars(item)) __builtin_trap();
    }
  }
  if (!sameEntries(settings::parseReleaseNotes(notesText(entries)), entries)) __builtin_trap();

  const std::string_view running = "1.0.0", offered = "3.0.0";
  const auto shown = settings::updateReleaseNotes(text, running, offered);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (settings::compareVersions(shown[i].version, running) <= 0 ||
        settings::compareVersions(shown[i].version, offered) > 0)
      __builtin_trap();
    if (i > 0 && settings::compareVersions(shown[i - 1].version, shown[i].version) < 0) __builtin_trap();
  }
  (void)settings::startupReleaseNotes("2.0.0", text.substr(0, 8), true, text);
  return 0;
}
