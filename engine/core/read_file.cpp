/*
 * Reads in 64 KiB binary chunks until fread returns 0, then ferror tells the end from a failure;
 * an empty file gives an empty string.
 */
#include "engine/core/read_file.h"

#include <cstdio>
#include <memory>

namespace cw {

std::optional<std::string> ReadFile(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return std::nullopt;
  std::string bytes;
  char chunk[1 << 16];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, n);
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

}  // namespace cw
