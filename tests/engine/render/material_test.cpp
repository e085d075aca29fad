// Materials: files, patterns and images, bad names failing the scene load, own copies at run time.
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_texture.h"
#include "render_fixture.h"

namespace cw {
namespace {

// Splices one component's JSON, unescaped, into a scene where Wall is a child of Castle. The
// argument must be a complete JSON object. The nesting gives the object the path /Castle/Wall,
// which the bad names test looks for in the load error.
std::string SceneWith(const std::string& component) {
  return R"({"objects": [{"name": "Castle", "children": [{"name": "Wall", "components": [)" + component + "]}]}]}";
}

TEST(Material, FilesGivePatternsImagesOffsetsAndTransparency) {
  test::ScratchContent content;
  // ScratchContent makes only the scenes and materials folders, so textures has to exist before
  // the PNG is written into it.
  std::filesystem::create_directories(content.dir() + "/textures");
  // Two RGBA pixels in one row, hence the stride of 8 bytes below. Byte 4 is the second pixel's
  // red, the 40 checked after loading.
  const uint8_t px[] = {10, 20, 30, 255, 40, 50, 60, 255};
  ASSERT_TRUE(stbi_write_png((content.dir() + "/textures/door.png").c_str(), 2, 1, 4, px, 8));
  content.Write("materials/Door.json", R"({"texture": "door", "textureOffset": [0.5, 0], "textureScale": [2, 3]})");
  content.Write("materials/Spots.json", R"({"texture": {"pattern": "dots", "colors": ["#ff0000", "#0000ff"]}})");
  // The last two hex digits are alpha: 0x80 is 128 of 255, about half, which is what makes Mist
  // transparent.
  content.Write("materials/Mist.json", R"({"color": "#ffffff80"})");
  World world(test::ContentAt(content.dir()));

  auto door = LoadMaterial(world, "Door");
  ASSERT_TRUE(door->texture);
  EXPECT_EQ(door->texture->width(), 2);
  EXPECT_EQ(door->texture->pixels()[4], 40);
  EXPECT_EQ(door->textureOffset, Vec2(0.5f, 0));
  EXPECT_EQ(door->textureScale, Vec2(2, 3));
  EXPECT_FALSE(door->IsTransparent());
  EXPECT_EQ(LoadMaterial(world, "Door"), door) << "loaded once, shared";

  // Two-colour pattern: only the chosen colours (and their blends) appear.
  const auto& spots = LoadMaterial(world, "Spots")->texture->pixels();
  // Red and blue both have zero green, so every blend of them does too. The flags are set only by
  // the pure colours: a mix such as (128, 0, 128) sets neither, so each colour must appear
  // unblended somewhere.
  bool red = false, blue = false;
  for (size_t i = 0; i < spots.size(); i += 4) {
    EXPECT_EQ(spots[i + 1], 0);
    red |= spots[i] == 255 && spots[i + 2] == 0;
    blue |= spots[i] == 0 && spots[i + 2] == 255;
  }
  EXPECT_TRUE(red && blue);

  EXPECT_TRUE(LoadMaterial(world, "Mist")->IsTransparent());
  EXPECT_EQ(FindMaterial(world, "NoSuchMaterial"), nullptr);

  // Scenes name materials plainly or as asset references; renderers share the loaded one.
  content.Write("scenes/doors.json", R"({"objects": [
    {"name": "A", "components": [{"type": "MeshRenderer", "material": "Door"}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "material": "material:Door"}]}]})");
  // Registers MeshRenderer, which the scene names, before the load. Passing false leaves out
  // offscreen drawing, so this needs no GPU.
  test::SetUpRendering(world, false);
  ASSERT_TRUE(world.LoadSceneNow("doors")) << world.loadError();
  EXPECT_EQ(world.Find("A")->GetComponent<MeshRenderer>()->sharedMaterial(), door);
  EXPECT_EQ(world.Find("B")->GetComponent<MeshRenderer>()->sharedMaterial(), door);
}

TEST(Material, AssetsBelongToTheWorldThatLoadedThemAndUnloadFreesThem) {
  test::ScratchContent content;
  content.Write("materials/Door.json", R"({"color": "#ff0000"})");
  // A weak pointer watches the material without keeping it alive, so expiry shows when the last
  // owner lets go.
  std::weak_ptr<Material> first;
  {
    World world(test::ContentAt(content.dir()));
    auto door = LoadMaterial(world, "Door");
    first = door;
    // Drops the test's own reference. While it lived, the material could not expire after
    // UnloadMaterial.
    door.reset();
    EXPECT_FALSE(first.expired()) << "the world keeps what it loaded";
    UnloadMaterial(world, "Door");
    EXPECT_TRUE(first.expired()) << "unloaded and used by nobody: freed";
    // The returned pointer is a temporary, so only the world's reference keeps the material alive
    // for lock() on the next line.
    first = LoadMaterial(world, "Door");
    EXPECT_EQ(LoadMaterial(world, "Door"), first.lock()) << "loaded again, once";
  }
  EXPECT_TRUE(first.expired()) << "released with its world";

  // A file changed between worlds is read afresh by the next one.
  content.Write("materials/Door.json", R"({"color": "#0000ff"})");
  World next(test::ContentAt(content.dir()));
  EXPECT_EQ(LoadMaterial(next, "Door")->color, Color(0, 0, 1, 1));
}

TEST(Material, EveryPatternIsMadeAndUnknownOnesAreNot) {
  for (const std::string& name : PatternNames()) {
    Color a, b;
    // Fills a and b by reference with the colours suited to this pattern.
    DefaultPatternColors(name, a, b);
    auto t = MakePattern(name, a, b);
    ASSERT_TRUE(t) << name;
    std::set<uint32_t> colours;
    const auto& p = t->pixels();
    // Packs red, green and blue into one number, leaving alpha out: (255, 0, 0) becomes 0xFF0000.
    // At least two distinct values show that a pattern was drawn, not a flat fill.
    for (size_t i = 0; i < p.size(); i += 4) colours.insert(p[i] << 16 | p[i + 1] << 8 | p[i + 2]);
    EXPECT_GE(colours.size(), 2u) << name;
  }
  EXPECT_EQ(MakePattern("zigzag", Color(1), Color(0)), nullptr);
}

TEST(Material, BadNamesFailTheSceneLoadNamingFileObjectAndField) {
  test::ScratchContent content;
  // This material file exists but its texture does not, so the error has to carry the texture's
  // name up through the material to the scene.
  content.Write("materials/Broken.json", R"({"texture": "missing_picture"})");
  content.Write("materials/Typo.json", R"({"colour": "#ffffff"})");
  // The field is written as component type, dot, field name. The reason need only occur somewhere
  // in the message.
  struct Case {
    std::string component, field, reason;
  } cases[] = {
      {R"({"type": "MeshRenderer", "mesh": "pyramid"})", "MeshRenderer.mesh", "unknown mesh kind \"pyramid\""},
      {R"({"type": "MeshRenderer", "material": "Marble"})", "MeshRenderer.material", "unknown material 'Marble'"},
      {R"({"type": "MeshRenderer", "material": "Broken"})", "MeshRenderer.material", "missing_picture"},
      {R"({"type": "MeshRenderer", "material": "Typo"})", "MeshRenderer.material", "colour"},
      {R"({"type": "ParticleSystem", "space": "galaxy"})", "ParticleSystem.space", "galaxy"},
      {R"({"type": "ParticleSystem", "bursts": [{"time": 1, "cout": 3}]})", "ParticleSystem.bursts", "cout"},
  };
  for (const Case& c : cases) {
    content.Write("scenes/bad.json", SceneWith(c.component));
    // The same scene file is overwritten for each case, and a new world keeps errors and loaded
    // materials from carrying over.
    World world(test::ContentAt(content.dir()));
    test::SetUpRendering(world, false);
    EXPECT_FALSE(world.LoadSceneNow("bad")) << c.component;
    const std::string& error = world.loadError();
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("/Castle/Wall"), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(Material, ChangingARenderersMaterialGivesItItsOwnCopy) {
  World world;
  RegisterRenderComponents();
  auto shared = std::make_shared<Material>();
  shared->textureOffset = Vec2(0.1f, 0);
  MeshRenderer* a = world.CreateObject("A")->AddComponent<MeshRenderer>();
  MeshRenderer* b = world.CreateObject("B")->AddComponent<MeshRenderer>();
  a->SetMaterial(shared);
  b->SetMaterial(shared);

  // The first call to material() swaps in a copy that starts from the shared values, and the next
  // call changes that same copy: offset 0.1 + 0.5 gives 0.6.
  a->material().color = Color(1, 0, 0, 1);
  a->material().textureOffset.x += 0.5f;
  EXPECT_NE(a->sharedMaterial(), shared);
  EXPECT_EQ(a->sharedMaterial()->textureOffset, Vec2(0.6f, 0));
  // The shared material still has its default white, so neither the red nor the offset reached b.
  EXPECT_EQ(shared->color, Color(1));
  EXPECT_EQ(b->sharedMaterial(), shared);

  // Assigning shares again; the next change copies again.
  a->SetMaterial(shared);
  EXPECT_EQ(a->sharedMaterial(), shared);
  a->material().color = Color(0, 1, 0, 1);
  EXPECT_EQ(shared->color, Color(1));
}

}  // namespace
}  // namespace cw
