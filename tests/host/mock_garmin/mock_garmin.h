#pragma once
// A stand-in for Garmin's personal API on 127.0.0.1 over HTTPS, with a
// certificate made for this test run that only the test client trusts. It
// records every request and answers from scripted routes.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/garmin/garmin_client.h"

namespace httplib {
class SSLServer;
}

namespace tarvolen::host::testing {

struct RecordedRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> query;
  std::string authorization;
  std::string accept;
  std::string userAgent;

  std::string param(const std::string& key) const {
    auto it = query.find(key);
    return it == query.end() ? "<none>" : it->second;
  }
};

struct MockReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  // When set, the answer claims this Content-Length, sends `body` and then
  // drops the connection (a truncated answer).
  std::size_t claimedLength = 0;
};

using MockRoute = std::function<MockReply(const RecordedRequest&)>;

inline constexpr std::string_view kTokenPath = "/personalapitoken-service/personal-api/personal-api-key/token";
inline constexpr std::string_view kListPath = "/activitylist-service/activities/search/activities";
inline constexpr std::string_view kHrvPrefix = "/hrv-service/hrv/daily/";
inline constexpr std::string_view kDailyPath = "/usersummary-service/v2/dailysummaries";
inline constexpr std::string_view kSleepPath = "/sleep-service/sleep/dailySleepSummariesByDate";
inline constexpr std::string_view kDownloadPrefix = "/download-service/files/activity/";
// The token the default exchange hands out.
inline constexpr std::string_view kMockToken = "tok-5f1e-secret-access";

class MockGarmin {
 public:
  // Default routes: the exchange answers {"access_token": kMockToken}; the
  // list, health and download routes answer empty pages, empty health and 404.
  MockGarmin();
  ~MockGarmin();
  MockGarmin(const MockGarmin&) = delete;
  MockGarmin& operator=(const MockGarmin&) = delete;

  // Answers requests whose path starts with `prefix` (the longest prefix wins).
  void route(std::string prefix, MockRoute answer);

  // The service the client under test uses, with no pause between downloads.
  host::garmin::GarminService service() const;
  std::string baseUrl() const;

  std::vector<RecordedRequest> requests() const;
  std::vector<RecordedRequest> requestsTo(std::string_view prefix) const;

 private:
  MockReply answer(const RecordedRequest& request);

  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<RecordedRequest> requests_;
  std::map<std::string, MockRoute> routes_;
};

// The PEM certificate the mock serves, made once per test process.
const std::string& mockCertificateFile();

// A gate a route can wait at until the test opens it; `arrived` tells the
// test that a request is waiting.
class Gate {
 public:
  void wait();
  void open();
  // Blocks until a request waits at the gate, at most `limit`; false on time-out.
  bool awaitArrival(std::chrono::milliseconds limit = std::chrono::seconds(30));

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  bool arrived_ = false;
};

}  // namespace tarvolen::host::testing
