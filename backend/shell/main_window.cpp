#include "backend/shell/main_window.h"

#include <QWebChannel>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "backend/shell/app_identity.h"
#include "backend/shell/bridge.h"
#include "backend/shell/web_page.h"

namespace calvara {

MainWindow::MainWindow(QWebEngineProfile* profile, Bridge* bridge) : view_(new QWebEngineView) {
  setWindowTitle(QString::fromUtf8(kWindowTitle));
  resize(1280, 800);
  setMinimumSize(1024, 680);

  auto* page = new WebPage(profile, view_);
  auto* channel = new QWebChannel(page);
  channel->registerObject("bridge", bridge);
  page->setWebChannel(channel);
  QWebEngineSettings* settings = page->settings();
  settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, true);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);
  settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  view_->setPage(page);
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  setCentralWidget(view_);
  page->load(QUrl(kStartUrl));
}

void MainWindow::bringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

}  // namespace calvara
