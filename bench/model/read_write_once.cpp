// Reads and writes a school file a given number of times, for instruction counts under
// callgrind (repeatable on a loaded machine, unlike wall times).
// Usage: bench_read_write_once SCHOOL.horario [TIMES]
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "core/model/document_format.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: bench_read_write_once SCHOOL.horario [TIMES]\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  const int times = argc == 3 ? std::stoi(argv[2]) : 1;
  size_t total = 0;
  for (int i = 0; i < times; ++i) {
    auto doc = calvara::readDocument(text);
    if (!doc) {
      std::cerr << doc.error() << "\n";
      return 1;
    }
    total += calvara::writeDocument(*doc).size();
  }
  std::cout << total << "\n";
  return 0;
}
