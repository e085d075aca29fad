// The render quality of a run: the command line over the stored setting over auto.
#include "app/quality_setting.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <variant>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"

namespace cw::app {
namespace {

TEST(QualitySetting, CommandLineOverStoredOverAuto) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / fmt::format("quality_{}", getpid());
  // Held in an optional so that the store can be closed before its folder is removed.
  std::optional<PreferenceStore> store(std::in_place, dir.string());
  const struct {
    const char* commandLine;
    // Nothing stored, a string or a number: the number stands for a setting saved with the wrong
    // type.
    std::optional<std::variant<std::string, int>> stored;
    const char* chosen;
    const char* warning;  // or empty
  } cases[] = {
      {"", std::nullopt, "auto", ""},
      {"", "low", "low", ""},
      {"", "auto", "auto", ""},
      {"high", "low", "high", ""},
      {"medium", "ultra", "medium", ""},  // the stored value is not even read
      {"", "ultra", "auto",
       "warning: the stored setting Quality is 'ultra'; it takes auto, low, medium or high: using auto"},
      {"", "High", "auto", "Quality is 'High'"},
      {"", "", "auto", "Quality is empty or a number"},
      {"", 2, "auto", "Quality is empty or a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    // Clears the value of the case before, which would otherwise still be stored in the nullopt
    // case's place.
    store->DeleteAll();
    if (c.stored && std::holds_alternative<int>(*c.stored))
      store->SetInt(kQualityKey, std::get<int>(*c.stored));
    else if (c.stored)
      store->SetString(kQualityKey, std::get<std::string>(*c.stored));
    LogCapture log;
    EXPECT_EQ(ChooseQuality(c.commandLine, *store), c.chosen);
    if (*c.warning) {
      // Stops here on a wrong count, since the next line reads the first entry.
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].find(c.warning), std::string::npos) << log.lines()[0];
    } else {
      // The first line is only streamed when the check fails, and then there is one.
      EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    }
  }
  // Closes the store before the folder under it goes.
  store.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cw::app
