#pragma once
// Reading one file from disk for an import, with the read cap.
#include <expected>
#include <filesystem>
#include <string>

#include "host/files/capped_read.h"

namespace tarvolen::host::imports {

// The whole content of the file at `path`. Faults carry the finished text:
// "{path}: {error}" when its metadata cannot be read or it is not a file (a
// directory, a pipe or a device, which could block or never end),
// "{path} is larger than 64 MB" (tooLarge) when it holds more than the read
// cap, or the system's text when reading fails. At most cap + 1 bytes are
// read, even from a file that grows while it is read.
std::expected<std::string, files::ReadFault> readPlainFile(const std::filesystem::path& path);

// "{name} is larger than 64 MB".
std::string tooLargeText(std::string_view name);

}  // namespace tarvolen::host::imports
