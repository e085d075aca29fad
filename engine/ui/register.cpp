/*
 * Makes the UI known to the engine: component types go into the registry, and a world gets its
 * UiSystem. The strings are the type names scenes use, as in "type": "Slider", so renaming one
 * breaks the scenes that name it.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/hold_button.h"
#include "engine/ui/image.h"
#include "engine/ui/install.h"
#include "engine/ui/rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/stick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace cw {

void RegisterUiComponents() {
  Registry::Add<Canvas>("Canvas");
  Registry::Add<Rect>("Rect");
  Registry::Add<Image>("Image");
  Registry::Add<Text>("Text");
  Registry::Add<Button>("Button");
  Registry::Add<HoldButton>("HoldButton");
  Registry::Add<Stick>("Stick");
  Registry::Add<Slider>("Slider");
  Registry::Add<CanvasGroup>("CanvasGroup");
}

void InstallUi(World& world, const EngineOptions& /*options*/) {
  world.AddSubsystem<UiSystem>(world);
}

}  // namespace cw
