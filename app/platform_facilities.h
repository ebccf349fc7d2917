#pragma once
// The native facilities the page may use besides host commands: file dialogs, the
// opener, the clipboard, the application version, updates and a restart. Each
// operation takes a JSON object and answers a JSON value or one error text. Runs on
// the GUI thread, except the update check and install, which the bridge runs on a
// worker thread through backgroundTask().
#include <expected>
#include <functional>
#include <memory>

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace tarvolen::host::updates {
class UpdateOperations;
}

namespace tarvolen::app {

using PlatformResult = std::expected<QJsonValue, QString>;

class PlatformFacilities : public QObject {
  Q_OBJECT
 public:
  explicit PlatformFacilities(QObject* parent = nullptr);
  ~PlatformFacilities() override;

  // The window the dialogs belong to.
  void setDialogParent(QWidget* window) { dialogParent_ = window; }

  // `op`: "openDialog" {mode: "file"|"files"|"folder", title?, filters?} → path, list
  // of paths or null when cancelled; "saveDialog" {title?, defaultName?, filters?} → path
  // or null; "openUrl" {url} → null; "copyText" {text} → null; "appVersion" → text;
  // "updateProgress" → {received, total} or null; "restart" → null, then the process
  // is started again and this one quits.
  PlatformResult run(const QString& op, const QJsonObject& args);

  // "checkForUpdate" {} → null or {version, notes}; "installUpdate" {version} → null
  // once installed. They wait on the network, so the caller runs the returned task
  // on a worker thread; it holds what it needs even if this object goes first.
  static bool runsInBackground(const QString& op);
  std::function<PlatformResult()> backgroundTask(const QString& op, const QJsonObject& args) const;

 private:
  PlatformResult openDialog(const QJsonObject& args);
  PlatformResult saveDialog(const QJsonObject& args);
  PlatformResult openUrl(const QJsonObject& args);
  PlatformResult restart();
  PlatformResult copyText(const QJsonObject& args);

  QPointer<QWidget> dialogParent_;
  std::shared_ptr<host::updates::UpdateOperations> updates_;
};

// Qt's filter text ("Strava snapshot (JSON Lines) (*.jsonl);;…") from [{name, extensions}].
// Extensions other than letters and digits are dropped.
QString dialogFilter(const QJsonValue& filters);

}  // namespace tarvolen::app
