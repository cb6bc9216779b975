#include "backend/shell/bridge.h"

#include <QMetaObject>
#include <QThreadPool>
#include <QTimer>

#include "backend/commands/command_table.h"
#include "backend/commands/dispatch.h"

namespace calvara {

namespace {

// Only one engine run goes ahead; the pool need only hold the calls refused meanwhile.
constexpr int kLongCommandThreads = 4;

}  // namespace

Bridge::Bridge(CommandContext context, QObject* parent)
    : QObject(parent), context_(std::move(context)) {
  context_.emitEvent = [this](std::string_view name, std::string_view payload) {
    emitEvent(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
              QString::fromUtf8(payload.data(), static_cast<qsizetype>(payload.size())));
  };
  longCommands_.setMaxThreadCount(kLongCommandThreads);
}

void Bridge::invoke(int callId, const QString& name, const QString& argsJson) {
  auto run = [this, callId, name = name.toStdString(), args = argsJson.toStdString()] {
    const DispatchResult result = dispatch(context_, name, args);
    const QString payload = QString::fromStdString(result.ok ? result.valueJson : result.error);
    QMetaObject::invokeMethod(
        this, [this, callId, ok = result.ok, payload] { emit finished(callId, ok, payload); },
        Qt::QueuedConnection);
  };
  const CommandSpec* command = findCommand(name.toStdString());
  if (command && command->thread == CommandThread::kCommand) {
    QThreadPool::globalInstance()->start(std::move(run));
  } else if (command && command->thread == CommandThread::kLong) {
    longCommands_.start(std::move(run));
  } else {
    // Unknown names go here too: dispatch refuses them with its message.
    QTimer::singleShot(0, this, std::move(run));
  }
}

void Bridge::emitEvent(const QString& name, const QString& payload) {
  QMetaObject::invokeMethod(
      this, [this, name, payload] { emit event(name, payload); }, Qt::QueuedConnection);
}

void Bridge::waitForCommands() {
  longCommands_.waitForDone();
  QThreadPool::globalInstance()->waitForDone();
}

}  // namespace calvara
