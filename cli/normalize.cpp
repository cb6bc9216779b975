/*
 * Reads a school and saves it again without changing it in between, so the output has the form
 * writeDocument gives and not the input's own bytes.
 */
#include <iostream>

#include "commands.h"
#include "files.h"

namespace calvara::cli {
namespace {

constexpr std::string_view kOperands[] = {"FICHEIRO"};
constexpr Option kOptions[] = {
    {.name = "-o", .value = "SAÍDA", .help = "o ficheiro a gravar", .required = true},
    {.name = "--force", .help = "substitui SAÍDA quando já existe (fica uma cópia de segurança)"},
};
constexpr std::string_view kExamples[] = {
    "calvara-cli normalize recebida.horario -o escola.horario"};

int run(const CommandLine& line) {
  const auto doc = openSchool(line.operand(0));
  if (!doc) return 1;
  // Naming the input as the output also needs --force, since that file already exists.
  const Status written = writeSchool(*line.value("-o"), *doc, line.has("--force"));
  return written ? 0 : workFailed(written.error());
}

}  // namespace

const Command kNormalize = {
    .name = "normalize",
    .operands = kOperands,
    .options = kOptions,
    .summary = "Lê a escola e grava-a de novo na forma do ficheiro, como a janela a grava.",
    .examples = kExamples,
    .run = run,
};

}  // namespace calvara::cli
