// A ceiling on the memory the engine program allocates: past it, operator new throws
// std::bad_alloc, which the run turns into a result with status "error", instead of growing
// until the system kills the process. The replacement operators live in memory_ceiling.cpp,
// linked into calvara-solver alone, so tests and other programs keep the standard ones.
#pragma once

#include <cstddef>

namespace calvara::engine {

// Half of the physical memory, or the test-only setting CALVARA_SOLVER_MEMORY_MB when given.
std::size_t defaultMemoryCeiling();
void setMemoryCeiling(std::size_t bytes);
std::size_t memoryCeiling();
std::size_t memoryInUse();

}  // namespace calvara::engine
