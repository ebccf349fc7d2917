#pragma once
// The update service's HTTP transfers: HTTPS with certificate and host-name
// checks (plain http only to a loopback address, and only when the caller
// allows it for a test server), at most five redirects and only to HTTPS,
// answers capped at a size the caller gives.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvolen::host::updates {

inline constexpr std::string_view kUpdateUserAgent = "Tarvolen (desktop)";

struct TransferPolicy {
  bool loopbackHttp = false;  // tests: also http://127.0.0.1, http://localhost, http://[::1]
  std::string caFile;         // extra trusted certificates (PEM); empty for the system's
};

// Whether `url` may be fetched under `policy`: https, or loopback http when
// allowed; no user name or password part.
bool allowedUpdateUrl(std::string_view url, const TransferPolicy& policy);

// The whole answer of a GET with status 200, within `timeout` and `maxBytes`,
// or a short text (no connection, time-out, other status, too large).
[[nodiscard]] std::expected<std::string, std::string> fetchBytes(const std::string& url, const TransferPolicy& policy,
                                                                 std::chrono::milliseconds timeout,
                                                                 std::size_t maxBytes);

// Bytes received so far and the length the server announced (when it did).
using DownloadProgress = std::function<void(std::uint64_t received, std::optional<std::uint64_t> total)>;

struct DownloadLimits {
  std::uint64_t maxBytes = 0;                    // the transfer stops above this
  std::chrono::seconds connectTimeout{15};
  std::chrono::seconds stallLimit{30};           // no byte for this long ends the transfer
};

// GET `url` into `out` with status 200; the number of bytes written, or a short text.
[[nodiscard]] std::expected<std::uint64_t, std::string> downloadTo(const std::string& url,
                                                                   const TransferPolicy& policy, std::FILE* out,
                                                                   const DownloadLimits& limits,
                                                                   const DownloadProgress& progress);

}  // namespace tarvolen::host::updates
