#pragma once
// A world with the UI installed and helpers to build small UIs in code.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/install.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/install.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_system.h"

namespace cw::test {

struct UiWorld {
  explicit UiWorld(int w = 1920, int h = 1080) {
    RegisterUiComponents();
    RegisterPlatformComponents();
    world.screen().width = w;
    world.screen().height = h;
    ui = &world.AddSubsystem<UiSystem>(world);
  }

  GameObject* Canvas(int sortOrder = 0) {
    GameObject* o = world.CreateObject("Canvas" + std::to_string(sortOrder));
    o->AddComponent<cw::Canvas>()->sortOrder = sortOrder;
    return o;
  }

  // A rectangle of `size` whose centre sits `pos` from the parent's centre.
  GameObject* Box(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, bool image = true) {
    GameObject* o = world.CreateObject(name, parent);
    Rect* r = o->AddComponent<Rect>();
    r->SetAnchoredPosition(pos);
    r->SetSizeDelta(size);
    if (image) o->AddComponent<Image>();
    return o;
  }

  Vec2 Centre(GameObject* o) { return ui->ScreenCentre(*o).value_or(Vec2(-1)); }

  void Tap(Vec2 px, int id = 1) {
    ui->InjectPointer(id, PointerPhase::Down, px);
    ui->InjectPointer(id, PointerPhase::Up, px);
    world.Step();
  }

  // Down at `from`, a few moves, up at `to`, all in one frame.
  void Drag(Vec2 from, Vec2 to, int id = 1) {
    ui->InjectPointer(id, PointerPhase::Down, from);
    for (int i = 1; i <= 4; ++i) ui->InjectPointer(id, PointerPhase::Move, from + (to - from) * (i / 4.0f));
    ui->InjectPointer(id, PointerPhase::Up, to);
    world.Step();
  }

  World world;
  UiSystem* ui;
};

// Writes content/scenes/NAME.json under a fresh folder and gives the folder.
std::string SceneFolder(const std::string& name, const std::string& json);

}  // namespace cw::test
