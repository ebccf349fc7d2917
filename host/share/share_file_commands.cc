/*
 * Reads and writes the text of a .tarvolen share file and exposes both as commands. Both functions
 * check the extension first with hasShareExtension and hold contents to kShareFileLimit bytes. The
 * command handlers only pull the path and contents texts out of the arguments and pass every error
 * text through unchanged.
 */
#include "host/share/share_file_commands.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "host/commands/json_text_checks.h"
#include "host/files/private_file.h"

namespace tarvolen::host::share {

namespace {

constexpr std::string_view kExtensionText = "Only .tarvolen files can be shared.";

std::unexpected<std::string> cannotRead(const std::string& path, const std::string& reason) {
  return std::unexpected("Cannot read " + path + ": " + reason);
}

std::unexpected<std::string> cannotWrite(const std::string& path, const std::string& reason) {
  return std::unexpected("Cannot write " + path + ": " + reason);
}

}  // namespace

bool hasShareExtension(std::string_view path) {
  std::filesystem::path p{std::string(path)};
  // A name that is only ".tarvolen" has a stem and no extension.
  std::string ext = p.filename().extension().string();
  // The 9 characters include the dot: ".TarVolen" is lowered letter by letter and matched against
  // ".tarvolen" position by position.
  if (ext.size() != 9) return false;
  for (std::size_t i = 0; i < ext.size(); ++i) {
    char c = ext[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != ".tarvolen"[i]) return false;
  }
  return true;
}

std::expected<std::string, std::string> readShareFile(const std::string& path) {
  if (!hasShareExtension(path)) return std::unexpected(std::string(kExtensionText));
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(path, error);
  // file_size fails for a missing path and for a folder, and both are reported as unreadable.
  if (error) return cannotRead(path, error.message());
  if (size > kShareFileLimit) return std::unexpected("This file is too large to be a Tarvolen plan or progress file.");
  std::ifstream in(path, std::ios::binary);
  if (!in) return cannotRead(path, std::generic_category().message(errno));
  // The file may have grown since its size was read: read one byte past the
  // limit at most, and refuse what goes beyond.
  std::string text(kShareFileLimit + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Reaching end of file early sets failbit and eofbit, not badbit, so a file smaller than the
  // buffer is read normally; only a stream error fails here.
  if (in.bad()) return cannotRead(path, std::generic_category().message(errno));
  // gcount is the number of bytes really read, e.g. 1,200 for a 1,200-byte file, which cuts off
  // the zero-filled tail of the 5,242,881-byte buffer.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kShareFileLimit)
    return std::unexpected("This file is too large to be a Tarvolen plan or progress file.");
  if (!isValidUtf8(text)) return cannotRead(path, "the file is not UTF-8 text");
  return text;
}

std::expected<void, std::string> writeShareFile(const std::string& path, std::string_view contents) {
  if (!hasShareExtension(path)) return std::unexpected(std::string(kExtensionText));
  if (contents.size() > kShareFileLimit) return std::unexpected("The file would be too large.");
  std::error_code error;
  // symlink_status does not follow a link, so only a real folder at the path is refused; a link
  // there is left for writePrivateFile to replace.
  if (std::filesystem::is_directory(std::filesystem::symlink_status(path, error)))
    return cannotWrite(path, "it is a folder");
  auto written = files::writePrivateFile(std::filesystem::path(path), contents);
  if (!written) return cannotWrite(path, written.error());
  return {};
}

void registerShareFileCommands(CommandRegistry& registry) {
  registry.setHandler("read_share_file", [](AppState&, const CommandArgs& args) -> CommandResult {
    auto path = args.text("path");
    if (!path) return std::unexpected(path.error());
    auto text = readShareFile(*path);
    if (!text) return std::unexpected(text.error());
    // The file's text goes back to the caller as a JSON string; write_share_file answers null on
    // success.
    return Json(std::move(*text));
  });
  registry.setHandler("write_share_file", [](AppState&, const CommandArgs& args) -> CommandResult {
    auto path = args.text("path");
    if (!path) return std::unexpected(path.error());
    auto contents = args.text("contents");
    if (!contents) return std::unexpected(contents.error());
    auto written = writeShareFile(*path, *contents);
    if (!written) return std::unexpected(written.error());
    return Json(nullptr);
  });
}

}  // namespace tarvolen::host::share
