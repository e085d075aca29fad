// What differs between levels is data in the level files: a bad value in one of those fields fails
// the load with the file, the object and the field named.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/preference_store.h"
#include "game/game.h"

namespace cw::test {
namespace {

// Writes a small scene and a prefab into a temporary directory, loads them through the real game
// set-up and reads the error text. Each case puts one bad value into a component of the prefab;
// the load must fail, and the message must name the prefab file, the object's path in the scene
// and the field with what was expected of it.
TEST(LevelData, ABadValueNamesTheFileTheObjectAndTheField) {
  char pattern[] = "/tmp/cw_level_data_XXXXXX";
  // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
  const std::filesystem::path dir = mkdtemp(pattern);
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "prefabs");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the load reads it.
  const auto write = [&](const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; };
  // A level object holding one component with the given fields, in a prefab placed by the scene.
  const auto level = [](const std::string& type, const std::string& fields) {
    return R"({"name": "Level7", "components": [{"type": ")" + type + R"(", )" + fields + "}]}";
  };

  struct Case {
    const char* type;
    std::string fields;
    // Each of these must occur somewhere in the error; their order is not checked.
    std::vector<std::string> parts;
  };
  // One wrong element is enough to reject an array, and an explicit null is an error, not a
  // missing field.
  const Case cases[] = {
      {"Counter", R"("viewChanges": [3, "seven", 8])", {"Counter.viewChanges", "expected a whole number"}},
      {"Counter", R"("viewChanges": 3)", {"Counter.viewChanges", "expected an array"}},
      {"Counter", R"("logCounts": "yes")", {"Counter.logCounts", "expected true or false"}},
      {"Counter", R"("screen": "UI/Nowhere")", {"Counter.screen", "no object at path"}},
      {"Loader", R"("buildsCastle": 1)", {"Loader.buildsCastle", "expected true or false"}},
      {"PlacingObjects", R"("raiseBigPillars": "no")", {"PlacingObjects.raiseBigPillars", "expected true or false"}},
      {"FollowWayPoints",
       R"("stopAtDestination": null)",
       {"FollowWayPoints.stopAtDestination", "expected true or false"}},
      {"CranController", R"("startPose": 5)", {"CranController.startPose", "expected an object path"}},
  };
  {
    // World and store live in this inner block, so both are gone before the directory is removed.
    PreferenceStore store((dir / "data").string());
    World world(WorldOptions{dir.string()});
    InstallGame(world, store);
    write("scenes/game.json", R"({"objects": [{"name": "Levels", "children": [{"prefab": "level"}]}]})");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.fields);
      // Overwrites the same prefab for each case, so every load has to read the file anew.
      write("prefabs/level.json", level(c.type, c.fields));
      LogCapture log;
      EXPECT_FALSE(world.LoadSceneNow("game"));
      for (const std::string& part : std::vector<std::string>{"prefabs/level.json", "'/Levels/Level7'"})
        EXPECT_NE(world.loadError().find(part), std::string::npos) << world.loadError();
      for (const std::string& part : c.parts)
        EXPECT_NE(world.loadError().find(part), std::string::npos) << world.loadError();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cw::test
