/*
 * Checks for and installs signed updates. signedManifest fetches the manifest and its .minisig
 * within one shared time-out and verifies the signature with the build's key before reading the
 * JSON; check and install both start from it. install then matches the exact version and this
 * platform's package, fetches the package's signature, downloads into a temporary file, checks the
 * size and signature of the bytes on disk, and only then passes the file to the handoff or to
 * replaceFile. TemporaryFile unlinks the download unless keep is called after the rename.
 */
#include "host/updates/updater.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include <sodium.h>

namespace tarvolen::host::updates {
namespace fs = std::filesystem;
namespace {

// A signature file is four short lines.
constexpr std::size_t kMaxSignatureBytes = 4096;

std::string signatureUrl(const std::string& url) { return url + ".minisig"; }

std::string signatureFault(VerifyFault fault) {
  return std::string(fault == VerifyFault::OtherKey ? kOtherKeyText : kSignatureMismatchText);
}

std::string unreachable(const std::string& why) { return "The update server couldn't be reached: " + why + "."; }

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// A new empty file beside `target`, removed again unless kept.
class TemporaryFile {
 public:
  // mkstemp fills the X's in place, so pattern then names the created file; for a target
  // dir/tarvolen it is dir/.tarvolen.update- followed by six characters.
  static std::expected<TemporaryFile, std::string> besides(const fs::path& target) {
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".update-XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return std::unexpected("no new file could be made beside " + target.string());
    std::FILE* file = ::fdopen(fd, "w+b");
    if (file == nullptr) {
      ::close(fd);
      ::unlink(pattern.c_str());
      return std::unexpected(std::string("the download file could not be opened"));
    }
    return TemporaryFile(fs::path(pattern), file);
  }
  // The moved-from path is cleared so that only one destructor unlinks the file.
  TemporaryFile(TemporaryFile&& other) noexcept : path_(std::move(other.path_)), file_(std::move(other.file_)) {
    other.path_.clear();
  }
  ~TemporaryFile() {
    file_.reset();
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  std::FILE* file() const { return file_.get(); }
  const fs::path& path() const { return path_; }
  // Closes the file; false when its last bytes could not be written.
  bool close() {
    // Released first, so the destructor never closes the stream a second time, even when fclose
    // fails.
    std::FILE* file = file_.release();
    return file != nullptr && std::fclose(file) == 0;
  }
  void keep() { path_.clear(); }

 private:
  TemporaryFile(fs::path path, std::FILE* file) : path_(std::move(path)), file_(file) {}
  fs::path path_;
  std::unique_ptr<std::FILE, FileCloser> file_;
};

// Checks the signature over the file's bytes, streaming them through the
// digest for a prehashed signature.
std::expected<void, VerifyFault> verifyFile(const PublicKey& key, const Signature& signature, const fs::path& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  // A file that cannot be opened or read is reported as a bad signature, not as a fault of its
  // own.
  if (!file) return std::unexpected(VerifyFault::BadSignature);
  // 64 KiB chunks: a prehashed signature never holds the whole file in memory, while a plain one
  // reads it all into bytes.
  std::string buffer(1 << 16, '\0');
  if (signature.prehashed) {
    crypto_generichash_state state;
    // Unkeyed generichash at its largest output, 64 bytes, is BLAKE2b-512, matching Digest.
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) {
      crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(buffer.data()), n);
    }
    if (std::ferror(file.get())) return std::unexpected(VerifyFault::BadSignature);
    Digest digest{};
    crypto_generichash_final(&state, digest.data(), digest.size());
    return verifyDigestSignature(key, signature, digest);
  }
  std::string bytes;
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) bytes.append(buffer.data(), n);
  if (std::ferror(file.get())) return std::unexpected(VerifyFault::BadSignature);
  return verifySignature(key, signature, bytes);
}

}  // namespace

// These names are the keys install looks up in the manifest's packages; a build elsewhere gets
// "unknown", which finds a package only if the manifest lists that name.
std::string_view thisPlatform() {
#if defined(__linux__) && defined(__x86_64__)
  return "linux-x86_64";
#elif defined(__linux__) && defined(__aarch64__)
  return "linux-aarch64";
#elif defined(_WIN32) && (defined(_M_X64) || defined(__x86_64__))
  return "windows-x86_64";
#elif defined(__APPLE__) && defined(__aarch64__)
  return "macos-arm64";
#elif defined(__APPLE__) && defined(__x86_64__)
  return "macos-x86_64";
#else
  return "unknown";
#endif
}

Updater::Updater(UpdateService service, std::string runningVersion, InstallTarget target)
    : service_(std::move(service)), runningVersion_(std::move(runningVersion)), target_(std::move(target)) {}

std::expected<PublicKey, std::string> Updater::key() const {
  // Read anew on each call from the compiled-in text, so an unusable key fails every check and
  // install with the same sentence.
  auto key = readPublicKey(service_.publicKey);
  if (!key) return std::unexpected("This build's update key is unusable (" + key.error() + ").");
  return key;
}

std::expected<UpdateManifest, std::string> Updater::signedManifest() const {
  if (service_.manifestUrl.empty()) return std::unexpected(std::string("This build has no update address."));
  const auto key = this->key();
  if (!key) return std::unexpected(key.error());
  // One time-out for both small files together.
  const auto deadline = std::chrono::steady_clock::now() + service_.checkTimeout;
  const auto manifestBytes = fetchBytes(service_.manifestUrl, service_.transfer, service_.checkTimeout,
                                        kMaxManifestBytes);
  if (!manifestBytes) return std::unexpected(unreachable(manifestBytes.error()));
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  const auto signatureBytes = fetchBytes(signatureUrl(service_.manifestUrl), service_.transfer,
                                         std::max(left, std::chrono::milliseconds(1)), kMaxSignatureBytes);
  if (!signatureBytes) return std::unexpected(unreachable(signatureBytes.error()));
  const auto signature = readSignature(*signatureBytes);
  if (!signature) return std::unexpected(std::string(kSignatureMismatchText));
  // Verified before readManifest, so bytes that fail the signature are never parsed as JSON.
  if (auto verified = verifySignature(*key, *signature, *manifestBytes); !verified) {
    return std::unexpected(signatureFault(verified.error()));
  }
  auto manifest = readManifest(*manifestBytes);
  if (!manifest) return std::unexpected("The update information is unreadable (" + manifest.error() + ").");
  return manifest;
}

std::expected<std::optional<UpdateOffer>, std::string> Updater::check() const {
  const auto running = parseReleaseVersion(runningVersion_);
  if (!running) {
    return std::unexpected("This build's version, " + runningVersion_ + ", is not a release version, so it can't be updated.");
  }
  const auto manifest = signedManifest();
  if (!manifest) return std::unexpected(manifest.error());
  // An equal or older manifest version means up to date: an empty offer, not an error.
  if (manifest->version <= *running) return std::optional<UpdateOffer>();
  return std::optional<UpdateOffer>(UpdateOffer{versionText(manifest->version), manifest->notes});
}

std::expected<void, std::string> Updater::install(std::string_view version, const DownloadProgress& progress) const {
  // Where the package would go is settled before anything is downloaded.
  if (target_.handoff) {
    if (auto ready = target_.handoff->ready(); !ready) return ready;
  } else if (!target_.file) {
    return std::unexpected(target_.file.error());
  }
  const auto running = parseReleaseVersion(runningVersion_);
  const auto wanted = parseReleaseVersion(version);
  if (!running || !wanted || *wanted <= *running) {
    return std::unexpected("Tarvolen " + std::string(version) + " is not newer than this version.");
  }
  const auto manifest = signedManifest();
  if (!manifest) return std::unexpected(manifest.error());
  // The manifest may have moved on since the offer was shown; only the exact version asked for is
  // installed.
  if (manifest->version != *wanted) {
    return std::unexpected("Tarvolen " + std::string(version) + " is no longer offered. Check for updates again.");
  }
  const auto package = manifest->packages.find(service_.platform);
  if (package == manifest->packages.end()) {
    return std::unexpected("There is no Tarvolen " + std::string(version) + " for this system yet.");
  }
  const PackageEntry& entry = package->second;
  if (!allowedUpdateUrl(entry.url, service_.transfer)) {
    return std::unexpected(std::string("The update's download address is not an https address, so nothing was installed."));
  }
  const auto signatureBytes = fetchBytes(signatureUrl(entry.url), service_.transfer, service_.checkTimeout,
                                         kMaxSignatureBytes);
  if (!signatureBytes) return std::unexpected(unreachable(signatureBytes.error()));
  const auto signature = readSignature(*signatureBytes);
  if (!signature) return std::unexpected(std::string(kSignatureMismatchText));
  const auto key = this->key();
  if (!key) return std::unexpected(key.error());
  // Comparing key ids now refuses a package signed by another key before its download starts;
  // verifyFile checks the signature itself later.
  if (signature->keyId != key->keyId) return std::unexpected(std::string(kOtherKeyText));

  // The download lands beside the file it replaces, so the replacement is one rename.
  const fs::path folderOf = target_.file ? *target_.file : fs::temp_directory_path() / "tarvolen-update";
  // Without a file target the download goes into the system temporary folder, as a hidden file
  // named after tarvolen-update.
  auto temporary = TemporaryFile::besides(folderOf);
  if (!temporary) return std::unexpected("The update could not be downloaded: " + temporary.error() + ".");
  DownloadLimits limits;
  // Capping at the listed size stops a longer answer; a shorter one is caught by the comparison
  // below.
  limits.maxBytes = entry.size;
  limits.connectTimeout = std::chrono::duration_cast<std::chrono::seconds>(service_.checkTimeout);
  // The cast truncates, so a 500 ms check time-out would give 0 s; it is raised to 1 s.
  if (limits.connectTimeout.count() < 1) limits.connectTimeout = std::chrono::seconds(1);
  limits.stallLimit = service_.stallLimit;
  const auto received = downloadTo(entry.url, service_.transfer, temporary->file(), limits, progress);
  // Closed before either result is looked at, so buffered bytes reach the disk before verifyFile
  // reopens the file by path.
  const bool closed = temporary->close();
  if (!received) return std::unexpected("The update could not be downloaded: " + received.error() + ". Nothing was installed.");
  if (!closed) return std::unexpected(std::string("The update could not be written to disk. Nothing was installed."));
  if (*received != entry.size) {
    return std::unexpected("The download stopped after " + std::to_string(*received) + " of " +
                           std::to_string(entry.size) + " bytes. Nothing was installed.");
  }
  if (auto verified = verifyFile(*key, *signature, temporary->path()); !verified) {
    return std::unexpected(signatureFault(verified.error()));
  }
  if (target_.handoff) return target_.handoff->handOff(temporary->path());
  if (auto replaced = replaceFile(temporary->path(), *target_.file); !replaced) {
    return std::unexpected("The update could not be installed: " + replaced.error() + ".");
  }
  temporary->keep();
  return {};
}

}  // namespace tarvolen::host::updates
