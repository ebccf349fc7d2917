#include "app/bridge.h"

#include <string>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include "app/app_scheme.h"
#include "host/commands/command_runner.h"

namespace tarvolen::app {

namespace {

const QString kForeignPage = QStringLiteral("This page may not use the app bridge.");

QString jsonText(const QJsonValue& value) {
  // QJsonDocument holds only objects and arrays; wrap and cut the scalar back out.
  const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

}  // namespace

Bridge::Bridge(host::AppState& state, PlatformFacilities& platform, QWebEnginePage* page, QObject* parent)
    : QObject(parent), state_(state), platform_(&platform), page_(page) {
  shortPool_.setMaxThreadCount(4);
  longPool_.setMaxThreadCount(3);
}

Bridge::~Bridge() {
  // Commands still running use the state; let them finish before it can go away.
  // Their answers are queued to this object and dropped with it.
  shortPool_.waitForDone();
  longPool_.waitForDone();
}

bool Bridge::callerIsAppPage() const { return page_ && isAppUrl(page_->url()); }

void Bridge::call(const QString& requestId, const QString& name, const QString& argsJson) {
  if (!callerIsAppPage()) {
    emit commandDone(requestId, false, kForeignPage);
    return;
  }
  const std::string commandName = name.toStdString();
  QThreadPool& pool = host::isLongRunning(commandName) ? longPool_ : shortPool_;
  pool.start([this, requestId, commandName, args = argsJson.toStdString()] {
    auto result = host::runCommand(state_, commandName, args);
    const bool ok = result.has_value();
    const QString payload = QString::fromStdString(ok ? *result : result.error());
    // Queued to this object: if the bridge is gone by then, the answer is dropped.
    QMetaObject::invokeMethod(
        this, [this, requestId, ok, payload] { emit commandDone(requestId, ok, payload); }, Qt::QueuedConnection);
  });
}

void Bridge::platform(const QString& requestId, const QString& op, const QString& argsJson) {
  if (!callerIsAppPage()) {
    emit platformDone(requestId, false, kForeignPage);
    return;
  }
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(argsJson.toUtf8(), &parseError);
  if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
    emit platformDone(requestId, false, QStringLiteral("The arguments of %1 are not a JSON object.").arg(op));
    return;
  }
  if (PlatformFacilities::runsInBackground(op)) {
    if (!platform_) return;
    // Update checks and downloads wait on the network: off the GUI thread.
    longPool_.start([this, requestId, task = platform_->backgroundTask(op, doc.object())] {
      const PlatformResult result = task();
      const bool ok = result.has_value();
      const QString payload = ok ? jsonText(*result) : result.error();
      QMetaObject::invokeMethod(
          this, [this, requestId, ok, payload] { emit platformDone(requestId, ok, payload); }, Qt::QueuedConnection);
    });
    return;
  }
  // Dialogs run their own event loop; start them after this channel message is done.
  QTimer::singleShot(0, this, [this, requestId, op, args = doc.object()] {
    if (!platform_) return;
    const PlatformResult result = platform_->run(op, args);
    if (result) emit platformDone(requestId, true, jsonText(*result));
    else emit platformDone(requestId, false, result.error());
  });
}

}  // namespace tarvolen::app
