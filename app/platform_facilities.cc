/*
 * Carries out the page's native requests: run() dispatches GUI-thread operations by name, while
 * runsInBackground() and backgroundTask() split off the update check and install for a worker
 * thread. Every path answers a PlatformResult, which is a JSON value or an error text. All update
 * work shares one UpdateOperations through a shared_ptr. Values cross between Qt's JSON and the
 * host's Json as compact text that is parsed again on the other side.
 */
#include "app/platform_facilities.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTimer>

#include "app/opener.h"
#include "core/json.h"
#include "host/updates/update_operations.h"

namespace tarvolen::app {

namespace {

// Letters and digits only, at most 16: "jsonl" passes, while "tar.gz" or "*" fail, so no page text
// can add patterns or separators to the filter.
bool plainExtension(const QString& ext) {
  if (ext.isEmpty() || ext.size() > 16) return false;
  for (QChar c : ext) {
    if (!c.isLetterOrNumber()) return false;
  }
  return true;
}

// The update operations speak the host's JSON; the page's arguments and answers
// cross over as text.
Json hostJson(const QJsonObject& args) {
  return Json::parse(QJsonDocument(args).toJson(QJsonDocument::Compact).toStdString(), nullptr, false);
}

PlatformResult qtResult(const std::expected<Json, std::string>& result) {
  if (!result) return std::unexpected(QString::fromStdString(result.error()));
  // Wrapped in an array because QJsonDocument parses only objects and arrays; at(0) takes the
  // value back out, scalars included.
  const std::string wrapped = Json::array({*result}).dump(-1, ' ', false, Json::error_handler_t::replace);
  return QJsonDocument::fromJson(QByteArray::fromStdString(wrapped)).array().at(0);
}

}  // namespace

QString dialogFilter(const QJsonValue& filters) {
  QStringList parts;
  for (const QJsonValue& f : filters.toArray()) {
    const QJsonObject filter = f.toObject();
    QStringList patterns;
    for (const QJsonValue& e : filter.value("extensions").toArray()) {
      const QString ext = e.toString();
      if (plainExtension(ext)) patterns << QStringLiteral("*.") + ext;
    }
    if (patterns.isEmpty()) continue;
    QString name = filter.value("name").toString();
    // Parentheses and semicolons delimit patterns and entries in Qt's filter text. For example,
    // the name "Snapshot" with ["jsonl"] gives "Snapshot (*.jsonl)".
    name.remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char(';'));
    parts << QStringLiteral("%1 (%2)").arg(name.trimmed(), patterns.join(QLatin1Char(' ')));
  }
  return parts.join(QStringLiteral(";;"));
}

PlatformFacilities::PlatformFacilities(QObject* parent)
    : QObject(parent),
      updates_(std::make_shared<host::updates::UpdateOperations>(host::updates::Updater(
          host::updates::productUpdateService(), TARVOLEN_VERSION, host::updates::thisProcessInstallTarget()))) {}

PlatformFacilities::~PlatformFacilities() = default;

// These two names are answered only by backgroundTask; run() would report them as unknown.
bool PlatformFacilities::runsInBackground(const QString& op) {
  return op == QLatin1String("checkForUpdate") || op == QLatin1String("installUpdate");
}

std::function<PlatformResult()> PlatformFacilities::backgroundTask(const QString& op, const QJsonObject& args) const {
  // Converted on the calling thread; the lambda captures copies and a share of updates_, so it may
  // run after this object is gone.
  return [updates = updates_, op = op.toStdString(), args = hostJson(args)] { return qtResult(updates->run(op, args)); };
}

PlatformResult PlatformFacilities::run(const QString& op, const QJsonObject& args) {
  if (op == QLatin1String("openDialog")) return openDialog(args);
  if (op == QLatin1String("saveDialog")) return saveDialog(args);
  if (op == QLatin1String("openUrl")) return openUrl(args);
  if (op == QLatin1String("copyText")) return copyText(args);
  if (op == QLatin1String("appVersion")) return QJsonValue(QCoreApplication::applicationVersion());
  // Reads progress from the same UpdateOperations that an installUpdate task may be using on a
  // worker thread.
  if (op == QLatin1String("updateProgress")) return qtResult(updates_->run("updateProgress", Json::object()));
  if (op == QLatin1String("restart")) return restart();
  return std::unexpected(QStringLiteral("unknown platform operation %1").arg(op));
}

PlatformResult PlatformFacilities::openDialog(const QJsonObject& args) {
  // A missing or non-string mode falls back to a single file.
  const QString mode = args.value("mode").toString(QStringLiteral("file"));
  const QString title = args.value("title").toString();
  const QString filter = dialogFilter(args.value("filters"));
  if (mode == QLatin1String("folder")) {
    const QString dir = QFileDialog::getExistingDirectory(dialogParent_, title);
    // Cancelling yields an empty string, which is answered as null rather than as an error, so the
    // page can tell cancelling from failure.
    return dir.isEmpty() ? QJsonValue() : QJsonValue(dir);
  }
  if (mode == QLatin1String("files")) {
    const QStringList files = QFileDialog::getOpenFileNames(dialogParent_, title, QString(), filter);
    return files.isEmpty() ? QJsonValue() : QJsonValue(QJsonArray::fromStringList(files));
  }
  if (mode == QLatin1String("file")) {
    const QString file = QFileDialog::getOpenFileName(dialogParent_, title, QString(), filter);
    return file.isEmpty() ? QJsonValue() : QJsonValue(file);
  }
  return std::unexpected(QStringLiteral("unknown dialog mode %1").arg(mode));
}

PlatformResult PlatformFacilities::saveDialog(const QJsonObject& args) {
  const QString file = QFileDialog::getSaveFileName(dialogParent_, args.value("title").toString(),
                                                    args.value("defaultName").toString(),
                                                    dialogFilter(args.value("filters")));
  return file.isEmpty() ? QJsonValue() : QJsonValue(file);
}

PlatformResult PlatformFacilities::openUrl(const QJsonObject& args) {
  // StrictMode turns malformed text into an invalid URL, which isOpenableUrl refuses; checking
  // first gives a refusal its own message, apart from a failed open.
  const QUrl url(args.value("url").toString(), QUrl::StrictMode);
  if (!isOpenableUrl(url)) return std::unexpected(QStringLiteral("Only web and e-mail links can be opened."));
  if (!openExternally(url)) return std::unexpected(QStringLiteral("The link could not be opened."));
  return QJsonValue();
}

PlatformResult PlatformFacilities::copyText(const QJsonObject& args) {
  const QJsonValue text = args.value("text");
  // A missing or non-string text is refused; an empty string is still copied.
  if (!text.isString()) return std::unexpected(QStringLiteral("There is no text to copy."));
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return std::unexpected(QStringLiteral("Couldn't copy to the clipboard."));
  clipboard->setText(text.toString());
  return QJsonValue();
}

PlatformResult PlatformFacilities::restart() {
  QStringList args = QCoreApplication::arguments();
  // The first argument is the program itself, which is passed separately below; the rest go to the
  // new process unchanged.
  if (!args.isEmpty()) args.removeFirst();
  if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), args)) {
    return std::unexpected(QStringLiteral("Tarvolen could not be restarted."));
  }
  // Quit once the answer has gone out; the new process is already starting.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  return QJsonValue();
}

}  // namespace tarvolen::app
