// The real tarvolen-devserver binary over loopback HTTP: error texts that are
// not UTF-8 leave as valid JSON, the secret is checked before a body is read
// and bodies are capped, the first stop signal always ends it and removes its
// temporary folder, and the bundle goes out as its stored compressed bytes.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "core/json.h"
#include "host/commands/command_runner.h"
#include "host/commands/json_text_checks.h"
#include "host/start_up.h"
#include "tests/host/mock_update/mock_update.h"
#include "tests/host/temp_dir.h"
#include "tools/embed/bundle.h"

namespace tarvolen::host {
namespace {

using testing::TempDir;

// One running dev server, started with its own temporary folder root.
class DevServer {
 public:
  // Starts the binary and, unless told not to, reads its start line; `dataDir`
  // empty means the server's own temporary data folder.
  enum class Wait { kForStartLine, kNot };
  DevServer(const std::filesystem::path& tmpRoot, const std::string& dataDir = "",
            Wait wait = Wait::kForStartLine, const std::vector<std::string>& extraArgs = {}) {
    // Built before the fork: a test with server threads must not allocate in the child.
    std::vector<std::string> args = {TARVOLEN_DEVSERVER};
    if (!dataDir.empty()) args.insert(args.end(), {"--data-dir", dataDir});
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      setenv("TMPDIR", tmpRoot.c_str(), 1);
      execv(TARVOLEN_DEVSERVER, argv.data());
      _exit(127);
    }
    close(out[1]);
    if (wait == Wait::kNot) {
      output_ = out[0];  // the one line fits the pipe; nobody needs to read it
      return;
    }
    FILE* stream = fdopen(out[0], "r");
    char line[512] = {};
    if (stream != nullptr && fgets(line, sizeof line, stream) != nullptr) startLine_ = line;
    if (stream != nullptr) fclose(stream);
    // "http://127.0.0.1:PORT/?secret=HEX\n"
    const auto colon = startLine_.rfind(':');
    const auto slash = startLine_.find('/', colon);
    const auto equals = startLine_.find('=');
    if (colon == std::string::npos || slash == std::string::npos || equals == std::string::npos) return;
    port_ = std::stoi(startLine_.substr(colon + 1, slash - colon - 1));
    secret_ = startLine_.substr(equals + 1);
    while (!secret_.empty() && (secret_.back() == '\n' || secret_.back() == '\r')) secret_.pop_back();
  }

  ~DevServer() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
  }

  bool started() const { return port_ > 0 && !secret_.empty(); }
  int port() const { return port_; }
  const std::string& secret() const { return secret_; }
  const std::string& startLine() const { return startLine_; }

  // Sends `signal` and answers whether the process ended by itself within the
  // (generous) limit.
  bool stopWith(int signal) {
    kill(pid_, signal);
    for (int i = 0; i < 1000; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        exited_ = true;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // Posts a host command and answers the reply body (empty when no reply).
  std::string command(const std::string& name, const std::string& args) const {
    httplib::Client client("127.0.0.1", port_);
    auto res = client.Post(("/api/command/" + name).c_str(), {{"X-Tarvolen-Secret", secret_}}, args,
                           "application/json");
    return res ? res->body : std::string();
  }

  // Posts a platform operation and answers the reply body (empty when no reply).
  std::string platform(const std::string& op, const std::string& args) const {
    httplib::Client client("127.0.0.1", port_);
    auto res = client.Post(("/api/platform/" + op).c_str(), {{"X-Tarvolen-Secret", secret_}}, args,
                           "application/json");
    return res ? res->body : std::string();
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  bool exited_ = false;
  int port_ = 0;
  std::string secret_;
  std::string startLine_;
};

// Sends raw request head bytes (no body) and answers the status line.
std::string statusLineFor(int port, const std::string& head) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      send(fd, head.data(), head.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(head.size())) {
    // The server must answer from the head alone; it waits for no body.
    timeval limit{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    char buffer[256];
    const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got > 0) answer.assign(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return answer.substr(0, answer.find("\r\n"));
}

TEST(DevServerTest, ErrorTextsThatAreNotUtf8LeaveAsValidJson) {
  TempDir tmp;
  const auto dataDir = tmp / "data";
  {
    auto state = startHost(dataDir);
    ASSERT_TRUE(state) << state.error();
    auto db = (*state)->db.lock();
    ASSERT_TRUE(db);
    ASSERT_TRUE((*db)->exec(
        "INSERT INTO goal (id, plan_id, kind, data_json) VALUES (CAST(X'67FF31' AS TEXT), 1, 'race', '{')"));
  }
  DevServer server(tmp.path(), dataDir.string());
  ASSERT_TRUE(server.started()) << server.startLine();

  struct Case {
    const char* name;
    const char* command;
    const char* args;
    std::string expectedError;
  };
  const Case cases[] = {
      {"parser stopping inside a two-byte character", "save_activity_metrics",
       R"({"activityId":"a","version":1,"json":"\u00e9"})",
       "metrics are not JSON: [json.exception.parse_error.101] parse error at line 1, column 1: syntax error while "
       "parsing value - invalid literal; last read: '\xEF\xBF\xBD'"},
      {"stored goal id that is not UTF-8", "get_plan", "{}",
       "stored goal 'g\xEF\xBF\xBD" "1' cannot be read: not valid JSON"},
  };
  for (const Case& c : cases) {
    const std::string body = server.command(c.command, c.args);
    ASSERT_TRUE(isValidUtf8(body)) << c.name;
    const Json reply = Json::parse(body, nullptr, false);
    ASSERT_TRUE(reply.is_object()) << c.name << ": " << body;
    EXPECT_EQ(reply.value("error", ""), c.expectedError) << c.name;
  }
  // Still serving.
  EXPECT_EQ(server.command("get_settings", "{}"), R"({"ok":{}})");
  EXPECT_TRUE(server.stopWith(SIGTERM));
}

TEST(DevServerTest, SecretIsCheckedBeforeTheBodyAndBodiesAreCapped) {
  TempDir tmp;
  DevServer server(tmp.path());
  ASSERT_TRUE(server.started()) << server.startLine();
  const std::string request = "POST /api/command/set_setting HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  // Heads only: a server that read the body before checking the secret or the
  // size would wait for it and then fail the read (400), never answering 403
  // or 413. (An authorised oversized body is skipped unread before the 413.)
  EXPECT_EQ(statusLineFor(server.port(), request + "Content-Length: 400000000\r\n\r\n"), "HTTP/1.1 403 Forbidden");
  EXPECT_EQ(statusLineFor(server.port(), request + "X-Tarvolen-Secret: wrong\r\nContent-Length: 400000000\r\n\r\n"),
            "HTTP/1.1 403 Forbidden");
  EXPECT_EQ(statusLineFor(server.port(), request + "X-Tarvolen-Secret: " + server.secret() +
                                             "\r\nContent-Length: " + std::to_string(kMaxArgsBytes + 1) + "\r\n\r\n"),
            "HTTP/1.1 413 Payload Too Large");
  EXPECT_EQ(server.command("set_setting", R"({"key":"a","value":"b"})"), R"({"ok":null})");
  EXPECT_TRUE(server.stopWith(SIGTERM));
}

TEST(DevServerTest, FirstStopSignalEndsItWheneverItArrives) {
  TempDir tmp;
  for (int signal : {SIGTERM, SIGINT}) {
    // Right after the start line, before the server may have begun listening.
    for (int round = 0; round < 10; ++round) {
      DevServer server(tmp.path());
      ASSERT_TRUE(server.started()) << server.startLine();
      ASSERT_TRUE(server.stopWith(signal)) << "signal " << signal << ", round " << round;
      // The temporary data folder went with it.
      EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "signal " << signal << ", round " << round;
    }
    // During start-up (the database is being created and migrated), when the
    // signal waits until the server is ready to take it.
    for (int delayMs = 0; delayMs <= 100; delayMs += 10) {
      DevServer server(tmp.path(), "", DevServer::Wait::kNot);
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      ASSERT_TRUE(server.stopWith(signal)) << "signal " << signal << " after " << delayMs << " ms";
      EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "signal " << signal << " after " << delayMs << " ms";
    }
  }
}

TEST(DevServerTest, BundleGoesOutAsItsStoredCompressedBytes) {
  TempDir tmp;
  DevServer server(tmp.path());
  ASSERT_TRUE(server.started()) << server.startLine();
  httplib::Client client("127.0.0.1", server.port());
  client.set_decompress(false);

  // The start page and the largest file (the main script).
  const bundle::EmbeddedFile* largest = nullptr;
  for (const auto& file : bundle::embeddedFiles()) {
    if (largest == nullptr || file.size > largest->size) largest = &file;
  }
  ASSERT_NE(largest, nullptr);
  for (const std::string path : {std::string("/"), "/" + std::string(largest->path)}) {
    const bundle::EmbeddedFile* stored = bundle::findEmbedded(path);
    ASSERT_NE(stored, nullptr) << path;
    const std::string compressed(reinterpret_cast<const char*>(stored->data), stored->compressedSize);

    auto brotli = client.Get(path.c_str(), {{"Accept-Encoding", "gzip, deflate, br"}});
    ASSERT_TRUE(brotli) << path;
    EXPECT_EQ(brotli->status, 200) << path;
    EXPECT_EQ(brotli->get_header_value("Content-Encoding"), "br") << path;
    EXPECT_TRUE(brotli->body == compressed) << path << ": " << brotli->body.size() << " bytes sent, "
                                            << compressed.size() << " stored";

    for (const char* accepted : {"identity", "gzip, deflate", "br;q=0, gzip"}) {
      auto plain = client.Get(path.c_str(), {{"Accept-Encoding", accepted}});
      ASSERT_TRUE(plain) << path;
      EXPECT_EQ(plain->get_header_value("Content-Encoding"), "") << path << " with " << accepted;
      EXPECT_TRUE(plain->body == bundle::find(path)->bytes) << path << " with " << accepted;
    }
  }
  EXPECT_TRUE(server.stopWith(SIGTERM));
}

TEST(DevServerTest, UpdateFlagsSendTheUpdateOperationsToARealUpdater) {
  using testing::MockRelease;
  using testing::MockUpdateServer;
  using testing::UpdateScenario;
  TempDir tmp;
  const auto target = tmp / "tarvolen";
  std::ofstream(target) << "old";
  MockUpdateServer good(UpdateScenario::Good, MockRelease{.version = "99.0.0", .notes = std::nullopt, .package = "new"});
  DevServer server(tmp.path(), "", DevServer::Wait::kForStartLine,
                   {"--update-manifest-url", good.manifestUrl(), "--update-public-key",
                    testing::publicKeyLine(testing::testSigningKey()), "--update-install-path", target.string()});
  ASSERT_TRUE(server.started()) << server.startLine();
  EXPECT_EQ(server.platform("checkForUpdate", "{}"), R"({"ok":{"version":"99.0.0","notes":null}})");
  EXPECT_EQ(server.platform("updateProgress", "{}"), R"({"ok":null})");
  EXPECT_EQ(server.platform("installUpdate", R"({"version":"99.0.0"})"), R"({"ok":null})");
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "new");

  MockUpdateServer tampered(UpdateScenario::BadManifestSignature);
  DevServer refusing(tmp.path(), "", DevServer::Wait::kForStartLine,
                     {"--update-manifest-url", tampered.manifestUrl(), "--update-public-key",
                      testing::publicKeyLine(testing::testSigningKey())});
  ASSERT_TRUE(refusing.started()) << refusing.startLine();
  EXPECT_EQ(refusing.platform("checkForUpdate", "{}"),
            R"({"error":"The update's signature doesn't match Tarvolen's key, so nothing was installed."})");
  EXPECT_TRUE(server.stopWith(SIGTERM));
  EXPECT_TRUE(refusing.stopWith(SIGTERM));
}

}  // namespace
}  // namespace tarvolen::host
