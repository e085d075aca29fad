#pragma once
// A whole file read in one go, for content and assets.
#include <optional>
#include <string>

namespace cw {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace cw
