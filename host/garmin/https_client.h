#pragma once
// The one HTTPS client set-up for Garmin: 60 s total time-out per request,
// User-Agent "Tarvolen (desktop)", certificate and host-name verification on,
// HTTPS only, no redirects followed (so a credential header never travels to
// another host), and answers capped at kMaxAnswerBytes.
#include <cstddef>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvolen::host::garmin {

inline constexpr long kRequestTimeoutSeconds = 60;
inline constexpr std::string_view kUserAgent = "Tarvolen (desktop)";
// 64 MiB: far above any activity list page or activity file.
inline constexpr std::size_t kMaxAnswerBytes = 64u * 1024u * 1024u;

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  enum class Method { Get, Post };
  Method method = Method::Get;
  std::string url;  // without query
  QueryPairs query;
  std::string authorization;
  std::string accept;
};

struct HttpResponse {
  long status = 0;
  std::string body;  // raw bytes
};

// Percent-encodes everything but ASCII letters, digits and "-._~".
std::string urlEncode(std::string_view text);

class HttpsClient {
 public:
  // `caFile` names extra trusted certificates (PEM) in place of the system's;
  // empty for the system's store. Fails with the library's text.
  [[nodiscard]] static std::expected<HttpsClient, std::string> create(std::string caFile);

  HttpsClient(HttpsClient&&) noexcept;
  HttpsClient& operator=(HttpsClient&&) noexcept;
  ~HttpsClient();

  // The answer with any status, or the transport error's text (no connection,
  // TLS failure, time-out, an answer over the cap). The text may quote the
  // request; callers hide secrets in it.
  [[nodiscard]] std::expected<HttpResponse, std::string> send(const HttpRequest& request);

 private:
  struct Handle;
  explicit HttpsClient(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
};

}  // namespace tarvolen::host::garmin
