// A stand-in engine for timing the runner alone: its problem file holds the path of a result
// file, which it copies to the output path at once.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 7) return 99;
  std::ifstream problem(argv[2]);
  std::string source;
  std::getline(problem, source);
  std::ifstream in(source, std::ios::binary);
  std::ofstream(argv[4], std::ios::binary) << in.rdbuf();
  std::cerr << "{\"phase\":\"heuristic\"}\n";
  return 0;
}
