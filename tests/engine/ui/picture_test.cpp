// Pictures and materials named in scene files stay inside the content folder.
#include "engine/ui/picture.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"

namespace cw {
namespace {

TEST(Pictures, NamesThatLeaveTheContentFolderAreRefused) {
  for (const char* name : {"../../../../etc/passwd", "/etc/passwd", "textures/../../secret.png",
                           "material:../materials/Brick", "material:/etc/passwd", "material:sub/dir"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(LoadPicture(name, CW_CONTENT_DIR), ContentError);
  }
  for (const char* name : {"../materials/Brick", "sub/dir", ""}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(LoadMaterial(name), ContentError);
    EXPECT_THROW(LoadTexture(name), ContentError);
  }
  EXPECT_NE(LoadPicture("icon:star", CW_CONTENT_DIR).texture, nullptr);
}

}  // namespace
}  // namespace cw
