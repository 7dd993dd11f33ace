// Loaded into the program under test with LD_PRELOAD: malloc, calloc and realloc answer null, as
// on a machine out of memory, for every request larger than ZAHLWERK_FAIL_ALLOCATIONS_ABOVE bytes;
// the others go to the C library's allocator. Memory the program maps for itself (the window's
// shared backing store) is left alone.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t bytes);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t bytes);
}

namespace {

std::size_t Limit = SIZE_MAX;

// Runs as the library is loaded, before the program's own code; getenv allocates nothing.
__attribute__((constructor)) void ReadLimit() {
  if (const char* text = std::getenv("ZAHLWERK_FAIL_ALLOCATIONS_ABOVE"))
    Limit = std::strtoull(text, nullptr, 10);
}

bool Refused(std::size_t bytes) {
  if (bytes <= Limit) return false;
  errno = ENOMEM;
  return true;
}

}  // namespace

extern "C" {

void* malloc(std::size_t bytes) {
  return Refused(bytes) ? nullptr : __libc_malloc(bytes);
}

// A count and size whose product overflows are the C library's to refuse.
void* calloc(std::size_t count, std::size_t size) {
  const bool fits = size == 0 || count <= SIZE_MAX / size;
  return fits && Refused(count * size) ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t bytes) {
  return Refused(bytes) ? nullptr : __libc_realloc(memory, bytes);
}
}
