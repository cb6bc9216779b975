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
  // runs off it so a slow disk never blocks the window: saves one at a time in order on a thread
  // of their own, renders and engine runs on pools of their own, the rest on Qt's global pool,
  // so that no render or run ever holds up a save.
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
  QThreadPool saves_;
  QThreadPool renders_;
  QThreadPool longCommands_;
};

}  // namespace calvara
