// A stand-in for calvara-solver in the runner's tests. The problem file is its script, one
// instruction a line, so each test says in its own problem text what the engine does:
//   err TEXT / errpart TEXT   TEXT on standard error, with / without a newline
//   out TEXT                  TEXT and a newline on standard output
//   outbulk N                 N lines of filler on standard output
//   errflood N                N progress lines {"attempt":1} … {"attempt":N} on standard error
//   errlong N                 one line of N bytes on standard error
//   resultfifo / stopfifo     a named pipe where the result file / the stop file belongs
//   result TEXT               TEXT (bytes as given) as the whole result file
//   copyinput / args / pid    the problem text / the arguments, one a line / its own process
//                             id, as the result file
//   sleep MS                  waits MS milliseconds
//   waitstop MS               waits until the stop file exists, at most MS milliseconds
//   helper PATH               leaves a process behind that holds both streams for 5 s and then
//                             creates PATH; its id is the result file
//   exit N / kill             ends with code N / by SIGKILL (the end of the script exits 0)
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace {

void writeResult(const char* path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) std::exit(90);
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) return 99;
  const char* input = argv[2];
  const char* output = argv[4];
  const char* stopFile = argv[6];
  std::ifstream in(input, std::ios::binary);
  const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t space = line.find(' ');
    const std::string op = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    const long number = std::atol(rest.c_str());
    if (op == "err") {
      writeAll(2, rest + "\n");
    } else if (op == "errpart") {
      writeAll(2, rest);
    } else if (op == "out") {
      writeAll(1, rest + "\n");
    } else if (op == "outbulk") {
      for (long i = 0; i < number; ++i) writeAll(1, std::string(99, 'x') + "\n");
    } else if (op == "errflood") {
      std::string batch;
      for (long i = 1; i <= number; ++i) {
        batch += "{\"attempt\":" + std::to_string(i) + "}\n";
        if (batch.size() > 64 * 1024 || i == number) {
          writeAll(2, batch);
          batch.clear();
        }
      }
    } else if (op == "errlong") {
      writeAll(2, std::string(static_cast<std::size_t>(number), 'x') + "\n");
    } else if (op == "resultfifo") {
      if (::mkfifo(output, 0600) != 0) return 97;
    } else if (op == "stopfifo") {
      if (::mkfifo(stopFile, 0600) != 0) return 97;
    } else if (op == "result") {
      writeResult(output, rest);
    } else if (op == "copyinput") {
      writeResult(output, script);
    } else if (op == "args") {
      std::string text;
      for (int i = 1; i < argc; ++i) text += std::string(argv[i]) + "\n";
      writeResult(output, text);
    } else if (op == "pid") {
      writeResult(output, std::to_string(::getpid()));
    } else if (op == "sleep") {
      std::this_thread::sleep_for(std::chrono::milliseconds(number));
    } else if (op == "waitstop") {
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(number);
      while (!std::filesystem::exists(stopFile) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    } else if (op == "helper") {
      const pid_t helper = ::fork();
      if (helper == 0) {
        ::sleep(5);
        std::ofstream(rest) << "fim";
        ::_exit(0);
      }
      writeResult(output, std::to_string(helper));
    } else if (op == "exit") {
      return static_cast<int>(number);
    } else if (op == "kill") {
      ::raise(SIGKILL);
    } else {
      return 98;
    }
  }
  return 0;
}
