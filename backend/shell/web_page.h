// The window's page: loads only the program's own scheme and opens no other window.
#pragma once

#include <QWebEnginePage>

namespace calvara {

class WebPage : public QWebEnginePage {
  Q_OBJECT
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
};

}  // namespace calvara
