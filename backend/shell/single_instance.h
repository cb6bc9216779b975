// One window per user: a second start hands its arguments to the running program and quits.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace calvara {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(QObject* parent = nullptr);

  // True when another instance took the message; this process should then quit.
  bool forwardToRunningInstance(const QStringList& arguments);
  // Starts answering later starts; false with a reason when the channel cannot be opened.
  bool listen(QString* error);

 signals:
  void activated(const QStringList& arguments);

 private:
  QString serverName_;
  QLocalServer server_;
};

}  // namespace calvara
