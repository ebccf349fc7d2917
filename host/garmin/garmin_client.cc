/*
 * Talks to Garmin's personal API over one HttpsClient. connectGarmin trades the key for a token
 * and bundles the client, base URL and token into a GarminClient, which getJson and
 * downloadActivityFile then use with Bearer authorization. Transport error texts pass through
 * hideSecrets with the key or token before they leave, and HTTP statuses are sorted into the
 * returned error texts or kinds.
 */
#include "host/garmin/garmin_client.h"

#include "host/garmin/http_status.h"
#include "host/garmin/secret_text.h"
#include "host/store/json_check.h"

namespace tarvolen::host::garmin {
namespace {

constexpr std::string_view kTokenPath = "/personalapitoken-service/personal-api/personal-api-key/token";
constexpr std::string_view kDownloadPath = "/download-service/files/activity/";

std::string unreachable(const std::string& error, std::initializer_list<std::string_view> secrets) {
  return "Could not reach Garmin: " + hideSecrets(error, secrets);
}

// Any 2xx status counts, both ends included.
bool isSuccess(long status) { return status >= 200 && status <= 299; }

}  // namespace

GarminService garminConnectService() { return GarminService{"https://connectapi.garmin.com", "", {}}; }

std::string tokenFromAnswer(std::string_view body) {
  const std::string_view text = trimBlank(body);
  // A body starting with '{' is read as a JSON object, and the first of the three keys that holds
  // a string wins; an unparsable object, or one without any of them, yields empty.
  if (!text.empty() && text.front() == '{') {
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return {};
    for (const char* key : {"access_token", "accessToken", "token"}) {
      auto found = json.find(key);
      if (found != json.end() && found->is_string()) return found->get<std::string>();
    }
    return {};
  }
  // Otherwise the body is the token itself with surrounding double quotes stripped: a quoted abc
  // and a bare abc both give abc, and a body of quotes only gives empty.
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && text[first] == '"') ++first;
  while (last > first && text[last - 1] == '"') --last;
  return std::string(text.substr(first, last - first));
}

std::expected<Json, std::string> jsonOfAnswer(std::string_view body) {
  Json json = Json::parse(body, nullptr, false);
  // Parsed with exceptions off, so bad input yields a discarded value; jsonSyntaxError supplies
  // the reason, and a fixed text is used when it gives none.
  if (json.is_discarded()) return std::unexpected(jsonSyntaxError(body).value_or("not valid JSON"));
  return json;
}

std::expected<GarminClient, std::string> connectGarmin(const GarminService& service, std::string_view key) {
  auto http = HttpsClient::create(service.caFile);
  if (!http) return std::unexpected(http.error());
  HttpRequest request;
  request.method = HttpRequest::Method::Post;
  request.url = service.baseUrl + std::string(kTokenPath);
  request.authorization = "ApiKey " + std::string(key);
  request.accept = "*/*";
  auto answer = http->send(request);
  if (!answer) return std::unexpected(unreachable(answer.error(), {key}));
  // 401 and 403 mean the key itself was refused and get the fixed refusal text; any other non-2xx
  // status is reported through statusText.
  if (answer->status == 401 || answer->status == 403) return std::unexpected(std::string(kKeyRefusedText));
  if (!isSuccess(answer->status)) {
    return std::unexpected("Garmin token service answered HTTP " + statusText(answer->status));
  }
  std::string token = tokenFromAnswer(answer->body);
  if (token.empty()) return std::unexpected(std::string(kEmptyTokenText));
  // The HTTPS client moves into the GarminClient, so later requests reuse it.
  return GarminClient{std::move(*http), service.baseUrl, std::move(token)};
}

std::expected<Json, std::string> getJson(GarminClient& client, std::string_view path, const QueryPairs& query) {
  HttpRequest request;
  request.url = client.baseUrl + std::string(path);
  request.query = query;
  request.authorization = "Bearer " + client.token;
  request.accept = "application/json";
  auto answer = client.http.send(request);
  if (!answer) return std::unexpected(unreachable(answer.error(), {client.token}));
  if (!isSuccess(answer->status)) {
    return std::unexpected("Garmin answered HTTP " + statusText(answer->status) + " for " + std::string(path));
  }
  auto json = jsonOfAnswer(answer->body);
  if (!json) {
    return std::unexpected("Unreadable answer from Garmin for " + std::string(path) + ": " +
                           hideSecrets(json.error(), {client.token}));
  }
  return std::move(*json);
}

std::expected<std::string, DownloadError> downloadActivityFile(GarminClient& client, std::string_view number) {
  // The number is one path segment, whatever it holds.
  const std::string path = std::string(kDownloadPath) + urlEncode(number);
  HttpRequest request;
  request.url = client.baseUrl + path;
  request.authorization = "Bearer " + client.token;
  request.accept = "*/*";
  auto answer = client.http.send(request);
  if (!answer) {
    return std::unexpected(DownloadError{DownloadError::Kind::Other, unreachable(answer.error(), {client.token})});
  }
  // Unlike getJson, only 200 counts as success here. 404 and 429 carry no text, so their kind
  // alone tells callers apart.
  if (answer->status == 404) return std::unexpected(DownloadError{DownloadError::Kind::NotFound, {}});
  if (answer->status == 429) return std::unexpected(DownloadError{DownloadError::Kind::RateLimited, {}});
  if (answer->status != 200) {
    return std::unexpected(DownloadError{DownloadError::Kind::Other,
                                         "Garmin answered HTTP " + statusText(answer->status) + " for " + path});
  }
  return std::move(answer->body);
}

}  // namespace tarvolen::host::garmin
