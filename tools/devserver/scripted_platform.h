#pragma once
// The dev server's stand-in for the native platform facilities: dialogs answer
// what a test scripted beforehand, opened links and restarts are only recorded, and a
// test can make the next call of a host command fail with a text of its choosing.
#include <condition_variable>
#include <deque>
#include <expected>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"

namespace tarvolen::devserver {

class ScriptedPlatform {
 public:
  // Adds to the script. `script` is an object with optional keys "dialogAnswers"
  // (array; each dialog takes the next value, null meaning cancelled) and
  // "failCommands" (object of command name to error text, used once each) and
  // "update": {"offer": null or {"version", "notes"}, "checkError": text,
  // "installError": text, "progress": [{"received", "total"}, ...]}, which
  // replaces the update service's answers given before.
  std::expected<void, std::string> addScript(const Json& script);

  // The error text scripted for this command's next call, consumed when present.
  std::optional<std::string> takeCommandFailure(const std::string& command);

  // A platform operation, as the app's bridge offers them.
  std::expected<Json, std::string> run(const std::string& op, const Json& args);

  // What the page asked the system to do:
  // {"opened": [...urls], "copied": [...texts], "restarts": n, "installed": [...versions]}.
  Json record() const;

 private:
  mutable std::mutex mutex_;
  std::deque<Json> dialogAnswers_;
  std::map<std::string, std::deque<std::string>> commandFailures_;
  std::vector<std::string> opened_;
  std::vector<std::string> copied_;
  int restarts_ = 0;

  // The update service: answers as scripted. An install runs until the page has
  // polled every scripted progress answer (or a few seconds passed), so its
  // progress can be watched.
  std::expected<Json, std::string> installUpdate(std::unique_lock<std::mutex>& lock, const Json& args);
  Json updateOffer_ = nullptr;
  std::optional<std::string> checkError_;
  std::optional<std::string> installError_;
  std::deque<Json> progress_;
  bool installing_ = false;
  std::condition_variable progressTaken_;
  std::vector<std::string> installed_;
};

// True for http(s) URLs with a host and for mailto: links, the only ones the app
// hands to the system.
bool isOpenableUrl(const std::string& url);

}  // namespace tarvolen::devserver
