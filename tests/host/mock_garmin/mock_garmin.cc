#include "tests/host/mock_garmin/mock_garmin.h"

#include <httplib.h>

#include <cstdlib>
#include <filesystem>

#include "tests/host/temp_dir.h"

namespace tarvolen::host::testing {
namespace {

// Members are initialised in declaration order, so dir must come first: the temporary folder has
// to exist before the two paths are built inside it.
struct TestCertificate {
  TempDir dir;
  std::string certificate = (dir / "mock-garmin.crt").string();
  std::string key = (dir / "mock-garmin.key").string();

  TestCertificate() {
    // A fresh self-signed certificate for 127.0.0.1, valid for this run only.
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + certificate + "' >/dev/null 2>&1";
    // Without a certificate the server cannot start, so a failed or missing openssl stops the
    // whole test process at once.
    if (std::system(command.c_str()) != 0) std::abort();
  }
};

// A function-local static, so the certificate is made on first use only and shared by every
// MockGarmin and by mockCertificateFile() for the rest of the process.
const TestCertificate& testCertificate() {
  static const TestCertificate certificate;
  return certificate;
}

// Copies only the fields tests inspect. A query key given more than once keeps one value, because
// map assignment overwrites the earlier one.
RecordedRequest record(const httplib::Request& request) {
  RecordedRequest recorded;
  recorded.method = request.method;
  recorded.path = request.path;
  for (const auto& [key, value] : request.params) recorded.query[key] = value;
  recorded.authorization = request.get_header_value("Authorization");
  recorded.accept = request.get_header_value("Accept");
  recorded.userAgent = request.get_header_value("User-Agent");
  return recorded;
}

}  // namespace

const std::string& mockCertificateFile() { return testCertificate().certificate; }

MockGarmin::MockGarmin() {
  const TestCertificate& certificate = testCertificate();
  server_ = std::make_unique<httplib::SSLServer>(certificate.certificate.c_str(), certificate.key.c_str());
  if (!server_->is_valid()) std::abort();
  // These defaults are registered before the server starts. A later route() call with the same
  // prefix replaces one, because routes_ is keyed by prefix.
  route(std::string(kTokenPath), [](const RecordedRequest&) {
    return MockReply{200, R"({"access_token":")" + std::string(kMockToken) + R"("})"};
  });
  route(std::string(kListPath), [](const RecordedRequest&) { return MockReply{200, "[]"}; });
  route(std::string(kHrvPrefix), [](const RecordedRequest&) { return MockReply{200, R"({"hrvSummaries":[]})"}; });
  route(std::string(kDailyPath), [](const RecordedRequest&) { return MockReply{200, R"({"data":[]})"}; });
  route(std::string(kSleepPath), [](const RecordedRequest&) { return MockReply{200, "[]"}; });
  route(std::string(kDownloadPrefix), [](const RecordedRequest&) { return MockReply{404, "", "text/plain"}; });

  // The request is logged before it is answered, so a route that blocks, for example at a Gate,
  // already shows up in requests().
  auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    const RecordedRequest recorded = record(request);
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(recorded);
    }
    MockReply reply = answer(recorded);
    response.status = reply.status;
    // The body moves into a shared_ptr because the provider outlives this call. Example:
    // claimedLength 100 with a 40-byte body sends a Content-Length of 100, writes 40 bytes at
    // offset 0, then returns false at offset 40 and the connection drops.
    if (reply.claimedLength > 0) {
      auto body = std::make_shared<std::string>(std::move(reply.body));
      response.set_content_provider(reply.claimedLength, reply.contentType,
                                    [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset < body->size()) {
                                        sink.write(body->data() + offset, body->size() - offset);
                                        return true;
                                      }
                                      return false;  // drops the connection mid-answer
                                    });
    } else {
      response.set_content(reply.body, reply.contentType.c_str());
    }
  };
  // ".*" sends every path through answer(), so the prefix routes decide everything rather than
  // httplib's own matching.
  server_->Get(".*", handler);
  server_->Post(".*", handler);
  // Binding to any free port keeps concurrent tests from clashing; port_ then feeds baseUrl().
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) std::abort();
  // listen_after_bind blocks, so it runs on thread_. The constructor spins until the server is
  // running so that callers can send requests as soon as it returns.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// stop() makes listen_after_bind return, which lets the join finish.
MockGarmin::~MockGarmin() {
  server_->stop();
  thread_.join();
}

void MockGarmin::route(std::string prefix, MockRoute answer) {
  std::lock_guard lock(mutex_);
  routes_[std::move(prefix)] = std::move(answer);
}

// Example: with routes "/a" and "/a/b", the path "/a/b/c" matches both and the longer "/a/b" wins.
// The route is copied out under the lock and called after releasing it, so a route that blocks or
// itself calls route() or requests() does not hold mutex_.
MockReply MockGarmin::answer(const RecordedRequest& request) {
  MockRoute chosen;
  {
    std::lock_guard lock(mutex_);
    std::size_t longest = 0;
    for (const auto& [prefix, route] : routes_) {
      if (request.path.starts_with(prefix) && prefix.size() >= longest) {
        longest = prefix.size();
        chosen = route;
      }
    }
  }
  if (!chosen) return MockReply{404, "no route", "text/plain"};
  return chosen(request);
}

host::garmin::GarminService MockGarmin::service() const {
  // The client gets the same certificate file the server serves, which lets it verify this
  // self-signed server.
  return host::garmin::GarminService{baseUrl(), mockCertificateFile(), std::chrono::milliseconds(0)};
}

std::string MockGarmin::baseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }

std::vector<RecordedRequest> MockGarmin::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

// Filters a snapshot taken by requests(), so the lock is not held while matching.
std::vector<RecordedRequest> MockGarmin::requestsTo(std::string_view prefix) const {
  std::vector<RecordedRequest> matching;
  for (const auto& request : requests()) {
    if (request.path.starts_with(prefix)) matching.push_back(request);
  }
  return matching;
}

// Sets arrived_ and notifies before blocking, which wakes awaitArrival. The predicate covers
// spurious wakeups and returns at once if open() already ran.
void Gate::wait() {
  std::unique_lock lock(mutex_);
  arrived_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return open_; });
}

// open_ is never reset, so every later wait() passes straight through.
void Gate::open() {
  std::lock_guard lock(mutex_);
  open_ = true;
  changed_.notify_all();
}

// arrived_ is never reset either, so this returns true at once if any request reached the gate
// earlier, even before this call.
bool Gate::awaitArrival(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, limit, [this] { return arrived_; });
}

}  // namespace tarvolen::host::testing
