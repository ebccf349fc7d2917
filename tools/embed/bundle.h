#pragma once
// The presentation bundle stored inside the executable: every built UI file,
// Brotli-compressed, in a table sorted by path. Shared by the app and the dev server.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvolen::bundle {

struct EmbeddedFile {
  std::string_view path;  // relative to the bundle root, e.g. "assets/index-1a2b.js"
  const unsigned char* data;
  std::size_t compressedSize;
  std::size_t size;  // after decompression
};

// The generated table, sorted by path (defined in the build tree's bundle_data.cc).
std::span<const EmbeddedFile> embeddedFiles();

struct File {
  std::string mimeType;
  std::string bytes;
};

// The table entry answering a request path ("/", "/index.html", "assets/x.css"); ""
// and "/" mean the start page. Null for unknown paths.
const EmbeddedFile* findEmbedded(std::string_view requestPath);

// The same file decompressed. Nothing for unknown paths or a table entry that fails
// to decompress.
std::optional<File> find(std::string_view requestPath);

// The MIME type the file's extension calls for; application/octet-stream when unknown.
std::string_view mimeTypeFor(std::string_view path);

}  // namespace tarvolen::bundle
