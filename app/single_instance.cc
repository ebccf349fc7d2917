#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace tarvolen::app {

namespace {

const QByteArray kShowMessage = QByteArrayLiteral("show\n");
constexpr int kAnswerWaitMs = 3000;

}  // namespace

SingleInstance::SingleInstance(const QString& dataDir, QObject* parent)
    : QObject(parent), dataDir_(dataDir), lock_(QDir(dataDir).filePath(QStringLiteral("tarvolen.lock"))) {
  // Only a lock whose process has ended counts as stale, however old it is.
  lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverNameFor(const QString& dataDir) {
  const QByteArray folder = QDir(dataDir).absolutePath().toUtf8();
  const QByteArray digest = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(24);
  return QStringLiteral("tarvolen-") + QString::fromLatin1(digest);
}

QString SingleInstance::unreachableText() const {
  return QStringLiteral("Tarvolen is already running with the data folder %1, but it does not answer. "
                        "Close it (or end it in the task manager) and start Tarvolen again.")
      .arg(QDir::toNativeSeparators(dataDir_));
}

SingleInstance::Claim SingleInstance::claim() {
  if (lock_.tryLock(0)) {
    listen();
    return Claim::kFirst;
  }
  QLocalSocket socket;
  socket.connectToServer(serverNameFor(dataDir_));
  if (!socket.waitForConnected(kAnswerWaitMs)) return Claim::kUnreachable;
  socket.write(kShowMessage);
  if (!socket.waitForBytesWritten(kAnswerWaitMs)) return Claim::kUnreachable;
  socket.disconnectFromServer();
  return Claim::kForwarded;
}

void SingleInstance::listen() {
  const QString name = serverNameFor(dataDir_);
  // A socket file left by an app that ended abnormally; we hold the lock, so
  // no running app owns it.
  QLocalServer::removeServer(name);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // Without the socket a later start reports the app as not answering, which
  // still keeps a second connection off the database.
  if (!server_->listen(name)) return;
  connect(server_.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
      // The message is a few bytes; gather them until the line is complete.
      auto readMessage = [this, client] {
        QByteArray& received = pending_[client];
        received += client->readAll();
        if (received.contains(kShowMessage)) {
          received.clear();
          emit showRequested();
        }
      };
      connect(client, &QLocalSocket::readyRead, this, readMessage);
      connect(client, &QLocalSocket::disconnected, this, [this, client] {
        pending_.remove(client);
        client->deleteLater();
      });
      if (client->bytesAvailable() > 0) readMessage();
    }
  });
}

}  // namespace tarvolen::app
