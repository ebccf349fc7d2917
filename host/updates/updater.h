#pragma once
// The update service: reads the signed manifest from the product's site,
// offers a newer version, and installs it only after its signature checks
// out against the key compiled into Tarvolen.
#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "host/updates/install_target.h"
#include "host/updates/minisign.h"
#include "host/updates/update_http.h"
#include "host/updates/update_manifest.h"

namespace tarvolen::host::updates {

// Where updates come from. The application uses productUpdateService(); tests
// build their own to reach a server on loopback (plain http is refused unless
// `transfer.loopbackHttp` is set, and then only to a loopback address).
struct UpdateService {
  std::string manifestUrl;  // its signature is at the same address plus ".minisig"
  std::string publicKey;    // a minisign public key (base64 line, comment line optional)
  TransferPolicy transfer;
  std::string platform;     // the manifest's package key for this build
  std::chrono::milliseconds checkTimeout{15000};
  std::chrono::seconds stallLimit{30};
};

// The compiled-in address and key (CMake cache variables TARVOLEN_UPDATE_MANIFEST_URL
// and TARVOLEN_UPDATE_PUBLIC_KEY) with this build's platform.
UpdateService productUpdateService();

// "linux-x86_64", "linux-aarch64", "windows-x86_64", "macos-arm64", "macos-x86_64" or "unknown".
std::string_view thisPlatform();

struct UpdateOffer {
  std::string version;
  std::optional<std::string> notes;
};

inline constexpr std::string_view kSignatureMismatchText =
    "The update's signature doesn't match Tarvolen's key, so nothing was installed.";
inline constexpr std::string_view kOtherKeyText =
    "The update is signed with a key other than Tarvolen's, so nothing was installed.";

class Updater {
 public:
  Updater(UpdateService service, std::string runningVersion, InstallTarget target);

  // An offer when the signed manifest names a version newer than the running
  // one, nothing when up to date, or a sentence saying why it could not tell.
  [[nodiscard]] std::expected<std::optional<UpdateOffer>, std::string> check() const;

  // Downloads `version`'s package for this platform beside the target, checks
  // its size and signature, then replaces the target (or hands the package
  // over). Nothing is replaced on any failure.
  [[nodiscard]] std::expected<void, std::string> install(std::string_view version,
                                                         const DownloadProgress& progress) const;

 private:
  [[nodiscard]] std::expected<UpdateManifest, std::string> signedManifest() const;
  [[nodiscard]] std::expected<PublicKey, std::string> key() const;

  UpdateService service_;
  std::string runningVersion_;
  InstallTarget target_;
};

}  // namespace tarvolen::host::updates
