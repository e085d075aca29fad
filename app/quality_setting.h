#pragma once
// The render quality of a run: the command line's, else the one a grown-up or support stored.
#include <string>

namespace cw {
class PreferenceStore;
}

namespace cw::app {

// The preference store key of the stored render quality: "auto", "low", "medium" or "high".
inline constexpr const char* kQualityKey = "Quality";

// `commandLine` (--quality) when given, else the stored Quality, else "auto". A stored value that
// is none of the four warns, naming the key and the values it takes, and gives "auto".
std::string ChooseQuality(const std::string& commandLine, const PreferenceStore& store);

}  // namespace cw::app
