#pragma once
// Pattern textures made in code, so that materials have patterns without image files.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace cw {

// Names of the patterns: stripes, dots, checks, bricks, wood, flowers, stars, hearts.
const std::vector<std::string>& PatternNames();
// A tiling 128x128 pattern in two colours (`a` the figure, `b` the ground), or nullptr for an
// unknown name.
std::shared_ptr<Texture> MakePattern(std::string_view pattern, Color a, Color b);
// The pattern's own two colours, used when a material names none.
void DefaultPatternColors(std::string_view pattern, Color& a, Color& b);

}  // namespace cw
