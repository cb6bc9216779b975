/*
 * Builds the window around a web view whose page talks to the program through the bridge, and
 * decides when the window may close. A close is a round trip: closeEvent holds it back and emits
 * an event through the bridge, and closeAllowed later closes the window for good. Whether the page
 * can take part is tracked from its load and renderer signals.
 */
#include "backend/shell/main_window.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <utility>

#include "backend/shell/app_identity.h"
#include "backend/shell/bridge.h"
#include "backend/shell/web_page.h"

namespace calvara {

MainWindow::MainWindow(QWebEngineProfile* profile, Bridge* bridge, ConfirmDialog confirm)
    : view_(new QWebEngineView), bridge_(bridge) {
  setWindowTitle(QString::fromUtf8(kWindowTitle));
  resize(1280, 800);
  setMinimumSize(1024, 680);

  // The view is the page's parent, which is also the widget WebPage hands to the confirm dialog.
  auto* page = new WebPage(profile, view_, std::move(confirm));
  auto* channel = new QWebChannel(page);
  // Registered before load() below, so the object is there when the page's script connects.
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
  connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) { pageAnswers_ = ok; });
  connect(page, &QWebEnginePage::renderProcessTerminated, this, [this] { pageAnswers_ = false; });
  // window.close() from the page takes the same road as the window's own close button.
  connect(page, &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
  page->load(QUrl(kStartUrl));
}

void MainWindow::closeAllowed() {
  closeAllowed_ = true;
  // After the command's answer has gone out.
  QTimer::singleShot(0, this, &QWidget::close);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Until the first load succeeds pageAnswers_ is false, so a close during start-up goes through
  // at once.
  if (closeAllowed_ || !pageAnswers_) {
    event->accept();
    return;
  }
  event->ignore();
  bridge_->emitEvent(QStringLiteral("close-requested"), QString());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // A maximised or full-screen window on a smaller screen takes the screen's size.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  // A 900 × 700 event gives 1024 × 700, and the resize runs after this event has been handled.
  const QSize wanted = event->size().expandedTo(minimumSize());
  if (wanted != event->size()) {
    QTimer::singleShot(0, this, [this, wanted] { resize(wanted); });
  }
}

void MainWindow::bringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

}  // namespace calvara
