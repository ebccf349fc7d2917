#include "tools/devserver/scripted_platform.h"

#include <cctype>

#include "tools/devserver/version.h"

namespace tarvolen::devserver {

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos) return false;
  const std::string scheme = lower(url.substr(0, colon));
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
  std::lock_guard lock(mutex_);
  if (answers != script.end()) {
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
  if (it == commandFailures_.end() || it->second.empty()) return std::nullopt;
  std::string text = std::move(it->second.front());
  it->second.pop_front();
  return text;
}

std::expected<Json, std::string> ScriptedPlatform::run(const std::string& op, const Json& args) {
  std::lock_guard lock(mutex_);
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
  return Json{{"opened", opened_}, {"copied", copied_}, {"restarts", restarts_}};
}

}  // namespace tarvolen::devserver
