// Serves the asset table (and Qt's qwebchannel.js) under calvara://app/.
#pragma once

#include <QWebEngineUrlSchemeHandler>

namespace calvara {

class SchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override;

  // Registers the scheme; must run before QApplication exists.
  static void registerScheme();
};

}  // namespace calvara
