/*
 * Dispatches the update operations to an Updater and turns their results into JSON. A mutex guards
 * installing_ and progress_, which install sets and clears around the Updater's install while its
 * progress callback refreshes progress_; updateProgress reads them under the same lock.
 */
#include "host/updates/update_operations.h"

namespace tarvolen::host::updates {

UpdateOperations::UpdateOperations(Updater updater) : updater_(std::move(updater)) {}

bool UpdateOperations::isUpdateOperation(std::string_view op) {
  return op == "checkForUpdate" || op == "installUpdate" || op == "updateProgress";
}

std::expected<Json, std::string> UpdateOperations::run(std::string_view op, const Json& args) {
  if (op == "checkForUpdate") {
    const auto offer = updater_.check();
    if (!offer) return std::unexpected(offer.error());
    // An empty offer means no newer version is offered.
    if (!offer->has_value()) return Json(nullptr);
    const UpdateOffer& found = **offer;
    return Json{{"version", found.version}, {"notes", found.notes ? Json(*found.notes) : Json(nullptr)}};
  }
  if (op == "installUpdate") return install(args);
  if (op == "updateProgress") {
    std::lock_guard lock(mutex_);
    if (!progress_) return Json(nullptr);
    return Json{{"received", progress_->received},
                {"total", progress_->total ? Json(*progress_->total) : Json(nullptr)}};
  }
  return std::unexpected("unknown update operation " + std::string(op));
}

std::expected<Json, std::string> UpdateOperations::install(const Json& args) {
  const auto version = args.find("version");
  if (version == args.end() || !version->is_string()) {
    return std::unexpected(std::string("Which version to install was not given."));
  }
  {
    std::lock_guard lock(mutex_);
    if (installing_) return std::unexpected(std::string("An update is already being installed."));
    installing_ = true;
    progress_ = Progress{};
  }
  const auto installed = updater_.install(version->get<std::string>(),
                                          [this](std::uint64_t received, std::optional<std::uint64_t> total) {
                                            std::lock_guard lock(mutex_);
                                            progress_ = Progress{received, total};
                                          });
  // Cleared after success and failure alike, so a later install can start and updateProgress
  // answers null again.
  std::lock_guard lock(mutex_);
  installing_ = false;
  progress_.reset();
  if (!installed) return std::unexpected(installed.error());
  return Json(nullptr);
}

}  // namespace tarvolen::host::updates
