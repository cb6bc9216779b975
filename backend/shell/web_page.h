// The window's page: loads only the program's own scheme, opens no other window, and asks the
// page's window.confirm questions with the given dialog.
#pragma once

#include <QWebEnginePage>

#include "backend/shell/confirm_dialog.h"

namespace calvara {

class WebPage : public QWebEnginePage {
  Q_OBJECT
 public:
  WebPage(QWebEngineProfile* profile, QObject* parent, ConfirmDialog confirm);

 protected:
  bool javaScriptConfirm(const QUrl& securityOrigin, const QString& question) override;
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;

 private:
  ConfirmDialog confirm_;
};

}  // namespace calvara
