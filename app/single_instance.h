#pragma once
// One running app per data folder. Two apps on one database would fight over its
// locks; a second start instead brings the running window to the front and ends.
//
// The first start holds a lock file in the data folder (released by the system
// when the process ends, so a crash never locks the user out) and listens on a
// local socket named from the folder, open to this user only. A later start finds
// the lock held and asks the running app, over that socket, to show its window.
#include <QByteArray>
#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

namespace tarvolen::app {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  enum class Claim {
    kFirst,      // this process holds the folder and listens for later starts
    kForwarded,  // another app holds it and was asked to show its window
    kUnreachable,  // another app holds it but did not answer
  };

  // `dataDir` must exist (the lock file is created inside it).
  explicit SingleInstance(const QString& dataDir, QObject* parent = nullptr);
  ~SingleInstance() override;

  Claim claim();

  // The text a later start shows when the running app cannot be reached.
  QString unreachableText() const;

  // The local socket name for a data folder: the same for every start on that
  // folder, different for another folder.
  static QString serverNameFor(const QString& dataDir);

 signals:
  // A later start on the same folder asked for the window.
  void showRequested();

 private:
  void listen();

  QString dataDir_;
  QLockFile lock_;
  std::unique_ptr<QLocalServer> server_;
  QHash<QLocalSocket*, QByteArray> pending_;
};

}  // namespace tarvolen::app
