// calvara: the desktop program. One window showing the UI from the asset table, the command
// layer on its channel, one instance per user.
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <QWebEngineProfile>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <future>
#include <memory>
#include <string_view>

#include "backend/assets/asset_table.h"
#include "backend/shell/app_identity.h"
#include "backend/shell/bridge.h"
#include "backend/shell/confirm_dialog.h"
#include "backend/shell/file_dialogs.h"
#include "backend/shell/main_window.h"
#include "backend/shell/png_image.h"
#include "backend/shell/quit_on_signals.h"
#include "backend/shell/request_filter.h"
#include "backend/shell/scheme_handler.h"
#include "backend/shell/single_instance.h"
#include "backend/shell/translations.h"
#include "files/document_store.h"

namespace calvara {
namespace {

std::string helpText() {
  return "Uso: calvara [FICHEIRO.horario]\n"
         "\n"
         "Abre a janela do Calvara, onde a escola elabora o horário semanal das turmas, da\n"
         "1.ª à 12.ª classe: os dados, a verificação, o cálculo do horário sem conflitos,\n"
         "os ajustes à mão e a impressão em PDF e XLSX. Com FICHEIRO, abre essa escola; se\n"
         "o Calvara já estiver aberto, a escola abre-se na janela que já existe.\n"
         "\n"
         "Opções:\n"
         "  -h, --help   mostra esta ajuda\n"
         "  --version    mostra a versão\n"
         "\n"
         "Para trabalhar sem janela: calvara-cli --help.\n"
         "\n" +
         backupsHelp() +
         "\n"
         "Exemplo: calvara escola.horario\n";
}

struct StartupError {
  QString message;
};

Result<std::filesystem::path> writableFolder(QStandardPaths::StandardLocation location) {
  const QString folder = QStandardPaths::writableLocation(location);
  if (folder.isEmpty()) return Error{"o sistema não indica nenhuma pasta do utilizador"};
  return std::filesystem::path(folder.toStdString());
}

// The engine beside the program or in the package's folder; a test may name a stand-in instead.
std::filesystem::path enginePath() {
  const QString standIn = qEnvironmentVariable("CALVARA_TEST_SOLVER");
  if (!standIn.isEmpty()) return std::filesystem::path(standIn.toStdString());
  return enginePathFor(QCoreApplication::applicationDirPath().toStdString());
}

CommandContext platformContext() {
  CommandContext context;
  context.runFolder = [] { return writableFolder(QStandardPaths::CacheLocation); };
  context.enginePath = [engine = enginePath()] { return findEngine(engine); };
  context.dataFolder = [] { return writableFolder(QStandardPaths::AppDataLocation); };
  context.opener = [](const std::filesystem::path& path) -> Status {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())))) {
      return okStatus();
    }
    return Error{"o sistema não tem nenhum programa para abrir este tipo de ficheiro"};
  };
  context.clock = systemSecondsClock();
  context.imageToPng = imageAsPng;
  context.decodeImage = decodeImage;
  const QString scriptedAnswers = qEnvironmentVariable("CALVARA_TEST_DIALOG_ANSWERS");
  const FileDialogs dialogs =
      scriptedAnswers.isEmpty() ? qtFileDialogs() : scriptedFileDialogs(scriptedAnswers);
  context.openDialog = dialogs.open;
  context.saveDialog = dialogs.save;
  context.grants = std::make_shared<PathGrants>(context.dataFolder);
  return context;
}

// A question a command thread asks, put on the GUI thread over the window; no once the event
// loop has ended, so a command still waiting for an answer never holds up the exit.
std::function<bool(const std::string&)> questionOnGuiThread(
    ConfirmDialog dialog, std::shared_ptr<MainWindow*> window,
    std::shared_ptr<std::atomic<bool>> closing) {
  return [dialog, window, closing](const std::string& question) {
    const QString text = QString::fromStdString(question);
    if (QThread::currentThread() == qApp->thread()) return dialog(*window, text);
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> answered = answer->get_future();
    QMetaObject::invokeMethod(
        qApp, [=] { answer->set_value(!closing->load() && dialog(*window, text)); },
        Qt::QueuedConnection);
    while (answered.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
      if (closing->load()) return false;
    }
    return answered.get();
  };
}

QIcon appIcon() {
  const Asset* asset = findAsset("/calvara.png");
  const auto bytes = asset ? decompressAsset(*asset) : std::nullopt;
  QPixmap pixmap;
  if (bytes) pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), bytes->size());
  return QIcon(pixmap);
}

int run(int argc, char** argv) {
  // Chromium's sandbox refuses to start as root; users are never root, CI and containers are.
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  SchemeHandler::registerScheme();
  QApplication::setApplicationName(kAppId);
  QApplication::setOrganizationName(QString());
  QApplication::setApplicationVersion(CALVARA_VERSION);
  // The window's class is the application name, as the desktop entry's StartupWMClass says;
  // Wayland matches the desktop entry by this name instead.
  QApplication::setDesktopFileName(QStringLiteral("calvara"));
  QApplication app(argc, argv);
  installQtTranslations(app);

  // "calvara FILE" opens that school; a second start hands the file to the running window.
  QStringList files;
  for (const QString& argument : app.arguments().mid(1)) {
    if (!argument.startsWith('-')) files << QFileInfo(argument).absoluteFilePath();
  }
  SingleInstance instance;
  if (instance.forwardToRunningInstance(files)) return 0;
  QString listenError;
  if (!instance.listen(&listenError)) throw StartupError{listenError};
  if (!findAsset("/index.html")) throw StartupError{"a interface não está incluída no programa"};

  app.setWindowIcon(appIcon());
  auto* profile = new QWebEngineProfile(QStringLiteral("calvara"), &app);
  CommandContext context = platformContext();
  profile->installUrlSchemeHandler(kScheme, new SchemeHandler(context.previews, profile));
  profile->setUrlRequestInterceptor(new RequestFilter(profile));

  if (!files.isEmpty()) context.fileToOpen->set(files.first().toStdString());
  // What the page last handed over goes to the recovery copy; the page itself may be gone.
  quitOnSignals(app, [unsaved = context.unsaved, dataFolder = context.dataFolder()] {
    const std::optional<RecoveryCopy> copy = unsaved->get();
    if (copy && dataFolder) static_cast<void>(writeRecoveryCopy(*dataFolder, *copy));
  });
  // Run files left by a run whose program was killed; a run of calvara-cli keeps its own.
  if (const Result<std::filesystem::path> runFolder = context.runFolder()) {
    removeAbandonedRunFiles(*runFolder);
  }
  const std::shared_ptr<SolverState> solverState = context.solverState;
  const std::shared_ptr<FileToOpen> fileToOpen = context.fileToOpen;
  // The window is made after the bridge it shows; close_window reaches it through this.
  auto windowSlot = std::make_shared<MainWindow*>(nullptr);
  context.closeWindow = [windowSlot] {
    if (*windowSlot) (*windowSlot)->closeAllowed();
  };
  const QString scriptedConfirms = qEnvironmentVariable("CALVARA_TEST_CONFIRM_ANSWERS");
  const ConfirmDialog confirm =
      scriptedConfirms.isEmpty() ? qtConfirmDialog() : scriptedConfirmDialog(scriptedConfirms);
  const auto closing = std::make_shared<std::atomic<bool>>(false);
  context.confirm = questionOnGuiThread(confirm, windowSlot, closing);
  auto* bridge = new Bridge(std::move(context), &app);
  MainWindow window(profile, bridge, confirm);
  *windowSlot = &window;
  QObject::connect(&instance, &SingleInstance::activated, &window,
                   [&window, bridge, fileToOpen](const QStringList& forwarded) {
                     window.bringToFront();
                     if (forwarded.isEmpty()) return;
                     // The file waits here until the page takes it, so a page still loading
                     // takes it when it starts; the page opens it only on the welcome screen.
                     fileToOpen->set(forwarded.first().toStdString());
                     bridge->emitEvent("open-file", forwarded.first());
                   });
  window.show();
  const int exitCode = app.exec();
  closing->store(true);
  *windowSlot = nullptr;
  // An engine must not outlive the window, and no command may outlive the bridge it runs in.
  solverState->shutDown();
  bridge->waitForCommands();
  return exitCode;
}

}  // namespace
}  // namespace calvara

int main(int argc, char** argv) {
  // Answered before any window or web engine starts, so a terminal without a display gets them.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::fputs(calvara::helpText().c_str(), stdout);
      return 0;
    }
    if (argument == "--version") {
      std::printf("calvara %s\n", CALVARA_VERSION);
      return 0;
    }
  }
  try {
    return calvara::run(argc, argv);
  } catch (const calvara::StartupError& e) {
    std::fprintf(stderr, "erro ao iniciar a aplicação: %s\n", e.message.toUtf8().constData());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "erro ao iniciar a aplicação: %s\n", e.what());
  }
  return 1;
}
