/*
 * Writes one scene file into a new temporary folder, named by process id and a counter, so
 * repeated calls and parallel test processes do not collide.
 */
#include "ui_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace cw::test {

std::string SceneFolder(const std::string& name, const std::string& json) {
  static int n = 0;
  const auto dir =
      std::filesystem::temp_directory_path() / ("cw_ui_" + std::to_string(getpid()) + "_" + std::to_string(n++));
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / (name + ".json")) << json;
  return dir.string();
}

}  // namespace cw::test
