/*
 * Counts the bytes that every operator new in the program hands out and refuses a request that
 * would pass the ceiling, by std::bad_alloc or, in the nothrow forms, by null. The operators all
 * lead to allocate and release, which share the atomic counters and a header in front of each
 * payload, so a block must come from one and go back through the other. Until setMemoryCeiling is
 * called the ceiling is SIZE_MAX and only the system's own refusal stops a request.
 */
#include "engine/memory_ceiling.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace calvara::engine {

namespace {

std::atomic<std::size_t> gUsed{0};
std::atomic<std::size_t> gCeiling{SIZE_MAX};
// Once the ceiling is hit, a reserve above it: freeing what the run built (some destructors
// allocate) and writing its answer need a little memory.
std::atomic<std::size_t> gReserve{0};
std::atomic<bool> gHit{false};

// Every block starts with a header of at least 16 bytes (so the payload keeps malloc's
// alignment); its last 16 bytes hold the payload size and the header size.
constexpr std::size_t kHeader = 16;

// The bytes are charged before the limit is tested, so two threads cannot both claim the same last
// room; a refusal takes the charge back. Only payload bytes count, not headers.
void* allocate(std::size_t n, std::size_t align, bool nothrow) {
  const std::size_t header = std::max(kHeader, align);
  const std::size_t before = gUsed.fetch_add(n, std::memory_order_relaxed);
  const std::size_t limit = gCeiling.load(std::memory_order_relaxed) +
                            (gHit.load(std::memory_order_relaxed) ? gReserve.load() : 0);
  void* block = nullptr;
  if (before + n <= limit && n <= SIZE_MAX - header - align) {
    // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes aligned to 64 take
    // a header of 64, and 164 rounds up to 192.
    block = align <= kHeader ? std::malloc(n + header)
                             : std::aligned_alloc(align, (n + header + align - 1) / align * align);
  }
  if (!block) {
    gUsed.fetch_sub(n, std::memory_order_relaxed);
    // Never cleared: the refused request still fails, but later ones may use the reserve.
    gHit = true;
    if (nothrow) return nullptr;
    throw std::bad_alloc();
  }
  char* payload = static_cast<char*>(block) + header;
  std::size_t* info = reinterpret_cast<std::size_t*>(payload - kHeader);
  info[0] = n;
  info[1] = header;
  return payload;
}

void release(void* p) noexcept {
  if (!p) return;
  char* payload = static_cast<char*>(p);
  const std::size_t* info = reinterpret_cast<const std::size_t*>(payload - kHeader);
  gUsed.fetch_sub(info[0], std::memory_order_relaxed);
  std::free(payload - info[1]);
}

}  // namespace

// The setting counts only when it is a whole positive number; otherwise a machine with 8 GiB gets
// 4 GiB, and a small one no less than 512 MiB.
std::size_t defaultMemoryCeiling() {
  if (const char* mb = std::getenv("CALVARA_SOLVER_MEMORY_MB")) {
    char* end = nullptr;
    unsigned long long value = std::strtoull(mb, &end, 10);
    if (end != mb && *end == '\0' && value > 0) return static_cast<std::size_t>(value) << 20;
  }
  const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page <= 0) return SIZE_MAX;
  return std::max<std::size_t>(static_cast<std::size_t>(pages) * page / 2, std::size_t{512} << 20);
}

void setMemoryCeiling(std::size_t bytes) {
  gCeiling = bytes;
  // A ceiling of 512 MiB keeps 64 MiB in reserve.
  gReserve = std::max<std::size_t>(bytes / 8, std::size_t{16} << 20);
}

std::size_t memoryCeiling() { return gCeiling.load(); }

std::size_t memoryInUse() { return gUsed.load(std::memory_order_relaxed); }

}  // namespace calvara::engine

using calvara::engine::allocate;
using calvara::engine::release;

void* operator new(std::size_t n) { return allocate(n, 0, false); }
void* operator new[](std::size_t n) { return allocate(n, 0, false); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate(n, 0, true); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate(n, 0, true); }
void* operator new(std::size_t n, std::align_val_t a) {
  return allocate(n, static_cast<std::size_t>(a), false);
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return allocate(n, static_cast<std::size_t>(a), false);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(n, static_cast<std::size_t>(a), true);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(n, static_cast<std::size_t>(a), true);
}
// Size and alignment arguments can be ignored, since the header holds what release needs.
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }
