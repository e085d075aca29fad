#pragma once
// Our own picture icons, drawn from shapes at start-up: white on transparent, tinted by the image.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class Texture;

// The icon called `name` (one of IconNames()), or nullptr for an unknown name. One meaning each: check is yes / go on,
// close is no / close this card, star the newest level and a reward.
std::shared_ptr<Texture> MakeIcon(std::string_view name);
// Every icon name MakeIcon knows.
const std::vector<std::string>& IconNames();

}  // namespace cw
