#include "tests/host/mock_update/mock_update.h"

#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/json.h"

namespace tarvolen::host::testing {
namespace {

constexpr const char* kManifestPath = "/updates/manifest.json";
constexpr const char* kPackagePath = "/updates/package.bin";

// A fixed seed and a key id of its own give a key other than the test key, used only by
// WrongKeyId.
SigningKey otherKey() {
  std::array<std::uint8_t, 32> seed{};
  seed.fill(7);
  return signingKeyFromSeed(seed, {1, 2, 3, 4, 5, 6, 7, 8});
}

}  // namespace

// The scenario names are not the enum names ("truncated", "oversized"); any unknown name gives
// nullopt.
std::optional<UpdateScenario> updateScenarioNamed(std::string_view name) {
  if (name == "good") return UpdateScenario::Good;
  if (name == "bad-manifest-signature") return UpdateScenario::BadManifestSignature;
  if (name == "bad-package-signature") return UpdateScenario::BadPackageSignature;
  if (name == "wrong-key-id") return UpdateScenario::WrongKeyId;
  if (name == "truncated") return UpdateScenario::TruncatedDownload;
  if (name == "oversized") return UpdateScenario::OversizedDownload;
  if (name == "slow") return UpdateScenario::Slow;
  return std::nullopt;
}

// Read once from test.key in the build-defined fixtures folder and cached. A missing or unparsable
// file leaves readSigningKey with nothing, and the process aborts.
const SigningKey& testSigningKey() {
  static const SigningKey key = [] {
    std::ifstream in(std::string(TARVOLEN_UPDATE_FIXTURES) + "/test.key", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto read = readSigningKey(text);
    if (!read) std::abort();
    return *read;
  }();
  return key;
}

MockUpdateServer::MockUpdateServer(UpdateScenario scenario, MockRelease release)
    : server_(std::make_unique<httplib::Server>()), platform_(release.platform) {
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) std::abort();
  const std::string base = "http://127.0.0.1:" + std::to_string(port_);

  const SigningKey key = scenario == UpdateScenario::WrongKeyId ? otherKey() : testSigningKey();
  Json packages = Json::object();
  // size is the unaltered package size, so OversizedDownload's extra 4096 bytes make the download
  // exceed what the manifest declares.
  packages[release.platform] = {{"url", base + kPackagePath}, {"size", release.package.size()}};
  Json manifestJson = {{"version", release.version}, {"notes", nullptr}, {"packages", packages}};
  if (release.notes) manifestJson["notes"] = *release.notes;
  std::string manifest = manifestJson.dump();
  // The manifest is signed over its raw bytes, while the package signature below uses the
  // prehashed default.
  const std::string manifestSignature =
      signText(key, manifest, {.prehashed = false, .trustedComment = "timestamp:1765700000\tfile:manifest.json"});
  std::string package = release.package;
  const std::string packageSignature = signText(key, package);
  // The version is replaced after signing, so the served manifest no longer matches its signature.
  if (scenario == UpdateScenario::BadManifestSignature) {
    manifest.replace(manifest.find(release.version), release.version.size(), "9.9.9");
  }
  // Flips the lowest bit of the last byte after signing, keeping the size but breaking the
  // signature.
  if (scenario == UpdateScenario::BadPackageSignature) package.back() ^= 1;
  if (scenario == UpdateScenario::OversizedDownload) package += std::string(4096, 'x');

  auto text = [](std::string body) {
    return [body = std::move(body)](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, "application/octet-stream");
    };
  };
  // Only the manifest route sleeps; the signatures and the package answer at once.
  const auto delay = scenario == UpdateScenario::Slow ? release.slowDelay : std::chrono::milliseconds(0);
  server_->Get(kManifestPath, [manifest, delay](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(delay);
    res.set_content(manifest, "application/json");
  });
  server_->Get(std::string(kManifestPath) + ".minisig", text(manifestSignature));
  server_->Get(std::string(kPackagePath) + ".minisig", text(packageSignature));
  const bool truncated = scenario == UpdateScenario::TruncatedDownload;
  // packageRequests_ counts every fetch, truncated ones included. Example: a 10-byte package
  // claims a length of 10, sends 5 bytes, then the provider returns false at offset 5 and the
  // connection drops.
  server_->Get(kPackagePath, [this, package, truncated](const httplib::Request&, httplib::Response& res) {
    ++packageRequests_;
    if (!truncated) return res.set_content(package, "application/octet-stream");
    auto half = std::make_shared<std::string>(package.substr(0, package.size() / 2));
    res.set_content_provider(package.size(), "application/octet-stream",
                             [half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               if (offset < half->size()) {
                                 sink.write(half->data() + offset, half->size() - offset);
                                 return true;
                               }
                               return false;  // drops the connection mid-answer
                             });
  });
  // As in the Garmin mock, listening runs on thread_ and the constructor waits until the server is
  // running.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

MockUpdateServer::~MockUpdateServer() {
  server_->stop();
  thread_.join();
}

std::string MockUpdateServer::manifestUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_) + kManifestPath;
}

host::updates::UpdateService MockUpdateServer::service() const {
  host::updates::UpdateService service;
  service.manifestUrl = manifestUrl();
  // Always the test key, whatever the scenario, so a manifest signed by another key is seen as a
  // mismatch.
  service.publicKey = publicKeyLine(testSigningKey());
  // Set because this server speaks plain http on the loopback address.
  service.transfer.loopbackHttp = true;
  service.platform = platform_;
  service.stallLimit = std::chrono::seconds(5);
  return service;
}

}  // namespace tarvolen::host::testing
