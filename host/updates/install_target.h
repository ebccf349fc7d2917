#pragma once
// Where a verified update goes. On Linux the running file is replaced in
// place: the AppImage named by $APPIMAGE, else the executable itself when it
// lives in the user's own folder and the user may write it. On Windows and
// macOS the package is handed to an installer.
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarvolen::host::updates {

// Hands a verified package to the system's installer.
class InstallerHandoff {
 public:
  virtual ~InstallerHandoff() = default;
  // Nothing, or why this system cannot install (asked before any download).
  [[nodiscard]] virtual std::expected<void, std::string> ready() const = 0;
  // Starts installing the verified package; the process restarts afterwards.
  [[nodiscard]] virtual std::expected<void, std::string> handOff(const std::filesystem::path& package) = 0;
};

// The hand-off of systems where installing from inside Tarvolen is not built yet.
class UnsupportedHandoff final : public InstallerHandoff {
 public:
  std::expected<void, std::string> ready() const override;
  std::expected<void, std::string> handOff(const std::filesystem::path& package) override;
};

inline constexpr std::string_view kNotSelfUpdatingText =
    "This copy of Tarvolen was installed where it can't replace itself. Update it the way you installed it.";
inline constexpr std::string_view kHandoffMissingText =
    "Tarvolen can't install updates by itself on this system yet. Download the new version from Tarvolen's web site.";

struct InstallTarget {
  // Linux: the file replaced in place, or why there is none.
  std::expected<std::filesystem::path, std::string> file = std::unexpected(std::string(kNotSelfUpdatingText));
  // Windows and macOS: the installer the verified package goes to.
  std::shared_ptr<InstallerHandoff> handoff;
};

// What decides the Linux target.
struct LinuxInstallFacts {
  std::optional<std::string> appImage;  // $APPIMAGE
  std::filesystem::path executable;     // the running executable, resolved
  std::filesystem::path home;           // the user's own folder
};

// The file to replace: the AppImage when set, else the executable inside
// `home`; the caller checks it is writable. Unset `home` or an executable
// elsewhere is a refusal.
[[nodiscard]] std::expected<std::filesystem::path, std::string> linuxInstallFile(const LinuxInstallFacts& facts);

// This process's target: the Linux rule with the environment's facts, or the
// unsupported hand-off on other systems.
InstallTarget thisProcessInstallTarget();

// Replaces `target` with `replacement` (a file in the same folder) in one
// rename, keeping the target's permission bits. On failure the target is untouched.
[[nodiscard]] std::expected<void, std::string> replaceFile(const std::filesystem::path& replacement,
                                                           const std::filesystem::path& target);

}  // namespace tarvolen::host::updates
