#pragma once
// The three update operations the page calls, as JSON in and out, shared by
// the app and the dev server:
//
//   checkForUpdate {}         → null (up to date) or {"version", "notes": text or null}
//   installUpdate {"version"} → null once the verified package replaced the
//                               program (the page then asks for a restart)
//   updateProgress {}         → {"received", "total": n or null} while a
//                               download runs, else null
//
// Failures are one sentence. checkForUpdate and installUpdate block (network);
// callers run them off their user-interface thread. Safe to call from any thread.
#include <cstdint>
#include <expected>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"
#include "host/updates/updater.h"

namespace tarvolen::host::updates {

class UpdateOperations {
 public:
  explicit UpdateOperations(Updater updater);

  static bool isUpdateOperation(std::string_view op);

  // Runs `op` (one of the three above) with its arguments object.
  [[nodiscard]] std::expected<Json, std::string> run(std::string_view op, const Json& args);

 private:
  struct Progress {
    std::uint64_t received = 0;
    std::optional<std::uint64_t> total;
  };

  [[nodiscard]] std::expected<Json, std::string> install(const Json& args);

  const Updater updater_;
  std::mutex mutex_;
  bool installing_ = false;           // one install at a time
  std::optional<Progress> progress_;  // set while a download runs
};

}  // namespace tarvolen::host::updates
