#pragma once
// The native facilities the page may use besides host commands: file dialogs, the
// opener, the application version and a restart. Each operation takes a JSON object
// and answers a JSON value or one error text. Runs on the GUI thread.
#include <expected>

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace tarvolen::app {

using PlatformResult = std::expected<QJsonValue, QString>;

class PlatformFacilities : public QObject {
  Q_OBJECT
 public:
  explicit PlatformFacilities(QObject* parent = nullptr);

  // The window the dialogs belong to.
  void setDialogParent(QWidget* window) { dialogParent_ = window; }

  // `op`: "openDialog" {mode: "file"|"files"|"folder", title?, filters?} → path, list
  // of paths or null when cancelled; "saveDialog" {title?, defaultName?, filters?} → path
  // or null; "openUrl" {url} → null; "appVersion" → text; "restart" → null, then the
  // process is started again and this one quits.
  PlatformResult run(const QString& op, const QJsonObject& args);

 private:
  PlatformResult openDialog(const QJsonObject& args);
  PlatformResult saveDialog(const QJsonObject& args);
  PlatformResult openUrl(const QJsonObject& args);
  PlatformResult restart();

  QPointer<QWidget> dialogParent_;
};

// Qt's filter text ("Strava snapshot (JSON Lines) (*.jsonl);;…") from [{name, extensions}].
// Extensions other than letters and digits are dropped.
QString dialogFilter(const QJsonValue& filters);

}  // namespace tarvolen::app
