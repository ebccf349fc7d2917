#pragma once
// A stand-in for the product's update site on 127.0.0.1 over plain http. It
// serves a manifest, its signature, one package and the package's signature,
// all signed at start with the repository's test key, and can misbehave in
// the ways an update must survive.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "host/updates/updater.h"
#include "tests/host/mock_update/minisign_signer.h"

namespace httplib {
class Server;
}

namespace tarvolen::host::testing {

enum class UpdateScenario {
  Good,
  BadManifestSignature,  // the manifest was changed after signing
  BadPackageSignature,   // the package was changed after signing
  WrongKeyId,            // both signed by another key
  TruncatedDownload,     // the package answer stops halfway
  OversizedDownload,     // the package answer runs on past the manifest's size
  Slow,                  // the manifest answer waits `slowDelay` first
};

// Parses "good", "bad-manifest-signature", "bad-package-signature",
// "wrong-key-id", "truncated", "oversized", "slow".
std::optional<UpdateScenario> updateScenarioNamed(std::string_view name);

struct MockRelease {
  std::string version = "1.4.0";
  std::optional<std::string> notes = "## 1.4.0 · 2026-12-01\n- Faster weeks\n";
  std::string package = "new package bytes\n";
  std::string platform = std::string(host::updates::thisPlatform());
  std::chrono::milliseconds slowDelay{2000};
};

// The repository's test key (tests/fixtures/update/test.key), read once.
const SigningKey& testSigningKey();

class MockUpdateServer {
 public:
  MockUpdateServer(UpdateScenario scenario, MockRelease release = {});
  ~MockUpdateServer();
  MockUpdateServer(const MockUpdateServer&) = delete;
  MockUpdateServer& operator=(const MockUpdateServer&) = delete;

  std::string manifestUrl() const;
  // A service for the updater under test: this server, the test key, loopback http.
  host::updates::UpdateService service() const;
  // How many times the package itself was asked for.
  int packageRequests() const { return packageRequests_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> packageRequests_ = 0;
  std::string platform_;
};

}  // namespace tarvolen::host::testing
