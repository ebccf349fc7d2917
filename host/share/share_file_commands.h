#pragma once
// The share-file commands: read_share_file and write_share_file. They read and
// write the text of a .tarvolen file at a path the user chose in a file
// dialog; they take no lock and never touch the database.
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "host/commands/registry.h"

namespace tarvolen::host::share {

// 5 MiB: far above any real plan or progress file.
inline constexpr std::size_t kShareFileLimit = 5'242'880;

// True when the path's extension is "tarvolen" in any letter case.
bool hasShareExtension(std::string_view path);

// The file's text: "Only .tarvolen files can be shared." for another
// extension, "Cannot read {path}: {reason}" when its metadata or content
// cannot be read or it is not UTF-8 text, and "This file is too large to be a
// Tarvolen plan or progress file." above kShareFileLimit bytes.
std::expected<std::string, std::string> readShareFile(const std::string& path);

// Writes the text through "{path}.part" renamed over the path, so no one
// reads a half-written file and a link at the path is replaced, never
// followed. "Only .tarvolen files can be shared.", "The file would be too
// large." above kShareFileLimit bytes, or "Cannot write {path}: {reason}".
std::expected<void, std::string> writeShareFile(const std::string& path, std::string_view contents);

void registerShareFileCommands(CommandRegistry& registry);

}  // namespace tarvolen::host::share
