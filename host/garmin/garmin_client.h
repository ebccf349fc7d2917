#pragma once
// Garmin Connect's personal API: the key exchange, authenticated JSON requests
// and activity-file downloads. Every error text has the key and the access
// token replaced by "[hidden]".
#include <chrono>
#include <expected>
#include <string>
#include <string_view>

#include "core/json.h"
#include "host/garmin/https_client.h"

namespace tarvolen::host::garmin {

// Where the requests go. The application always uses garminConnectService();
// tests build their own to reach a server on loopback. Nothing a user can set
// reaches this, so the key is only ever sent to the compiled-in address.
struct GarminService {
  std::string baseUrl;  // "https://host[:port]", no trailing slash
  std::string caFile;   // extra trusted certificates (PEM); empty for the system's
  // The pause between two file downloads.
  std::chrono::milliseconds downloadSpacing{250};
};

// The compiled-in personal API address.
GarminService garminConnectService();

struct GarminClient {
  HttpsClient http;
  std::string baseUrl;
  std::string token;  // the access token of this command run only
};

// Exchanges the personal API key for an access token.
[[nodiscard]] std::expected<GarminClient, std::string> connectGarmin(const GarminService& service,
                                                                     std::string_view key);

// The parsed JSON body of an answer, or the parser's reason it is not JSON.
[[nodiscard]] std::expected<Json, std::string> jsonOfAnswer(std::string_view body);

// GET base + path with the Bearer token; the parsed JSON answer, or the text.
[[nodiscard]] std::expected<Json, std::string> getJson(GarminClient& client, std::string_view path,
                                                       const QueryPairs& query);

struct DownloadError {
  enum class Kind { NotFound, RateLimited, Other };
  Kind kind;
  std::string text;  // Other only
};

// The recorded file of the activity `number`, as Garmin sends it (FIT or ZIP).
[[nodiscard]] std::expected<std::string, DownloadError> downloadActivityFile(GarminClient& client,
                                                                             std::string_view number);

// The texts of the key exchange's refusal and of an answer without a token.
inline constexpr std::string_view kKeyRefusedText =
    "Garmin refused the key: it is incorrect, expired or revoked. Create a new one in Garmin Connect → Settings → "
    "Personal API token.";
inline constexpr std::string_view kEmptyTokenText = "Garmin sent an empty or unreadable token";

// The token inside a key-exchange answer body, or empty when there is none.
std::string tokenFromAnswer(std::string_view body);

}  // namespace tarvolen::host::garmin
