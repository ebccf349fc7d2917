// tarvolen-devserver: the app's bundle and host commands over HTTP, for browser tests
// and UI work without the Qt window.
//
//   tarvolen-devserver [--data-dir DIR] [--port N]
//                      [--update-manifest-url URL --update-public-key KEY [--update-install-path PATH]]
//
// Listens on 127.0.0.1 only (a free port unless --port is given) and prints one line,
// the start URL with the per-run secret, when ready. Every /api request must carry
// that secret in the X-Tarvolen-Secret header; it is checked before any body is read,
// and bodies are capped at the host's argument cap. Without --data-dir the data lives
// in a fresh temporary directory that is deleted on exit. The first SIGINT or SIGTERM
// stops the server, whenever it arrives.
//
// For tests only, the update flags send the platform operations checkForUpdate,
// installUpdate and updateProgress to a real updater reading the manifest at URL
// (https, or http on loopback such as the mock update server) signed with KEY (a
// minisign public key line); installUpdate replaces PATH, or is refused without
// it. Without the flags those operations are answered from the test script.
//
// Its test copy tarvolen-devserver-mockgarmin (CMake option TARVOLEN_TEST_GARMIN)
// sends the Garmin commands to the mock server its environment names
// (tools/host_registry/mock_garmin_registry.cc); this program never does.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <pthread.h>
#include <httplib.h>

#include "core/json.h"
#include "host/commands/command_runner.h"
#include "host/start_up.h"
#include "host/updates/update_operations.h"
#include "tools/devserver/bundle_route.h"
#include "tools/devserver/scripted_platform.h"
#include "tools/devserver/version.h"
#include "tools/host_registry/host_registry.h"

namespace fs = std::filesystem;
using tarvolen::Json;

namespace {

constexpr const char* kSecretHeader = "X-Tarvolen-Secret";

std::string randomHex(std::size_t bytes) {
  std::random_device device;  // the system's entropy source
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < bytes; ++i) {
    const auto b = static_cast<unsigned>(device()) & 0xFFu;
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out;
}

// Compares in time independent of where the texts differ.
bool sameSecret(const std::string& given, const std::string& secret) {
  if (given.size() != secret.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < secret.size(); ++i) diff |= static_cast<unsigned char>(given[i] ^ secret[i]);
  return diff == 0;
}

std::optional<fs::path> makeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "tarvolen-devserver-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return fs::path(pattern);
}

struct Options {
  std::optional<fs::path> dataDir;
  int port = 0;
  std::string updateManifestUrl;
  std::string updatePublicKey;
  std::optional<fs::path> updateInstallPath;
};

std::optional<Options> parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data-dir" && i + 1 < argc) {
      o.dataDir = fs::path(argv[++i]);
    } else if (arg == "--port" && i + 1 < argc) {
      char* end = nullptr;
      const long port = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || port < 0 || port > 65535) return std::nullopt;
      o.port = static_cast<int>(port);
    } else if (arg == "--update-manifest-url" && i + 1 < argc) {
      o.updateManifestUrl = argv[++i];
    } else if (arg == "--update-public-key" && i + 1 < argc) {
      o.updatePublicKey = argv[++i];
    } else if (arg == "--update-install-path" && i + 1 < argc) {
      o.updateInstallPath = fs::path(argv[++i]);
    } else {
      return std::nullopt;
    }
  }
  // The update flags come together or not at all.
  if (o.updateManifestUrl.empty() != o.updatePublicKey.empty()) return std::nullopt;
  if (o.updateInstallPath && o.updateManifestUrl.empty()) return std::nullopt;
  return o;
}

// The real updater behind the update operations, when the flags ask for it.
std::unique_ptr<tarvolen::host::updates::UpdateOperations> updateOperations(const Options& options) {
  namespace updates = tarvolen::host::updates;
  if (options.updateManifestUrl.empty()) return nullptr;
  updates::UpdateService service;
  service.manifestUrl = options.updateManifestUrl;
  service.publicKey = options.updatePublicKey;
  service.transfer.loopbackHttp = true;  // still only to a loopback address
  service.platform = std::string(updates::thisPlatform());
  updates::InstallTarget target;
  if (options.updateInstallPath) target.file = *options.updateInstallPath;
  return std::make_unique<updates::UpdateOperations>(
      updates::Updater(std::move(service), tarvolen::devserver::kAppVersion, std::move(target)));
}

void answerJson(httplib::Response& res, const std::string& body) { res.set_content(body, "application/json"); }

// Every JSON text the server writes: bytes that are not UTF-8 (a scripted
// failure, a platform answer) are sent as U+FFFD instead of stopping the process.
std::string jsonText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string errorEnvelope(const std::string& text) { return jsonText(Json{{"error", text}}); }

}  // namespace

int main(int argc, char** argv) {
  const auto options = parseOptions(argc, argv);
  if (!options) {
    std::cerr << "usage: tarvolen-devserver [--data-dir DIR] [--port N] [--update-manifest-url URL "
                 "--update-public-key KEY [--update-install-path PATH]]\n";
    return 2;
  }

  const auto commands = tarvolen::tools::hostRegistry();
  if (!commands) {
    std::cerr << "tarvolen-devserver: " << commands.error() << "\n";
    return 2;
  }

  // Signals are taken by one waiting thread, which stops the server; the others never see them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  const bool temporary = !options->dataDir;
  fs::path dataDir;
  if (temporary) {
    const auto made = makeTempDir();
    if (!made) {
      std::cerr << "tarvolen-devserver: cannot create a temporary data directory\n";
      return 1;
    }
    dataDir = *made;
  } else {
    dataDir = *options->dataDir;
  }

  int exitCode = 0;
  {
    auto state = tarvolen::host::startHost(dataDir);
    if (!state) {
      std::cerr << "tarvolen-devserver: " << state.error() << "\n";
      if (temporary) fs::remove_all(dataDir);
      return 1;
    }
    const std::string secret = randomHex(16);
    tarvolen::devserver::ScriptedPlatform platform;
    const auto updates = updateOperations(*options);
    httplib::Server server;

    // Runs before the server reads a request body: a caller without the secret
    // cannot make it take in anything, and no body may exceed what a command
    // accepts as arguments.
    server.set_payload_max_length(tarvolen::host::kMaxArgsBytes);
    server.set_pre_routing_handler([&secret](const httplib::Request& req, httplib::Response& res) {
      if (!req.path.starts_with("/api/") || sameSecret(req.get_header_value(kSecretHeader), secret)) {
        return httplib::Server::HandlerResponse::Unhandled;
      }
      res.status = 403;
      // The body was not read, so the connection cannot carry another request.
      res.set_header("Connection", "close");
      res.set_content("forbidden", "text/plain");
      return httplib::Server::HandlerResponse::Handled;
    });

    server.Post(R"(/api/command/([A-Za-z0-9_]+))", [&](const httplib::Request& req, httplib::Response& res) {
      const std::string name = req.matches[1];
      if (auto failure = platform.takeCommandFailure(name)) return answerJson(res, errorEnvelope(*failure));
      const auto result = tarvolen::host::runRegisteredCommand(*commands, **state, name, req.body);
      // The result is already compact JSON text; wrap it without parsing it again.
      answerJson(res, result ? "{\"ok\":" + *result + "}" : errorEnvelope(result.error()));
    });

    server.Post(R"(/api/platform/([A-Za-z]+))", [&](const httplib::Request& req, httplib::Response& res) {
      const Json args = Json::parse(req.body, nullptr, false);
      if (!args.is_object()) return answerJson(res, errorEnvelope("The arguments are not a JSON object."));
      const std::string op = req.matches[1];
      // The server runs each request on its own thread, so progress can be
      // asked while an install blocks.
      const auto result = updates && tarvolen::host::updates::UpdateOperations::isUpdateOperation(op)
                              ? updates->run(op, args)
                              : platform.run(op, args);
      answerJson(res, result ? jsonText(Json{{"ok", *result}}) : errorEnvelope(result.error()));
    });

    server.Post("/api/test/script", [&](const httplib::Request& req, httplib::Response& res) {
      const auto added = platform.addScript(Json::parse(req.body, nullptr, false));
      if (!added) {
        res.status = 400;
        return answerJson(res, errorEnvelope(added.error()));
      }
      answerJson(res, R"({"ok":null})");
    });

    server.Get("/api/test/record", [&](const httplib::Request&, httplib::Response& res) {
      answerJson(res, jsonText(Json{{"ok", platform.record()}}));
    });

    server.Get(".*", [](const httplib::Request& req, httplib::Response& res) {
      if (req.path.starts_with("/api/")) {
        res.status = 404;
        return;
      }
      tarvolen::devserver::serveBundleFile(req, res);
    });

    const int port = options->port == 0 ? server.bind_to_any_port("127.0.0.1")
                                         : (server.bind_to_port("127.0.0.1", options->port) ? options->port : -1);
    if (port <= 0) {
      std::cerr << "tarvolen-devserver: cannot listen on 127.0.0.1\n";
      exitCode = 1;
    } else {
      std::atomic<bool> signalled = false;
      std::atomic<bool> listenEnded = false;
      std::thread stopper([&server, &stopSignals, &signalled, &listenEnded] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        signalled = true;
        // stop() does nothing until the listening loop has started, and a signal
        // can come right after the start line, before it has: ask again until the
        // loop has ended.
        while (!listenEnded) {
          server.stop();
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
      });
      std::cout << "http://127.0.0.1:" << port << "/?secret=" << secret << std::endl;
      if (!server.listen_after_bind()) exitCode = 1;
      listenEnded = true;
      // Wake the waiting thread when the server ended by itself.
      if (!signalled) pthread_kill(stopper.native_handle(), SIGTERM);
      stopper.join();
    }
  }  // the database closes here, before its folder is removed

  if (temporary) {
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }
  return exitCode;
}
