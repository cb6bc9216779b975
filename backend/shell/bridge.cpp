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
// Two previews at once at most: more would only share the same cores.
constexpr int kRenderThreads = 2;

}  // namespace

Bridge::Bridge(CommandContext context, QObject* parent)
    : QObject(parent), context_(std::move(context)) {
  context_.emitEvent = [this](std::string_view name, std::string_view payload) {
    emitEvent(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
              QString::fromUtf8(payload.data(), static_cast<qsizetype>(payload.size())));
  };
  // One thread: a pool's queue runs in the order it was filled.
  saves_.setMaxThreadCount(1);
  renders_.setMaxThreadCount(kRenderThreads);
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
  // Unknown names run on the GUI thread: dispatch refuses them with its message.
  switch (command ? command->thread : CommandThread::kGui) {
    case CommandThread::kCommand:
      QThreadPool::globalInstance()->start(std::move(run));
      break;
    case CommandThread::kSave:
      saves_.start(std::move(run));
      break;
    case CommandThread::kRender:
      renders_.start(std::move(run));
      break;
    case CommandThread::kLong:
      longCommands_.start(std::move(run));
      break;
    case CommandThread::kGui:
      QTimer::singleShot(0, this, std::move(run));
      break;
  }
}

void Bridge::emitEvent(const QString& name, const QString& payload) {
  QMetaObject::invokeMethod(
      this, [this, name, payload] { emit event(name, payload); }, Qt::QueuedConnection);
}

void Bridge::waitForCommands() {
  saves_.waitForDone();
  renders_.waitForDone();
  longCommands_.waitForDone();
  QThreadPool::globalInstance()->waitForDone();
}

}  // namespace calvara
