// Serves the asset table (and Qt's qwebchannel.js) under calvara://app/, and the printing page's
// preview at the address the export command gave it.
#pragma once

#include <QWebEngineUrlSchemeHandler>
#include <memory>

#include "backend/commands/previews.h"

namespace calvara {

class SchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
 public:
  SchemeHandler(std::shared_ptr<const Previews> previews, QObject* parent)
      : QWebEngineUrlSchemeHandler(parent), previews_(std::move(previews)) {}
  void requestStarted(QWebEngineUrlRequestJob* job) override;

  // Registers the scheme; must run before QApplication exists.
  static void registerScheme();

 private:
  std::shared_ptr<const Previews> previews_;
};

}  // namespace calvara
