/*
 * Serves the UI files embedded in the executable by request path. normalise turns the path into a
 * table key, findEmbedded binary-searches the generated table for an exact key, and find
 * decompresses that entry with Brotli into a buffer of its recorded size. mimeTypeFor picks the
 * content type from the first matching extension in a fixed list.
 */
#include "tools/embed/bundle.h"

#include <algorithm>
#include <array>
#include <utility>

#include <brotli/decode.h>

namespace tarvolen::bundle {

namespace {

constexpr std::string_view kStartPage = "index.html";

constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kMimeTypes{{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".ico", "image/x-icon"},
    {".woff2", "font/woff2"},
    {".woff", "font/woff"},
    {".ttf", "font/ttf"},
    {".wasm", "application/wasm"},
    {".txt", "text/plain; charset=utf-8"},
    {".map", "application/json"},
}};

std::string_view normalise(std::string_view requestPath) {
  while (!requestPath.empty() && requestPath.front() == '/') requestPath.remove_prefix(1);
  // Only leading slashes go, so "///" gives "index.html" and "/assets/x.css" gives "assets/x.css".
  return requestPath.empty() ? kStartPage : requestPath;
}

}  // namespace

std::string_view mimeTypeFor(std::string_view path) {
  for (const auto& [extension, type] : kMimeTypes) {
    // The name must be longer than the extension, so a file named just ".css" gets
    // application/octet-stream.
    if (path.size() > extension.size() && path.ends_with(extension)) return type;
  }
  return "application/octet-stream";
}

const EmbeddedFile* findEmbedded(std::string_view requestPath) {
  const std::string_view path = normalise(requestPath);
  const auto files = embeddedFiles();
  // lower_bound works only because the table is sorted by path, and the next line still demands an
  // exact match.
  const auto it = std::lower_bound(files.begin(), files.end(), path,
                                   [](const EmbeddedFile& f, std::string_view p) { return f.path < p; });
  if (it == files.end() || it->path != path) return nullptr;
  return &*it;
}

std::optional<File> find(std::string_view requestPath) {
  const EmbeddedFile* it = findEmbedded(requestPath);
  if (it == nullptr) return std::nullopt;

  // The buffer is sized from the table's recorded size, and decodedSize tells the decoder how much
  // room it has.
  File file{std::string(mimeTypeFor(it->path)), std::string(it->size, '\0')};
  std::size_t decodedSize = it->size;
  const auto status = BrotliDecoderDecompress(it->compressedSize, it->data, &decodedSize,
                                              reinterpret_cast<std::uint8_t*>(file.bytes.data()));
  // An output shorter than the recorded size is rejected as well, so a partly zero-filled buffer
  // is never served.
  if (status != BROTLI_DECODER_RESULT_SUCCESS || decodedSize != it->size) return std::nullopt;
  return file;
}

}  // namespace tarvolen::bundle
