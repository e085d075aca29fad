// The browser's entry. The page (web/shell.js) turns its address into the command line
// (?script=level3&level=2 becomes --script /castlewright/playthrough/level3.script --level 2) and
// the browser runs one frame per animation frame. The game's log goes to the console unchanged;
// the page hears when the scene changes and when the run ends.
#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/boot.h"
#include "app/finger.h"
#include "app/script_runner.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace {

// The page's folder of the game's files, packed at build time (web/CMakeLists.txt).
constexpr const char* kContentDir = "/castlewright/content";

// A script plays ahead of the display, on its fixed frame time: the frames that fit in about 12 ms,
// at most 8, per frame of the display, and only the last of them is drawn.
constexpr double kScriptBudgetMs = 12;
constexpr int kScriptFramesPerDisplay = 8;

std::unique_ptr<cw::app::Session> session;
bool scripted = false;
std::string sceneShown;

void Frame();

EM_JS(void, TellPage, (const char* event, const char* detail), {
  if (Module.onGameEvent) Module.onGameEvent(UTF8ToString(event), UTF8ToString(detail));
});

bool escapeHeld = false;  // the back button's Escape, let go after the frame that sees it

void PushEscape(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = SDLK_ESCAPE;
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&e);
}

void Push(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

// A hidden tab gets no animation frames: the game is told at once and runs one frame, in which it
// pauses and saves, as a phone's app does on its way to the background.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (!session) return EM_FALSE;
  if (e->hidden) {
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);
    Frame();
  } else {
    Push(SDL_APP_WILLENTERFOREGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);
  }
  return EM_FALSE;
}

void End(int code) {
  emscripten_cancel_main_loop();
  session.reset();
  TellPage("end", std::to_string(code).c_str());
}

// The game's frames for one frame of the display; false once the run is over.
bool PlayFrames() {
  if (!scripted) return session->Frame();
  cw::Renderer* renderer = cw::FindRenderer(session->world());
  const double start = emscripten_get_now();
  for (int n = 1;; ++n) {
    const bool last = n == kScriptFramesPerDisplay || emscripten_get_now() - start >= kScriptBudgetMs;
    if (renderer) renderer->SetDrawing(last);
    if (!session->Frame()) return false;
    if (last) return true;
  }
}

void Frame() {
  try {
    const bool letGo = escapeHeld;
    if (PlayFrames()) {
      if (letGo) {
        PushEscape(SDL_KEYUP);
        escapeHeld = false;
      }
      const std::string& scene = session->world().activeScene();
      if (scene != sceneShown) TellPage("scene", (sceneShown = scene).c_str());
      return;
    }
    End(session->Finish(std::cerr));
  } catch (const std::exception& e) {
    std::cerr << "castlewright: error: " << e.what() << "\n";
    End(2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  cw::AddLogSink([](int64_t, std::string_view line) { std::cout << line << std::endl; });
  cw::app::AppOptions options;
  std::optional<cw::app::Script> script;
  if (std::optional<int> code = cw::app::ReadLaunch(args, options, script, std::cout, std::cerr)) {
    TellPage("end", std::to_string(*code).c_str());
    return *code;
  }
  cw::WorldOptions world;
  world.contentDir = kContentDir;
  // A child's run asks new questions each launch; a script repeats exactly, on the fixed frame
  // time of a headless run, so it plays as it does on the desktop.
  if (!script) world.seed = std::random_device{}();
  if (script && options.frameTime == 0) options.frameTime = 1.0 / 60.0;
  scripted = script.has_value();
  session = std::make_unique<cw::app::Session>();
  try {
    if (std::optional<int> code = session->Open(options, script, world, std::cerr)) {
      session.reset();
      TellPage("end", std::to_string(*code).c_str());
      return *code;
    }
  } catch (const std::exception& e) {
    std::cerr << "castlewright: error: " << e.what() << "\n";
    session.reset();
    TellPage("end", "2");
    return 2;
  }
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  // 0: at the browser's own frame rate, through requestAnimationFrame; main returns at once.
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}

// Where a real finger must go to touch the object at `path` (as a script names it), for the
// browser tests to touch it through the browser: "x y" in the canvas's pixels, or "error: why".
// It only reads; the touch itself comes through the browser like any other.
extern "C" EMSCRIPTEN_KEEPALIVE const char* castlewright_locate(const char* path) {
  static std::string answer;
  if (!session) return (answer = "error: the game is not running").c_str();
  std::string why;
  cw::GameObject* o = cw::app::ResolvePath(session->world(), path, why);
  cw::Vec2 px;
  if (o)
    if (cw::app::Failure f = cw::app::Aim(session->world(), *o, true, px)) why = *f;
  answer = o && why.empty() ? std::to_string(px.x) + " " + std::to_string(px.y) : "error: " + why;
  return answer.c_str();
}

// The browser's back button (web/page/shell.js): Escape, as Android's back key arrives, pressed now
// and let go after the next frame, so that the game sees the press.
extern "C" EMSCRIPTEN_KEEPALIVE void castlewright_back() {
  PushEscape(SDL_KEYDOWN);
  escapeHeld = true;
}
