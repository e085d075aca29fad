// The preference store in the browser: the page reads the IndexedDB store into memory before the
// game starts (web/shell.js), and each save is one IndexedDB transaction. The browser commits a
// page's transactions in the order they were made, so a later save never lands under an earlier one.
// Only the default data folder is the browser's store; any other (a script's own) is kept in memory.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/preference_file.h"
#include "engine/platform/preference_store.h"

namespace cw::prefs {
namespace {

// What the page read: a JSON object of the stored values, or {"refused": "why"} when the browser
// keeps no storage for the page (private browsing, no quota, storage turned off).
EM_JS(char*, ReadPageStore, (), {
  const text = JSON.stringify(Module.storedPrefs || {refused : "the page did not read its store"});
  return stringToNewUTF8(text);
});

EM_JS(void, WritePageStore, (const char* changes, bool clearAll),
      { Module.savePrefs(JSON.parse(UTF8ToString(changes)), clearAll); });

}  // namespace

// The page's store: each save is handed to the page.
struct Keeper {};

StoreFile::StoreFile(const std::string& dataDir, Values& values) {
  values.clear();
  if (dataDir != PreferenceStore::DefaultDataDir()) return;
  const std::unique_ptr<char, decltype(&std::free)> text(ReadPageStore(), &std::free);
  const nlohmann::json stored = nlohmann::json::parse(text.get(), nullptr, false);
  if (!stored.is_object() || stored.contains("refused")) {
    Warn(
        fmt::format("preference store: the browser keeps no storage for this page ({}); progress is kept in memory "
                    "only",
                    stored.is_object() ? stored["refused"].get<std::string>() : "unreadable"));
    return;
  }
  for (const auto& [key, value] : stored.items()) {
    if (value.is_number_integer())
      values[key] = value.get<int64_t>();
    else if (value.is_string())
      values[key] = value.get<std::string>();
  }
  keeper_ = std::make_unique<Keeper>();
  path_ = "indexeddb:castlewright/prefs";
}

StoreFile::~StoreFile() = default;

void StoreFile::Save(const Changes& changes, bool clearAll) {
  if (!keeper_) return;  // in memory only: nothing to write to
  // {"key": {"value": 3, "raise": true}, "gone": {"value": null}}
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, change] : changes) {
    nlohmann::json& entry = out[key] = {{"value", nullptr}, {"raise", change.raise}};
    if (!change.value) continue;
    if (const auto* number = std::get_if<int64_t>(&*change.value))
      entry["value"] = *number;
    else if (const auto* text = std::get_if<std::string>(&*change.value))
      entry["value"] = *text;
  }
  WritePageStore(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str(), clearAll);
}

}  // namespace cw::prefs
