/*
 * Decides which file a Linux self-update may overwrite, and performs the overwrite.
 * thisProcessInstallTarget reads $APPIMAGE, $HOME and /proc/self/exe into LinuxInstallFacts,
 * applies linuxInstallFile's rule, then checks that the file and its folder are writable. On other
 * systems the file keeps its default refusal and an UnsupportedHandoff is returned instead.
 * replaceFile copies the permission bits, syncs the new bytes, renames the new file over the old
 * one and syncs the folder, in that order.
 */
#include "host/updates/install_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace tarvolen::host::updates {
namespace fs = std::filesystem;
namespace {

// Whether `path` is `folder` or below it, compared by whole components.
bool isInside(const fs::path& path, const fs::path& folder) {
  // p advances in step with f. Example: folder "/home/u/" splits into "/", "home", "u", "", and
  // "/home/u/bin/app" matches the first three, so it is inside. "/home/uv/app" fails at "uv"
  // against "u", which a plain string prefix test would accept.
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

bool writable(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

}  // namespace

std::expected<void, std::string> UnsupportedHandoff::ready() const {
  return std::unexpected(std::string(kHandoffMissingText));
}

std::expected<void, std::string> UnsupportedHandoff::handOff(const fs::path&) {
  return std::unexpected(std::string(kHandoffMissingText));
}

std::expected<fs::path, std::string> linuxInstallFile(const LinuxInstallFacts& facts) {
  // A non-empty $APPIMAGE decides the target alone; the home-folder rule does not apply to it, but
  // a relative value is refused.
  if (facts.appImage && !facts.appImage->empty()) {
    const fs::path image(*facts.appImage);
    if (image.is_absolute()) return image.lexically_normal();
    return std::unexpected(std::string(kNotSelfUpdatingText));
  }
  // An executable path that could not be read arrives empty, and so is not absolute and gets the
  // refusal.
  if (facts.home.empty() || !facts.home.is_absolute() || !facts.executable.is_absolute()) {
    return std::unexpected(std::string(kNotSelfUpdatingText));
  }
  const fs::path exe = facts.executable.lexically_normal();
  // Both paths are normalised first, so "/home/u/./bin/../app" compares as "/home/u/app".
  if (!isInside(exe, facts.home.lexically_normal())) return std::unexpected(std::string(kNotSelfUpdatingText));
  return exe;
}

InstallTarget thisProcessInstallTarget() {
  InstallTarget target;
#if defined(__linux__)
  LinuxInstallFacts facts;
  if (const char* image = std::getenv("APPIMAGE")) facts.appImage = image;
  std::error_code error;
  // The /proc link gives the running file's real path; on error the path comes back empty, which
  // linuxInstallFile refuses.
  facts.executable = fs::read_symlink("/proc/self/exe", error);
  if (const char* home = std::getenv("HOME")) {
    // Canonicalising home resolves any symlinks in $HOME, so it can match the already-resolved
    // executable path; on error it is empty and refused.
    facts.home = fs::weakly_canonical(fs::path(home), error);
  }
  auto file = linuxInstallFile(facts);
  // The file and its folder must both be writable: the new file is made beside it.
  if (file && (!fs::is_regular_file(*file, error) || !writable(*file) || !writable(file->parent_path()))) {
    file = std::unexpected(std::string(kNotSelfUpdatingText));
  }
  target.file = std::move(file);
#else
  // file keeps its default refusal text, so only the hand-off is offered here.
  target.handoff = std::make_shared<UnsupportedHandoff>();
#endif
  return target;
}

std::expected<void, std::string> replaceFile(const fs::path& replacement, const fs::path& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) return std::unexpected("the file to update, " + target.string() + ", is gone");
  // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
  // file-type bits, which chmod does not take.
  if (::chmod(replacement.c_str(), old.st_mode & 07777) != 0) {
    return std::unexpected(std::string("the new version's permissions could not be set"));
  }
  // The new bytes reach the disk before the name points at them.
  const int file = ::open(replacement.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0 || ::fsync(file) != 0) {
    if (file >= 0) ::close(file);
    return std::unexpected(std::string("the new version could not be written to disk"));
  }
  ::close(file);
  // rename swaps the name in one step when both files share a folder, so the target is either the
  // old file or the new one, never a partly written file.
  if (::rename(replacement.c_str(), target.c_str()) != 0) {
    return std::unexpected("the new version could not replace " + target.string());
  }
  // Syncing the folder makes the rename itself durable. The replacement has already happened, so a
  // failure here does not change the result.
  const int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return {};
}

}  // namespace tarvolen::host::updates
