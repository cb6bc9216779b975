/*
 * Passes a start's arguments over a local socket to the instance already running, which emits them
 * as a signal. Call forwardToRunningInstance first and listen only when it returns false, because
 * listen removes whatever channel it finds in its way.
 */
#include "backend/shell/single_instance.h"

#include <QDataStream>
#include <QLocalSocket>
#include <QStandardPaths>

#include "backend/shell/app_identity.h"

namespace calvara {

namespace {
constexpr int kTimeoutMs = 1500;
}

SingleInstance::SingleInstance(QObject* parent)
    // In the user's runtime folder: one channel per user and session, never shared with others.
    : QObject(parent),
      serverName_(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/" + kAppId +
                  ".instance") {
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        QDataStream in(socket);
        // The list may arrive in pieces: an incomplete read is rolled back, and the next readyRead
        // tries again from the start.
        in.startTransaction();
        QStringList arguments;
        in >> arguments;
        if (!in.commitTransaction()) return;
        emit activated(arguments);
        // Hanging up is the receipt the sender waits for.
        socket->disconnectFromServer();
      });
    }
  });
}

bool SingleInstance::forwardToRunningInstance(const QStringList& arguments) {
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (!socket.waitForConnected(kTimeoutMs)) return false;
  QByteArray message;
  QDataStream out(&message, QIODevice::WriteOnly);
  out << arguments;
  socket.write(message);
  if (!socket.waitForBytesWritten(kTimeoutMs)) return false;
  // The result does not matter: the message has been written, so a slow receiver still counts as
  // reached.
  socket.waitForDisconnected(kTimeoutMs);
  return true;
}

bool SingleInstance::listen(QString* error) {
  // Has to be set before listen(), which creates the socket with these access rights.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (server_.listen(serverName_)) return true;
  // A channel left behind by a crashed instance: nobody answered it above, so reclaim it.
  QLocalServer::removeServer(serverName_);
  if (server_.listen(serverName_)) return true;
  *error = server_.errorString();
  return false;
}

}  // namespace calvara
