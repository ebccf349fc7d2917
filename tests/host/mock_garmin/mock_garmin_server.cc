// tarvolen-mock-garmin SCENARIO.json: the host tests' mock Garmin server as a
// program of its own, so that the mock-Garmin builds of tarvolen-host and the
// dev server can be driven end to end against it.
//
// Listens on 127.0.0.1 over HTTPS with a certificate made for this run and
// prints one line when ready: "{base address} {certificate file}". Answers
// the key exchange with its usual token (refusing, with 401, every key but
// "acceptedKey" when the scenario names one) and the other paths from the
// scenario's routes:
//
//   {"acceptedKey": "pk-…",
//    "routes": [{"path": "/activitylist-service/…", "status": 200,
//                "body": <text or any JSON value> | "file": "<path beside the scenario>",
//                "contentType": "application/json"}]}
//
// GET /__mock/requests answers every request received so far as a JSON array.
// SIGINT or SIGTERM stops it and removes the certificate.
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "core/json.h"
#include "tests/host/mock_garmin/mock_garmin.h"

namespace fs = std::filesystem;
using tarvolen::Json;
using tarvolen::host::testing::MockGarmin;
using tarvolen::host::testing::MockReply;
using tarvolen::host::testing::RecordedRequest;

namespace {

std::optional<std::string> readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string text(const Json& object, const char* key, const std::string& otherwise) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : otherwise;
}

// The reply a route gives, or the text telling what is wrong with it.
std::string replyOf(const Json& route, const fs::path& folder, MockReply& reply) {
  auto status = route.find("status");
  if (status != route.end()) {
    if (!status->is_number_integer()) return "a route's status is not a whole number";
    reply.status = status->get<int>();
  }
  reply.contentType = text(route, "contentType", "application/json");
  auto body = route.find("body");
  auto file = route.find("file");
  if (body != route.end()) {
    reply.body = body->is_string() ? body->get<std::string>() : body->dump();
  } else if (file != route.end()) {
    if (!file->is_string()) return "a route's file is not a text";
    auto bytes = readWhole(folder / file->get<std::string>());
    if (!bytes) return "cannot read " + (folder / file->get<std::string>()).string();
    reply.body = std::move(*bytes);
  }
  return {};
}

std::string loadScenario(MockGarmin& mock, const fs::path& path) {
  auto textOfFile = readWhole(path);
  if (!textOfFile) return "cannot read " + path.string();
  const Json scenario = Json::parse(*textOfFile, nullptr, false);
  if (!scenario.is_object()) return path.string() + " is not a JSON object";

  auto accepted = scenario.find("acceptedKey");
  if (accepted != scenario.end() && accepted->is_string()) {
    const std::string wanted = "ApiKey " + accepted->get<std::string>();
    mock.route(std::string(tarvolen::host::testing::kTokenPath), [wanted](const RecordedRequest& request) {
      if (request.authorization != wanted) return MockReply{401, R"({"error":"invalid key"})"};
      return MockReply{200, R"({"access_token":")" + std::string(tarvolen::host::testing::kMockToken) + R"("})"};
    });
  }

  auto routes = scenario.find("routes");
  if (routes == scenario.end() || !routes->is_array()) return path.string() + " has no routes array";
  for (const Json& route : *routes) {
    if (!route.is_object() || !route.contains("path") || !route["path"].is_string()) {
      return "a route without a path";
    }
    MockReply reply;
    if (std::string fault = replyOf(route, path.parent_path(), reply); !fault.empty()) return fault;
    mock.route(route["path"].get<std::string>(), [reply](const RecordedRequest&) { return reply; });
  }
  return {};
}

Json recordedJson(const RecordedRequest& request) {
  return Json{{"method", request.method},
              {"path", request.path},
              {"query", request.query},
              {"authorization", request.authorization},
              {"userAgent", request.userAgent}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tarvolen-mock-garmin SCENARIO.json\n";
    return 2;
  }
  // Taken by sigwait below; blocked before the server's threads start, so
  // none of them is stopped by a signal.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  MockGarmin mock;
  if (std::string fault = loadScenario(mock, argv[1]); !fault.empty()) {
    std::cerr << "tarvolen-mock-garmin: " << fault << "\n";
    return 2;
  }
  mock.route("/__mock/requests", [&mock](const RecordedRequest&) {
    Json all = Json::array();
    for (const RecordedRequest& request : mock.requests()) all.push_back(recordedJson(request));
    return MockReply{200, all.dump(-1, ' ', false, Json::error_handler_t::replace)};
  });

  std::cout << mock.baseUrl() << " " << tarvolen::host::testing::mockCertificateFile() << std::endl;
  int signal = 0;
  sigwait(&stopSignals, &signal);
  return 0;
}
