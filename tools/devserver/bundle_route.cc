/*
 * Serves UI bundle files from the embedded table for the dev server's catch-all GET route.
 * serveBundleFile looks the request path up, then uses acceptsBrotli on the Accept-Encoding header
 * to choose between the stored Brotli bytes and a decompressed copy, and hands either one to the
 * response through bytesProvider. acceptsBrotli splits the header on commas and an item's
 * parameters on semicolons, with trimmed, equalsIgnoringCase and isZeroWeight doing the pieces.
 */
#include "tools/devserver/bundle_route.h"

#include <algorithm>
#include <memory>
#include <string>

#include "tools/embed/bundle.h"

namespace tarvolen::devserver {

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The folding is ASCII only; any other byte must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// True for a q parameter of zero ("q=0", "q=0.0", "q=0.000").
bool isZeroWeight(std::string_view parameters) {
  for (std::size_t at = 0; at < parameters.size();) {
    std::size_t end = parameters.find(';', at);
    if (end == std::string_view::npos) end = parameters.size();
    const std::string_view parameter = trimmed(parameters.substr(at, end - at));
    // Only the first q parameter decides; any later ones are never looked at.
    if (parameter.size() >= 2 && (parameter[0] == 'q' || parameter[0] == 'Q') && parameter[1] == '=') {
      const std::string_view value = parameter.substr(2);
      // Zero means only '0' and '.' characters with a leading '0': "0.000" is zero, while "0.5"
      // and ".0" are not.
      return !value.empty() && value.find_first_not_of("0.") == std::string_view::npos && value.front() == '0';
    }
    at = end + 1;
  }
  return false;
}

// Hands out `size` bytes at `data`, which `owner` (when given) keeps alive for
// as long as the response needs them.
httplib::ContentProvider bytesProvider(const char* data, std::size_t size,
                                       std::shared_ptr<const void> owner = nullptr) {
  return [data, size, owner](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
    // An offset exactly at the end writes nothing and still succeeds; an offset past the end fails
    // the transfer.
    if (offset > size) return false;
    sink.write(data + offset, std::min(length, size - offset));
    return true;
  };
}

}  // namespace

bool acceptsBrotli(std::string_view acceptEncoding) {
  // The <= lets a trailing empty item be read, and an empty header gives one empty item, which is
  // not br. The first br item decides, so "gzip, br;q=0" gives false and "br;q=0.1" gives true;
  // "*" is not taken to mean br.
  for (std::size_t at = 0; at <= acceptEncoding.size();) {
    std::size_t end = acceptEncoding.find(',', at);
    if (end == std::string_view::npos) end = acceptEncoding.size();
    const std::string_view item = acceptEncoding.substr(at, end - at);
    const std::size_t semicolon = item.find(';');
    const std::string_view coding = trimmed(item.substr(0, semicolon));
    if (equalsIgnoringCase(coding, "br")) {
      return semicolon == std::string_view::npos || !isZeroWeight(item.substr(semicolon + 1));
    }
    at = end + 1;
  }
  return false;
}

void serveBundleFile(const httplib::Request& req, httplib::Response& res) {
  const bundle::EmbeddedFile* entry = bundle::findEmbedded(req.path);
  if (entry == nullptr) {
    res.status = 404;
    res.set_content("not found", "text/plain");
    return;
  }
  const std::string mimeType(bundle::mimeTypeFor(entry->path));
  res.set_header("Cache-Control", "no-store");
  res.set_header("Vary", "Accept-Encoding");
  // Content given through a provider of known length is sent as it is; the
  // server compresses only plain bodies (set_content), which would redo the
  // bundle's compression on every request.
  if (acceptsBrotli(req.get_header_value("Accept-Encoding"))) {
    res.set_header("Content-Encoding", "br");
    res.set_content_provider(entry->compressedSize, mimeType,
                             bytesProvider(reinterpret_cast<const char*>(entry->data), entry->compressedSize));
    return;
  }
  auto file = bundle::find(req.path);
  if (!file) {
    res.status = 500;
    res.set_content("the bundle file cannot be decompressed", "text/plain");
    return;
  }
  // The provider runs after this function returns, so the shared pointer it captures is what keeps
  // the decompressed text alive.
  auto bytes = std::make_shared<const std::string>(std::move(file->bytes));
  res.set_content_provider(bytes->size(), mimeType, bytesProvider(bytes->data(), bytes->size(), bytes));
}

}  // namespace tarvolen::devserver
