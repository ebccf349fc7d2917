/*
 * Binds four page commands to handlers that read typed arguments from the command, hand off to the
 * import functions and turn the result or error into the command's answer. Each handler returns
 * the first argument or import error unchanged.
 */
#include "host/imports/import_commands.h"

#include "core/json.h"
#include "host/commands/base64_text.h"
#include "host/imports/activity_import.h"
#include "host/imports/import_file_reader.h"
#include "host/imports/snapshot_import.h"
#include "host/imports/strava_export.h"

namespace tarvolen::host::imports {
namespace {

// Answers the export's CSV text and its list of file entries.
CommandResult readStravaExportCommand(AppState&, const CommandArgs& args) {
  auto path = args.text("path");
  if (!path) return std::unexpected(path.error());
  auto exported = readStravaExport(*path);
  if (!exported) return std::unexpected(exported.error());
  Json out = Json::object();
  out["csv"] = std::move(exported->csv);
  out["files"] = std::move(exported->files);
  return out;
}

// Without "archive", "entry" is read as a plain file path. Otherwise it names an entry in the
// export folder or ZIP.
CommandResult readImportFileCommand(AppState& state, const CommandArgs& args) {
  auto archive = args.optionalText("archive");
  if (!archive) return std::unexpected(archive.error());
  auto entry = args.text("entry");
  if (!entry) return std::unexpected(entry.error());
  // The app's ZIP cache lets repeated reads from the same export reuse one opened archive.
  auto bytes = ImportFileReader(*archive, &state.importZips).read(*entry);
  if (!bytes) return std::unexpected(bytes.error());
  // The file content is binary, so it is sent as base64 text.
  return base64Text(*bytes);
}

CommandResult importActivityItemsCommand(AppState& state, const CommandArgs& args) {
  auto archive = args.optionalText("archive");
  if (!archive) return std::unexpected(archive.error());
  auto items = args.recordList<ImportItem>("items", importItemFromJson);
  if (!items) return std::unexpected(items.error());
  auto report = importActivityItems(state, *archive, *items);
  if (!report) return std::unexpected(report.error());
  return toJson(*report);
}

CommandResult importStravaSnapshotCommand(AppState& state, const CommandArgs& args) {
  auto path = args.text("path");
  if (!path) return std::unexpected(path.error());
  auto report = importStravaSnapshot(state, *path);
  if (!report) return std::unexpected(report.error());
  return toJson(*report);
}

}  // namespace

// Registering one of these names again through `setHandler` would replace its handler here.
void registerImportCommands(CommandRegistry& registry) {
  registry.setHandler("read_strava_export", readStravaExportCommand);
  registry.setHandler("read_import_file", readImportFileCommand);
  registry.setHandler("import_activity_items", importActivityItemsCommand);
  registry.setHandler("import_strava_snapshot", importStravaSnapshotCommand);
}

}  // namespace tarvolen::host::imports
