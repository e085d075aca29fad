#include "engine/render/offscreen_memory.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace cw {
namespace {

// Measured with Mesa's software renderer: 20 bytes a pixel without multisampling, 43 with it.
constexpr uint64_t kBytesPerPixel = 44;
constexpr uint64_t kMostBytes = uint64_t{2} << 30;

// The memory the system can give without swapping, in bytes: MemAvailable, else the free pages.
uint64_t AvailableBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string name;
  uint64_t kib = 0;
  while (meminfo >> name >> kib) {
    if (name == "MemAvailable:") return kib * 1024;
    meminfo.ignore(64, '\n');
  }
  const long pages = sysconf(_SC_AVPHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  return pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) : kMostBytes;
}

}  // namespace

uint64_t OffscreenFrameBytes(int width, int height) {
  return static_cast<uint64_t>(std::max(width, 0)) * static_cast<uint64_t>(std::max(height, 0)) * kBytesPerPixel;
}

uint64_t OffscreenFrameBudget() {
  return std::min(AvailableBytes() / 2, kMostBytes);
}

}  // namespace cw
