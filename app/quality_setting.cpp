/*
 * Picks the first usable quality text: a given command line is returned unchecked, while a stored
 * value must pass ParseQualityTier.
 */
#include "app/quality_setting.h"

#include <fmt/format.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "engine/render/render_quality.h"

namespace cw::app {

std::string ChooseQuality(const std::string& commandLine, const PreferenceStore& store) {
  if (!commandLine.empty()) return commandLine;
  if (!store.HasKey(kQualityKey)) return "auto";
  const std::string stored = store.GetString(kQualityKey);
  // Only the success of the parse counts here: the caller gets the text itself, not `tier`.
  std::optional<QualityTier> tier;
  if (!stored.empty() && ParseQualityTier(stored, tier)) return stored;
  Warn(fmt::format("the stored setting {} is {}; it takes auto, low, medium or high: using auto", kQualityKey,
                   stored.empty() ? "empty or a number" : "'" + stored + "'"));
  return "auto";
}

}  // namespace cw::app
