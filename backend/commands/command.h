// What a command is: a name, typed named arguments, whether it must run on the GUI thread, and
// a body that takes checked JSON arguments and returns a JSON value or one Portuguese message.
// The context carries what bodies need from the platform, so tests can bring their own.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/commands/path_grants.h"
#include "backend/commands/previews.h"
#include "core/util/json_args.h"
#include "core/util/result.h"
#include "files/document_store.h"
#include "files/image_export.h"
#include "files/recovery.h"
#include "runner/run_solver.h"

namespace calvara {

// A native file chooser: a title, one filter (its name and extensions without dots) and, for
// saving, a proposed file name. Returns the chosen path, or nothing when the user cancelled.
struct FileDialogRequest {
  std::string title;
  std::string filterName;
  std::vector<std::string> extensions;
  std::string proposedName;  // save dialogs only
};
using FileDialog = std::function<std::optional<std::string>(const FileDialogRequest&)>;

// The school file named on the command line ("Abrir com"), kept until the UI asks for it.
class FileToOpen {
 public:
  void set(std::string path) {
    std::lock_guard lock(mutex_);
    path_ = std::move(path);
  }
  std::optional<std::string> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(path_, std::nullopt);
  }

 private:
  std::mutex mutex_;
  std::optional<std::string> path_;
};

// The open school's latest unsaved version as the page last handed it over, for the recovery
// copy written when a signal ends the program: by then the page may be gone.
class UnsavedSchool {
 public:
  void keep(RecoveryCopy copy) {
    std::lock_guard lock(mutex_);
    copy_ = std::move(copy);
  }
  void forget() {
    std::lock_guard lock(mutex_);
    copy_.reset();
  }
  std::optional<RecoveryCopy> get() {
    std::lock_guard lock(mutex_);
    return copy_;
  }

 private:
  std::mutex mutex_;
  std::optional<RecoveryCopy> copy_;
};

struct CommandContext {
  // The per-user application data folder, or why it could not be resolved.
  std::function<Result<std::filesystem::path>()> dataFolder;
  FileOpener opener;
  SecondsClock clock;
  FileDialog openDialog;
  FileDialog saveDialog;
  // PNG bytes of an image the renderers cannot place themselves (a WebP logo), or why not.
  std::function<Result<std::string>(std::string_view bytes)> imageToPng;
  // Whether the platform can decode an image (a logo is checked before it is taken). Empty:
  // no image is taken.
  ImageDecoder decodeImage;

  // The engine runner's one run record, shared by every copy of the context.
  std::shared_ptr<SolverState> solverState = std::make_shared<SolverState>();
  // The per-user cache folder for the run files, or why it could not be resolved.
  std::function<Result<std::filesystem::path>()> runFolder;
  // The engine program, checked with findEngine, or why it is not there.
  std::function<Result<std::filesystem::path>()> enginePath;
  // Sends an event with a text payload to the user interface; safe from any thread.
  std::function<void(std::string_view name, std::string_view payload)> emitEvent;
  std::chrono::milliseconds forcedStopDelay = kForcedStopDelay;
  // Lets the window close: the user interface calls it once it has dealt with unsaved changes.
  std::function<void()> closeWindow;
  // The file the program was started with, shared by every copy of the context.
  std::shared_ptr<FileToOpen> fileToOpen = std::make_shared<FileToOpen>();
  // The files the user chose, the only ones schools and logos are read from or saved to; shared
  // by every copy of the context.
  std::shared_ptr<PathGrants> grants = std::make_shared<PathGrants>();
  // The printing page's preview, which the window's scheme serves; shared by every copy.
  std::shared_ptr<Previews> previews = std::make_shared<Previews>();
  // Asks the user a yes/no question in a native dialog; safe from any thread. Empty: no.
  std::function<bool(const std::string& question)> confirm;
  // Shared by every copy of the context.
  std::shared_ptr<UnsavedSchool> unsaved = std::make_shared<UnsavedSchool>();
};

// Why a path the user did not choose is refused, after the command's own prefix.
inline constexpr char kNotChosenReason[] =
    "Este ficheiro não foi escolhido por si (o Calvara só usa os ficheiros escolhidos ao abrir ou "
    "gravar, os recentes e o ficheiro com que é iniciado).";

// `args` is an object holding every declared argument with its declared type.
using CommandBody = Result<nlohmann::json> (*)(const CommandContext& context,
                                               const nlohmann::json& args);

// Where the window must run a command: most run on a command thread; those that make platform
// calls only the GUI thread may make (opening files, dialogs) run there; one that waits for
// minutes (an engine run) gets a thread apart, so it never holds up the others. Saves run one at
// a time in the order asked, on a thread that nothing else may hold up; renders, which take
// seconds on a large school, on threads of their own.
enum class CommandThread { kCommand, kSave, kRender, kGui, kLong };

// A command declares its arguments (checked before its body runs) and the TypeScript type of its
// answer, as the UI's catalogue says them.
struct CommandSpec {
  std::string_view name;
  std::vector<ArgSpec> args;
  std::string_view answer;
  CommandThread thread;
  CommandBody body;
};

// A declared string argument of a checked argument object.
inline const std::string& stringArg(const nlohmann::json& args, std::string_view name) {
  return args.find(name)->get_ref<const std::string&>();
}

}  // namespace calvara
