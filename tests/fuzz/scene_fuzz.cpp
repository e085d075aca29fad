// Fuzzes the scene and prefab loader: the input is both a scene file and a prefab file (so it may
// use itself as a prefab). Any outcome but objects or a ContentError is a fault.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/scene_loader.h"
#include "tests/engine/core/probe.h"

namespace {

enum class Shade { Light, Dark };

}  // namespace

CW_ENUM_NAMES(Shade, "Light", "Dark");

namespace {

// The field kinds Probe lacks: a bounded number, an enumeration, lists of numbers and texts.
class FuzzFields : public cw::Component {
 public:
  int count = 0;
  Shade shade = Shade::Light;
  std::vector<float> weights;
  std::vector<std::string> names;
  static void Describe(cw::TypeBuilder<FuzzFields>& t) {
    t.Field("count", &FuzzFields::count, 0, 20000);
    t.Field("shade", &FuzzFields::shade);
    t.Field("weights", &FuzzFields::weights);
    t.Field("names", &FuzzFields::names);
  }
};

const std::filesystem::path& ContentDir() {
  static const std::filesystem::path dir = [] {
    const auto d = std::filesystem::temp_directory_path() / ("cw_fuzz_scene_" + std::to_string(getpid()));
    std::filesystem::create_directories(d / "scenes");
    std::filesystem::create_directories(d / "prefabs");
    return d;
  }();
  return dir;
}

void Write(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cw::test::RegisterProbe();
  cw::Registry::Add<FuzzFields>("FuzzFields");
  const std::filesystem::path& dir = ContentDir();
  Write(dir / "scenes" / "fuzz.json", data, size);
  Write(dir / "prefabs" / "fuzz.json", data, size);
  cw::World world(cw::WorldOptions{dir.string()});
  try {
    cw::BuildScene(world, dir.string(), "fuzz");
  } catch (const cw::ContentError&) {
  }
  try {
    cw::BuildPrefab(world, dir.string(), "fuzz");
  } catch (const cw::ContentError&) {
  }
  cw::test::Calls().clear();
  return 0;
}
