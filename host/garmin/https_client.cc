/*
 * Sends HTTPS requests one at a time through a single reused libcurl easy handle. create runs the
 * process-wide curl initialisation once and makes the handle. send resets the handle, builds the
 * headers and the query URL, applies the fixed transport options, and collects the body in memory
 * up to kMaxAnswerBytes. The header list, error buffer and collector live only for the duration of
 * send, so the handle is unhooked from them before it returns.
 */
#include "host/garmin/https_client.h"

#include <curl/curl.h>

#include <mutex>

namespace tarvolen::host::garmin {
namespace {

// call_once makes the first create, on whatever thread, the only one to run curl_global_init; its
// result is not checked.
void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Collector {
  std::string body;
  bool tooLarge = false;
};

// Returning fewer bytes than offered makes libcurl abort the transfer with a write error; tooLarge
// lets send report the size cap instead of that error.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* collector = static_cast<Collector*>(user);
  const std::size_t bytes = size * count;
  // Checked before appending, so the body never grows past kMaxAnswerBytes.
  if (collector->body.size() + bytes > kMaxAnswerBytes) {
    collector->tooLarge = true;
    return 0;  // makes the transfer fail
  }
  collector->body.append(data, bytes);
  return bytes;
}

struct HeaderList {
  curl_slist* list = nullptr;
  ~HeaderList() { curl_slist_free_all(list); }
  bool add(const std::string& line) {
    // curl_slist_append returns null on failure without freeing the existing list, so the list is
    // replaced only on success and the destructor still frees every entry.
    curl_slist* grown = curl_slist_append(list, line.c_str());
    if (grown == nullptr) return false;
    list = grown;
    return true;
  }
};

// Example: url with query pairs ("a", "x y") and ("b", "1") becomes url?a=x%20y&b=1.
std::string withQuery(const HttpRequest& request) {
  std::string url = request.url;
  char separator = '?';
  for (const auto& [key, value] : request.query) {
    url += separator;
    url += urlEncode(key);
    url += '=';
    url += urlEncode(value);
    separator = '&';
  }
  return url;
}

}  // namespace

struct HttpsClient::Handle {
  CURL* curl = nullptr;
  std::string caFile;
  ~Handle() {
    if (curl != nullptr) curl_easy_cleanup(curl);
  }
};

std::string urlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Each byte is read as unsigned so high bytes give two hex digits; a space (0x20) becomes %20
  // and "/" becomes %2F.
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

HttpsClient::HttpsClient(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
HttpsClient::HttpsClient(HttpsClient&&) noexcept = default;
HttpsClient& HttpsClient::operator=(HttpsClient&&) noexcept = default;
HttpsClient::~HttpsClient() = default;

std::expected<HttpsClient, std::string> HttpsClient::create(std::string caFile) {
  initialiseCurlOnce();
  auto handle = std::make_unique<Handle>();
  handle->curl = curl_easy_init();
  if (handle->curl == nullptr) return std::unexpected(std::string("the HTTPS client could not be set up"));
  handle->caFile = std::move(caFile);
  return HttpsClient(std::move(handle));
}

std::expected<HttpResponse, std::string> HttpsClient::send(const HttpRequest& request) {
  CURL* curl = handle_->curl;
  // curl_easy_reset clears every option left from the previous request while keeping the handle's
  // open connections and caches.
  curl_easy_reset(curl);

  // A line break or NUL in a header value would end the header early and let
  // the rest of the value become headers of its own; such a key or token is
  // never sent.
  for (const std::string* value : {&request.authorization, &request.accept}) {
    // The view is given length 3 so the NUL is one of the searched characters.
    if (value->find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
      return std::unexpected(std::string("a request header holds a line break and was not sent"));
  }

  HeaderList headers;
  if (!headers.add("Authorization: " + request.authorization) || !headers.add("Accept: " + request.accept) ||
      // No "Expect: 100-continue" round trip for the empty POST.
      !headers.add("Expect:")) {
    return std::unexpected(std::string("out of memory"));
  }

  const std::string url = withQuery(request);
  Collector collector;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Limiting protocols to https makes libcurl refuse any URL with another scheme.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // With no caFile, libcurl uses its default certificate store.
  if (!handle_->caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, handle_->caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kRequestTimeoutSeconds);
  // libcurl copies string options, so the temporary string may end with this statement.
  curl_easy_setopt(curl, CURLOPT_USERAGENT, std::string(kUserAgent).c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
  // Stops early when the server announces a size over the cap; collect catches answers whose size
  // is not announced.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxAnswerBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &collector);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  // Keeps libcurl from using signals for time-outs, which matters when send runs off the main
  // thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (request.method == HttpRequest::Method::Post) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // An explicit empty body of size 0 keeps libcurl from reading the POST body through its
    // default read callback.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }

  const CURLcode code = curl_easy_perform(curl);
  // The buffers above live on this stack frame: unhook them before returning.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  // Both the collector's cap and libcurl's size limit are reported with one text.
  if (collector.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    return std::unexpected(std::string("the answer is larger than 64 MB"));
  }
  if (code != CURLE_OK) {
    // The error buffer usually holds a more detailed text than curl_easy_strerror's generic one.
    return std::unexpected(errorBuffer[0] != '\0' ? std::string(errorBuffer) : std::string(curl_easy_strerror(code)));
  }
  long status = 0;
  // status stays 0 when no response code was received.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  return HttpResponse{status, std::move(collector.body)};
}

}  // namespace tarvolen::host::garmin
