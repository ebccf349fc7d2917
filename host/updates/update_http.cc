/*
 * Runs the update service's HTTP GETs through libcurl: allowedUpdateUrl screens each address,
 * prepare builds a handle from the policy, perform runs it and turns the outcome into one short
 * text, and fetchBytes or downloadTo choose where the body goes. Each transfer owns a Sink on the
 * caller's stack that the write callback take fills, counts and caps; perform reads the same Sink
 * to tell an over-size answer or a disk failure from a network error.
 */
#include "host/updates/update_http.h"

#include <curl/curl.h>

#include <algorithm>

#include <memory>
#include <mutex>

namespace tarvolen::host::updates {
namespace {

// curl_global_init is not thread-safe, so call_once keeps two concurrent first transfers from both
// running it.
void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

bool isLoopbackHost(std::string_view host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

// State shared between one transfer and its write callback; the callers set exactly one of body
// and file, and received never passes maxBytes because take refuses any chunk that would.
struct Sink {
  std::string* body = nullptr;  // fetchBytes
  std::FILE* file = nullptr;    // downloadTo
  std::uint64_t received = 0;
  std::uint64_t maxBytes = 0;
  bool tooLarge = false;
  bool writeFailed = false;
  CURL* curl = nullptr;
  const DownloadProgress* progress = nullptr;
};

std::size_t take(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t bytes = size * count;
  // Written as a subtraction so nothing can overflow; received ≤ maxBytes holds here, so it never
  // wraps. With maxBytes 100 and received 90, a 16-byte chunk is refused whole.
  if (bytes > sink->maxBytes - sink->received) {
    sink->tooLarge = true;
    return 0;  // makes the transfer fail
  }
  if (sink->body != nullptr) {
    sink->body->append(data, bytes);
  } else if (std::fwrite(data, 1, bytes, sink->file) != bytes) {
    // Returning fewer bytes than given makes libcurl end the transfer with a write error;
    // writeFailed tells perform the real cause.
    sink->writeFailed = true;
    return 0;
  }
  sink->received += bytes;
  if (sink->progress != nullptr && *sink->progress) {
    // libcurl reports -1 while the length is unknown, so total stays empty then instead of
    // becoming a huge unsigned value.
    curl_off_t announced = -1;
    curl_easy_getinfo(sink->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    std::optional<std::uint64_t> total;
    if (announced >= 0) total = static_cast<std::uint64_t>(announced);
    (*sink->progress)(sink->received, total);
  }
  return bytes;
}

std::expected<CurlHandle, std::string> prepare(const std::string& url, const TransferPolicy& policy, Sink& sink,
                                               char* errorBuffer) {
  if (!allowedUpdateUrl(url, policy)) {
    return std::unexpected("the update address " + url + " is not an https address");
  }
  initialiseCurlOnce();
  CurlHandle curl(curl_easy_init());
  if (!curl) return std::unexpected(std::string("the HTTPS client could not be set up"));
  CURL* c = curl.get();
  sink.curl = c;
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Protocols are limited again inside libcurl, and redirects below are https only, even when
  // loopback http is allowed.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, policy.loopbackHttp ? "http,https" : "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!policy.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, policy.caFile.c_str());
  curl_easy_setopt(c, CURLOPT_USERAGENT, std::string(kUpdateUserAgent).c_str());
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  // Lets libcurl refuse at once when the server announces a larger length; take still caps answers
  // with no announced length.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.maxBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, take);
  // libcurl keeps only the pointers to sink and errorBuffer, so both must live until perform
  // returns.
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  return curl;
}

std::expected<void, std::string> perform(CURL* curl, const Sink& sink, const char* errorBuffer) {
  const CURLcode code = curl_easy_perform(curl);
  // Checked first, because take's refusal also surfaces as a write error in code.
  if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    return std::unexpected("the answer is larger than the expected " + std::to_string(sink.maxBytes) + " bytes");
  }
  if (sink.writeFailed) return std::unexpected(std::string("the download could not be written to disk"));
  if (code != CURLE_OK) {
    return std::unexpected(errorBuffer[0] != '\0' ? std::string(errorBuffer) : std::string(curl_easy_strerror(code)));
  }
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // Redirects are already followed, so any status other than 200, including 206, is a failure.
  if (status != 200) return std::unexpected("the update server answered with status " + std::to_string(status));
  return {};
}

}  // namespace

bool allowedUpdateUrl(std::string_view url, const TransferPolicy& policy) {
  constexpr std::string_view kHttps = "https://";
  constexpr std::string_view kHttp = "http://";
  std::string_view rest;
  bool plain = false;
  if (url.starts_with(kHttps)) {
    rest = url.substr(kHttps.size());
  } else if (url.starts_with(kHttp)) {
    rest = url.substr(kHttp.size());
    plain = true;
  } else {
    return false;
  }
  // The authority ends at the first path, query or fragment mark; an '@' there would carry a user
  // part, so it is refused.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
  // Control characters, spaces, DEL and backslashes anywhere in the address are refused.
  for (char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || c == '\\') return false;
  }
  if (!plain) return true;
  if (!policy.loopbackHttp) return false;
  // The host is everything before the port; an IPv6 literal keeps its brackets.
  const std::size_t colon = authority.starts_with('[') ? authority.find(':', authority.find(']'))
                                                        : authority.find(':');
  return isLoopbackHost(authority.substr(0, colon));
}

std::expected<std::string, std::string> fetchBytes(const std::string& url, const TransferPolicy& policy,
                                                   std::chrono::milliseconds timeout, std::size_t maxBytes) {
  std::string body;
  Sink sink;
  sink.body = &body;
  sink.maxBytes = maxBytes;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  auto curl = prepare(url, policy, sink, errorBuffer);
  if (!curl) return std::unexpected(curl.error());
  // A zero or negative timeout becomes 1 ms, since a zero CURLOPT_TIMEOUT_MS would mean no limit
  // at all.
  curl_easy_setopt(curl->get(), CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<long long>(1, timeout.count())));
  if (auto done = perform(curl->get(), sink, errorBuffer); !done) return std::unexpected(done.error());
  return body;
}

std::expected<std::uint64_t, std::string> downloadTo(const std::string& url, const TransferPolicy& policy,
                                                     std::FILE* out, const DownloadLimits& limits,
                                                     const DownloadProgress& progress) {
  Sink sink;
  sink.file = out;
  sink.maxBytes = limits.maxBytes;
  sink.progress = &progress;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  auto curl = prepare(url, policy, sink, errorBuffer);
  if (!curl) return std::unexpected(curl.error());
  CURL* c = curl->get();
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits.connectTimeout.count()));
  // Fewer than one byte a second over the stall limit counts as a dead transfer.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stallLimit.count()));
  if (auto done = perform(c, sink, errorBuffer); !done) return std::unexpected(done.error());
  return sink.received;
}

}  // namespace tarvolen::host::updates
