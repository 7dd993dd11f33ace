#pragma once
// Whether the system can give a block of memory now: Linux grants far more than it has, and the
// program that touches it all is killed, so a large picture is asked for only where it fits.

#include <cstdint>

namespace zahlwerk {

// Whether `bytes` are at most what the kernel counts as available without swapping
// (MemAvailable in /proc/meminfo), which, unlike the free pages alone (sysconf's
// _SC_AVPHYS_PAGES), includes the caches it would drop for them. Any size fits where the count
// cannot be read.
bool FitsInAvailableMemory(std::int64_t bytes);

}  // namespace zahlwerk
