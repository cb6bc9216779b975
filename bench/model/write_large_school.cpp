// Writes the generated large school to a file, for the measurements that run outside C++
// (the WebAssembly core under node, the real window). Usage: bench_write_large_school OUT
#include <fstream>
#include <iostream>

#include "core/model/document_format.h"
#include "large_school.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: bench_write_large_school OUT\n";
    return 2;
  }
  std::ofstream(argv[1], std::ios::binary) << calvara::writeDocument(calvara::bench::largeSchool());
  return 0;
}
