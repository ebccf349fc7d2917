/*
 * Keeps the answers a test script gives for the platform operations and records what the page
 * asked for. addScript checks a whole script before taking the mutex, then replaces the update
 * state and appends dialog answers and per-command failures to first-in, first-out queues that
 * run, takeCommandFailure and installUpdate consume. An install blocks with the mutex released
 * until updateProgress calls have drained the progress queue or kInstallWait passes, which needs
 * those calls to arrive on other threads. record returns a copy of what was opened, copied,
 * restarted and installed.
 */
#include "tools/devserver/scripted_platform.h"

#include <cctype>
#include <chrono>

#include "tools/devserver/version.h"

namespace tarvolen::devserver {

namespace {

std::string lower(std::string s) {
  // The cast keeps bytes above 127 from reaching tolower as negative values, which it does not
  // accept.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The "update" part of a script, checked whole before anything is taken from it.
std::expected<void, std::string> checkUpdateScript(const Json& update) {
  // Only the shape is checked: an offer needs a text version, its notes may be absent, null or a
  // text, and the error fields must be texts when present.
  if (!update.is_object()) return std::unexpected("update must be an object");
  const auto offer = update.find("offer");
  if (offer != update.end() && !offer->is_null()) {
    const auto version = offer->find("version");
    const auto notes = offer->find("notes");
    if (!offer->is_object() || version == offer->end() || !version->is_string() ||
        (notes != offer->end() && !notes->is_null() && !notes->is_string()))
      return std::unexpected("update.offer must be null or {version, notes}");
  }
  for (const char* key : {"checkError", "installError"}) {
    const auto text = update.find(key);
    if (text != update.end() && !text->is_string()) return std::unexpected(std::string("update.") + key + " must be a text");
  }
  const auto progress = update.find("progress");
  if (progress != update.end() && !progress->is_array()) return std::unexpected("update.progress must be an array");
  return {};
}

std::optional<std::string> optionalText(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  // checkUpdateScript has already made any present value here a text, so this conversion does not
  // throw.
  return it->get<std::string>();
}

// How long a scripted install waits for the page to poll its progress.
constexpr auto kInstallWait = std::chrono::seconds(5);

}  // namespace

bool isOpenableUrl(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos) return false;
  const std::string scheme = lower(url.substr(0, colon));
  // A mailto link needs at least one character after the colon, so "mailto:" alone is refused.
  if (scheme == "mailto") return url.size() > colon + 1;
  if (scheme != "http" && scheme != "https") return false;
  // A host must follow "//".
  return url.compare(colon, 3, "://") == 0 && url.size() > colon + 3 && url[colon + 3] != '/';
}

std::expected<void, std::string> ScriptedPlatform::addScript(const Json& script) {
  if (!script.is_object()) return std::unexpected("the script must be a JSON object");
  const auto answers = script.find("dialogAnswers");
  const auto failures = script.find("failCommands");
  if (answers != script.end() && !answers->is_array()) return std::unexpected("dialogAnswers must be an array");
  if (failures != script.end() && !failures->is_object()) return std::unexpected("failCommands must be an object");
  if (failures != script.end()) {
    for (const auto& [name, text] : failures->items()) {
      if (!text.is_string()) return std::unexpected("failCommands values must be texts");
    }
  }
  const auto update = script.find("update");
  if (update != script.end()) {
    if (auto checked = checkUpdateScript(*update); !checked) return checked;
  }
  // Everything was checked above, so a rejected script leaves the earlier state untouched.
  std::lock_guard lock(mutex_);
  if (update != script.end()) {
    // An update part replaces the whole earlier update state: keys left out reset the offer to
    // null, the errors to none and the progress queue to empty.
    const Json offer = update->value("offer", Json(nullptr));
    // Only version and notes are kept, with notes defaulting to null.
    updateOffer_ = offer.is_null() ? offer : Json{{"version", offer["version"]}, {"notes", offer.value("notes", Json(nullptr))}};
    checkError_ = optionalText(*update, "checkError");
    installError_ = optionalText(*update, "installError");
    progress_.clear();
    for (const auto& p : update->value("progress", Json::array())) progress_.push_back(p);
  }
  if (answers != script.end()) {
    // Dialog answers and failures add to what earlier scripts queued rather than replacing it.
    for (const auto& a : *answers) dialogAnswers_.push_back(a);
  }
  if (failures != script.end()) {
    for (const auto& [name, text] : failures->items()) commandFailures_[name].push_back(text.get<std::string>());
  }
  return {};
}

std::optional<std::string> ScriptedPlatform::takeCommandFailure(const std::string& command) {
  std::lock_guard lock(mutex_);
  const auto it = commandFailures_.find(command);
  // Each scripted failure is used once, oldest first, for the command it names.
  if (it == commandFailures_.end() || it->second.empty()) return std::nullopt;
  std::string text = std::move(it->second.front());
  it->second.pop_front();
  return text;
}

std::expected<Json, std::string> ScriptedPlatform::installUpdate(std::unique_lock<std::mutex>& lock, const Json& args) {
  const auto version = args.find("version");
  if (version == args.end() || !version->is_string()) return std::unexpected("version must be a text");
  // A version that is not currently offered is refused before the install starts.
  if (updateOffer_.is_null() || updateOffer_["version"] != *version)
    return std::unexpected("Tarvolen " + version->get<std::string>() + " is not offered.");
  installing_ = true;
  // wait_for releases the mutex while it waits, which lets updateProgress calls take entries and
  // notify; an already empty queue returns at once, and after 5 s the install goes on with entries
  // left.
  progressTaken_.wait_for(lock, kInstallWait, [this] { return progress_.empty(); });
  installing_ = false;
  // The scripted install error comes only after the progress wait, so the page sees the progress
  // first.
  if (installError_) return std::unexpected(*installError_);
  installed_.push_back(version->get<std::string>());
  return Json(nullptr);
}

std::expected<Json, std::string> ScriptedPlatform::run(const std::string& op, const Json& args) {
  std::unique_lock lock(mutex_);
  if (op == "checkForUpdate") {
    if (checkError_) return std::unexpected(*checkError_);
    return updateOffer_;
  }
  if (op == "installUpdate") return installUpdate(lock, args);
  if (op == "updateProgress") {
    // Outside an install, or once the queue is empty, progress reads as null.
    if (!installing_ || progress_.empty()) return Json(nullptr);
    Json next = std::move(progress_.front());
    progress_.pop_front();
    // Wakes an install waiting in installUpdate so it can check whether the queue is now empty.
    progressTaken_.notify_all();
    return next;
  }
  // Both dialogs share one answer queue.
  if (op == "openDialog" || op == "saveDialog") {
    if (dialogAnswers_.empty()) return Json(nullptr);  // as if the user cancelled
    Json answer = std::move(dialogAnswers_.front());
    dialogAnswers_.pop_front();
    return answer;
  }
  if (op == "openUrl") {
    const auto url = args.find("url");
    if (url == args.end() || !url->is_string() || !isOpenableUrl(url->get<std::string>())) {
      return std::unexpected("Only web and e-mail links can be opened.");
    }
    opened_.push_back(url->get<std::string>());
    return Json(nullptr);
  }
  if (op == "copyText") {
    const auto text = args.find("text");
    if (text == args.end() || !text->is_string()) return std::unexpected("text must be a text");
    copied_.push_back(text->get<std::string>());
    return Json(nullptr);
  }
  if (op == "appVersion") return Json(kAppVersion);
  if (op == "restart") {
    ++restarts_;
    return Json(nullptr);
  }
  return std::unexpected("unknown platform operation " + op);
}

Json ScriptedPlatform::record() const {
  std::lock_guard lock(mutex_);
  return Json{{"opened", opened_}, {"copied", copied_}, {"restarts", restarts_}, {"installed", installed_}};
}

}  // namespace tarvolen::devserver
