#pragma once
// The one object the page reaches over the web channel. Command calls carry a request
// id chosen by the page and are answered asynchronously with the same id; host
// commands run on worker threads, so several can be in flight at once.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <QWebEnginePage>

#include "app/platform_facilities.h"
#include "host/app_state.h"

namespace tarvolen::app {

class Bridge : public QObject {
  Q_OBJECT
 public:
  Bridge(host::AppState& state, PlatformFacilities& platform, QWebEnginePage* page, QObject* parent = nullptr);
  ~Bridge() override;

 public slots:
  // Runs host command `name` with the JSON object text `argsJson`; answers through
  // commandDone with the result JSON text or the error text.
  void call(const QString& requestId, const QString& name, const QString& argsJson);
  // Runs a platform operation (see PlatformFacilities); answers through platformDone.
  void platform(const QString& requestId, const QString& op, const QString& argsJson);

 signals:
  void commandDone(const QString& requestId, bool ok, const QString& payload);
  void platformDone(const QString& requestId, bool ok, const QString& payload);

 private:
  bool callerIsAppPage() const;

  host::AppState& state_;
  QPointer<PlatformFacilities> platform_;
  QPointer<QWebEnginePage> page_;
  // Long-running commands (sync, fetch, import) get their own threads so that they
  // never hold up the short ones.
  QThreadPool shortPool_;
  QThreadPool longPool_;
};

}  // namespace tarvolen::app
