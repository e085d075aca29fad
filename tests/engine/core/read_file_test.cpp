/*
 * Writes files to a temporary folder and checks that reading gives their exact bytes, an empty
 * string for an empty file, and nullopt for a missing path or a folder.
 */
#include "engine/core/read_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace cw {
namespace {

TEST(ReadFile, GivesEveryByteOrNothing) {
  const std::filesystem::path dir =
      std::filesystem::path(testing::TempDir()) / ("cw_read_file_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Larger than one read, with every byte value, NUL among them.
  std::string bytes;
  // 7 and 256 share no factor, so each 256 bytes in a row hold every value once.
  for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
  std::ofstream(dir / "data.bin", std::ios::binary) << bytes;
  std::ofstream(dir / "empty.txt");

  EXPECT_EQ(ReadFile((dir / "data.bin").string()), bytes);
  EXPECT_EQ(ReadFile((dir / "empty.txt").string()), "");
  EXPECT_EQ(ReadFile((dir / "missing.txt").string()), std::nullopt);
  EXPECT_EQ(ReadFile(dir.string()), std::nullopt) << "a folder is not a file";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cw
