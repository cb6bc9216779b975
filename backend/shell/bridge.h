// The one object the page sees over QWebChannel: `invoke` runs a command of the table and
// answers through `finished`; `event` carries events from native code to the page.
#pragma once

#include <QObject>
#include <QString>

#include "backend/commands/command.h"

namespace calvara {

class Bridge : public QObject {
  Q_OBJECT
 public:
  Bridge(CommandContext context, QObject* parent);

  // Commands marked for the GUI thread run there (dialogs, opening files); every other command
  // runs on the thread pool so a slow disk never blocks the window.
  Q_INVOKABLE void invoke(int callId, const QString& name, const QString& argsJson);

  // Safe from any thread.
  void emitEvent(const QString& name, const QString& payload);

 signals:
  void finished(int callId, bool ok, const QString& payload);
  void event(const QString& name, const QString& payload);

 private:
  CommandContext context_;
};

}  // namespace calvara
