// Writes a generated school to a file: the large one, for the measurements that run outside C++
// (the WebAssembly core under node, the real window), or with --small the small one that
// tests/fixtures/small-school.horario holds. Usage: bench_write_large_school [--small] OUT
#include <fstream>
#include <iostream>
#include <string_view>

#include "bench/generated_school/generated_school.h"
#include "core/model/document_format.h"

int main(int argc, char** argv) {
  const bool small = argc == 3 && std::string_view(argv[1]) == "--small";
  if (argc != 2 && !small) {
    std::cerr << "usage: bench_write_large_school [--small] OUT\n";
    return 2;
  }
  const calvara::SchoolDocument doc =
      small ? calvara::bench::smallSchool() : calvara::bench::largeSchool();
  std::ofstream(argv[argc - 1], std::ios::binary) << calvara::writeDocument(doc);
  return 0;
}
