/*
 * Reads /proc/meminfo entry by entry until the available count decides.
 */
#include "available_memory.hpp"

#include <fstream>
#include <limits>
#include <string>

namespace zahlwerk {

bool FitsInAvailableMemory(std::int64_t bytes) {
  std::ifstream counts("/proc/meminfo");
  std::string name;
  std::int64_t kilobytes = 0;
  while (counts >> name >> kilobytes) {
    if (name == "MemAvailable:") return bytes / 1024 <= kilobytes;
    // Skips the unit, which would otherwise be read as the next name.
    counts.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return true;
}

}  // namespace zahlwerk
