// Pictures and materials named in scene files stay inside the content folder.
#include "engine/ui/picture.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/material.h"

namespace cw {
namespace {

TEST(Pictures, NamesThatLeaveTheContentFolderAreRefused) {
  World world;
  // One name starts in a subfolder and climbs out later, so looking only at the start of a name
  // would miss it. The rule also covers what follows "material:".
  for (const char* name : {"../../../../etc/passwd", "/etc/passwd", "textures/../../secret.png",
                           "material:../materials/Brick", "material:/etc/passwd", "material:sub/dir"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(LoadPicture(world, name), ContentError);
  }
  for (const char* name : {"../materials/Brick", "sub/dir", ""}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(LoadMaterial(world, name), ContentError);
    EXPECT_THROW(LoadTexture(world, name), ContentError);
  }
  // A well-formed name still loads, so the refusals above can't come from a loader that rejects
  // everything.
  EXPECT_NE(LoadPicture(world, "icon:star").texture, nullptr);
}

}  // namespace
}  // namespace cw
