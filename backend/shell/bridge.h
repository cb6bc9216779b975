// The one object the page sees over QWebChannel: `invoke` runs a command of the table and
// answers through `finished`; `event` carries events from native code to the page.
#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

#include "backend/commands/command.h"

namespace calvara {

class Bridge : public QObject {
  Q_OBJECT
 public:
  Bridge(CommandContext context, QObject* parent);

  // Commands marked for the GUI thread run there (dialogs, opening files); every other command
  // runs on a thread pool so a slow disk never blocks the window, and an engine run on a pool
  // of its own so it never holds up the others.
  Q_INVOKABLE void invoke(int callId, const QString& name, const QString& argsJson);

  // Safe from any thread. The context's event emitter is this.
  void emitEvent(const QString& name, const QString& payload);

  // Blocks until every command started off the GUI thread has finished; for the program's exit.
  void waitForCommands();

 signals:
  void finished(int callId, bool ok, const QString& payload);
  void event(const QString& name, const QString& payload);

 private:
  CommandContext context_;
  QThreadPool longCommands_;
};

}  // namespace calvara
