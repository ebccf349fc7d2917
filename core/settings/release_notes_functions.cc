/*
 * Dispatcher adapters that expose the release-notes functions to JSON callers. Each adapter reads
 * its named arguments from a JSON object, returns the first argument error unchanged, and
 * otherwise calls the matching settings function and turns its result into JSON arrays and
 * objects. entriesToJson writes entries in the same {version, date, items} shape that
 * entryFromJson reads, so the output of releaseNotes can be passed back as the `entries` of
 * releaseEntriesBetween. registerReleaseNotesFunctions puts all seven adapters in the table under
 * their call names.
 */
#include "core/settings/release_notes_functions.h"

#include "core/args/reader.h"
#include "core/records/field_reader.h"
#include "core/settings/release_notes.h"

namespace tarvolen::core {

namespace {

using settings::ReleaseEntry;
using settings::ShownReleaseEntry;
using settings::TextSegment;

Json entryToJson(const ReleaseEntry& entry) {
  return Json{{"version", entry.version}, {"date", entry.date}, {"items", entry.items}};
}

Json entriesToJson(const std::vector<ReleaseEntry>& entries) {
  Json out = Json::array();
  for (const auto& entry : entries) out.push_back(entryToJson(entry));
  return out;
}

// The inverse of entryToJson. `items` may be left out, unlike `version` and `date`, and then reads
// as an empty list, so an entry without items still converts.
std::expected<ReleaseEntry, std::string> entryFromJson(const Json& value) {
  records::FieldReader r(value);
  ReleaseEntry entry;
  entry.version = r.text("version");
  entry.date = r.text("date");
  entry.items = r.optionalTextList("items").value_or(std::vector<std::string>{});
  return r.finish(std::move(entry));
}

Json segmentsToJson(const std::vector<TextSegment>& segments) {
  Json out = Json::array();
  for (const auto& s : segments) out.push_back(Json{{"text", s.text}, {"bold", s.bold}});
  return out;
}

// Each item becomes its own inner array of {text, bold} runs. The caller can then render bold text
// without reading asterisks again.
Json shownToJson(const std::vector<ShownReleaseEntry>& entries) {
  Json out = Json::array();
  for (const auto& entry : entries) {
    Json items = Json::array();
    for (const auto& item : entry.items) items.push_back(segmentsToJson(item));
    out.push_back(
        Json{{"version", entry.version}, {"date", entry.date}, {"dateLabel", entry.dateLabel}, {"items", items}});
  }
  return out;
}

// releaseNotes {text} -> [{version, date, items: [text]}]
CallResult releaseNotesFn(const Json& args) {
  auto text = arg::text(args, "text");
  if (!text) return std::unexpected(text.error());
  return entriesToJson(settings::parseReleaseNotes(*text));
}

// compareVersions {a, b} -> -1 | 0 | 1
CallResult compareVersionsFn(const Json& args) {
  // Every field is read before `r.ok()` is checked, and the function returns before using any
  // value when a read failed.
  arg::Reader r(args);
  const std::string a = r.text("a");
  const std::string b = r.text("b");
  if (!r.ok()) return std::unexpected(r.error());
  return Json(settings::compareVersions(a, b));
}

// releaseEntriesBetween {entries, lower, upper?} -> entries, newest first
CallResult releaseEntriesBetweenFn(const Json& args) {
  arg::Reader r(args);
  const auto entries = r.recordList("entries", entryFromJson);
  const std::string lower = r.text("lower");
  const auto upper = r.optionalText("upper");
  if (!r.ok()) return std::unexpected(r.error());
  // The optional text is wrapped again as a view into `upper`, which lives until the call returns.
  // An absent bound stays absent and means no top limit.
  return entriesToJson(settings::releaseEntriesBetween(
      entries, lower, upper ? std::optional<std::string_view>(*upper) : std::nullopt));
}

// releaseItemSegments {text} -> [{text, bold}]
CallResult releaseItemSegmentsFn(const Json& args) {
  auto text = arg::text(args, "text");
  if (!text) return std::unexpected(text.error());
  return segmentsToJson(settings::itemSegments(*text));
}

// startupReleaseNotes {running, lastSeen?, setUp, notes} -> shown entries
CallResult startupReleaseNotesFn(const Json& args) {
  arg::Reader r(args);
  const std::string running = r.text("running");
  const auto lastSeen = r.optionalText("lastSeen");
  const bool setUp = r.boolean("setUp");
  const std::string notes = r.text("notes");
  if (!r.ok()) return std::unexpected(r.error());
  // An absent `lastSeen` is passed as nullopt, the case startupReleaseNotes treats as having no
  // usable last version.
  return shownToJson(settings::startupReleaseNotes(
      running, lastSeen ? std::optional<std::string_view>(*lastSeen) : std::nullopt, setUp, notes));
}

// updateReleaseNotes {notes?, running, version} -> shown entries
CallResult updateReleaseNotesFn(const Json& args) {
  arg::Reader r(args);
  const auto notes = r.optionalText("notes");
  const std::string running = r.text("running");
  const std::string version = r.text("version");
  if (!r.ok()) return std::unexpected(r.error());
  return shownToJson(settings::updateReleaseNotes(notes ? std::optional<std::string_view>(*notes) : std::nullopt,
                                                  running, version));
}

// updateDownloadStatus {received, total?} -> "Downloading 42 %" | "Downloading…"
CallResult updateDownloadStatusFn(const Json& args) {
  arg::Reader r(args);
  const double received = r.number("received");
  // An absent `total` gives the plain "Downloading…" text. A present total gives a percentage only
  // when it is positive.
  const auto total = r.optionalNumber("total");
  if (!r.ok()) return std::unexpected(r.error());
  return Json(settings::downloadStatusText(received, total));
}

}  // namespace

void registerReleaseNotesFunctions(FunctionTable& table) {
  table.add("releaseNotes", releaseNotesFn);
  table.add("compareVersions", compareVersionsFn);
  table.add("releaseEntriesBetween", releaseEntriesBetweenFn);
  table.add("releaseItemSegments", releaseItemSegmentsFn);
  table.add("startupReleaseNotes", startupReleaseNotesFn);
  table.add("updateReleaseNotes", updateReleaseNotesFn);
  table.add("updateDownloadStatus", updateDownloadStatusFn);
}

}  // namespace tarvolen::core
