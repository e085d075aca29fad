/*
 * Turns SDL's event queue into per-frame lists of pointer, key and app events, and passes key
 * state on to the world's input. The accessors call Pump first, so whichever runs first in a frame
 * drains the queue and later ones read the same lists. SDL's events must be started before they
 * are read, and Pump and Push see to that through Start. Pad events go through Controller, and
 * Arrow merges d-pad and left stick into arrow keys using held flags that outlive the frame.
 */
#include "engine/platform/event_pump.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/log.h"
#include "engine/platform/sdl_library.h"

namespace cw {
namespace {

constexpr const char* kDirections[4] = {"left", "right", "up", "down"};
// A stick counts as pushed past half its travel and as let go again below a third of it.
constexpr float kStickOn = 0.5f, kStickOff = 0.35f;

// Empty when SDL has no name for the key; Pump drops such keys.
std::string KeyName(SDL_Keycode sym) {
  std::string name = Sdl()->GetKeyName(sym);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

// Mouse positions come in window points; high-DPI drawables have more pixels than points. An
// event of no window (pushed by a test) is taken as pixels.
Vec2 ToPixels(const Screen& s, Uint32 windowId, float x, float y) {
  const SdlLibrary& sdl = *Sdl();
  SDL_Window* window = sdl.GetWindowFromID(windowId);
  int ww = 0, wh = 0;
  if (window) sdl.GetWindowSize(window, &ww, &wh);
  // Also keeps a window of zero size from causing a division by zero below.
  if (ww <= 0 || wh <= 0) return {x, y};
  // With a window 800 points wide and a screen 1600 pixels wide, x = 100 becomes 200.
  return {x * s.width / ww, y * s.height / wh};
}

// The result indexes kDirections, dpad_ and stick_, so the three must keep the same order. -1
// sends the button on to KeyOfButton.
int DirectionOfButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return 0;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return 1;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return 2;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return 3;
    default:
      return -1;
  }
}

const char* KeyOfButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "pad a";
    case SDL_CONTROLLER_BUTTON_B:
      return "pad b";
    case SDL_CONTROLLER_BUTTON_X:
      return "pad x";
    case SDL_CONTROLLER_BUTTON_Y:
      return "pad y";
    case SDL_CONTROLLER_BUTTON_START:
      return "pad start";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "pad back";
    default:
      return nullptr;
  }
}

// Start and the destructor both use this, so that what is shut down matches what was started.
Uint32 Subsystems(bool controllers) {
  return SDL_INIT_EVENTS | (controllers ? SDL_INIT_GAMECONTROLLER : 0);
}

}  // namespace

EventPump::EventPump(World& world, bool controllers) : world_(world), controllers_(controllers) {
  if (controllers_) Start();
}

EventPump::~EventPump() {
  // A pump that never started holds nothing of SDL's, and Sdl() may be null then.
  if (!started_) return;
  const SdlLibrary& sdl = *Sdl();
  if (controllers_)
    for (int i = 0; i < sdl.NumJoysticks(); ++i)
      if (SDL_GameController* pad = sdl.GameControllerFromInstanceID(sdl.JoystickGetDeviceInstanceID(i)))
        sdl.GameControllerClose(pad);
  sdl.QuitSubSystem(Subsystems(controllers_));
}

bool EventPump::Start() {
  if (started_ || failed_) return started_;
  const SdlLibrary* sdl = Sdl();
  // Set ahead of the attempt so that both early returns leave it set; only success clears it.
  // Later calls then return at once and the warning is not repeated.
  failed_ = true;
  if (!sdl) {
    controllers_ = false;
    return false;
  }
  // Headless runs leave Ctrl-C and kill signals to the process as they are.
  if (!controllers_) sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (sdl->InitSubSystem(Subsystems(controllers_)) != 0) {
    Warn(std::string("cannot start SDL events: ") + sdl->GetError() + "; no input will be read");
    controllers_ = false;
    return false;
  }
  failed_ = false;
  started_ = true;
  return true;
}

std::string EventPump::Push(SDL_Event e) {
  if (!Start()) return "SDL's events could not be started (see the warning above)";
  const SdlLibrary& sdl = *Sdl();
  // SDL copies the event into its queue, so the local `e` may go away. Anything but 1 means it was
  // filtered out or failed.
  if (sdl.PushEvent(&e) != 1) return std::string("SDL would not take the event: ") + sdl.GetError();
  return {};
}

EventPump& EventPump::For(World& world) {
  // A pump already in the world wins, so one that should open controllers must be added before the
  // first call here.
  if (EventPump* pump = world.Get<EventPump>()) return *pump;
  return world.AddSubsystem<EventPump>(world, false);
}

const std::vector<PointerEventRaw>& EventPump::pointerEvents() {
  // The returned list is refilled in place by the next frame's pump, so a caller that needs the
  // events longer must copy them.
  Pump();
  return pointers_;
}
const std::vector<KeyEventRaw>& EventPump::keyEvents() {
  Pump();
  return keys_;
}
const std::vector<AppEvent>& EventPump::appEvents() {
  Pump();
  return app_;
}
bool EventPump::Happened(AppEvent e) {
  Pump();
  return std::find(app_.begin(), app_.end(), e) != app_.end();
}
bool EventPump::resized() {
  Pump();
  return resized_;
}

// `before` has to be worked out before the caller changes a flag. If the d-pad holds left and the
// stick joins in, before and now are both true and nothing is sent; the key goes up only when the
// second of them lets go.
void EventPump::Arrow(int d, bool before) {
  const bool now = dpad_[d] || stick_[d];
  if (now == before) return;
  keys_.push_back({kDirections[d], now});
  world_.input().SetKey(kDirections[d], now);
}

void EventPump::Controller(int sdlType, int which, int control, int value) {
  switch (sdlType) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index, but for a removed one it is an instance id,
      // hence the conversion here only. A pad that is already open is skipped, as a second open
      // would need a second close.
      if (controllers_ && !Sdl()->GameControllerFromInstanceID(Sdl()->JoystickGetDeviceInstanceID(which)))
        if (Sdl()->GameControllerOpen(which)) Log("game controller connected");
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (SDL_GameController* pad = Sdl()->GameControllerFromInstanceID(which)) Sdl()->GameControllerClose(pad);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = sdlType == SDL_CONTROLLERBUTTONDOWN;
      const Uint8 button = static_cast<Uint8>(control);
      if (const int d = DirectionOfButton(button); d >= 0) {
        const bool before = dpad_[d] || stick_[d];
        dpad_[d] = down;
        Arrow(d, before);
      } else if (const char* key = KeyOfButton(button)) {
        keys_.push_back({key, down});
        world_.input().SetKey(key, down);
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (control != SDL_CONTROLLER_AXIS_LEFTX && control != SDL_CONTROLLER_AXIS_LEFTY) break;
      const float v = static_cast<float>(value) / 32767.0f;
      const int negative = control == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 2;  // left, or up (SDL's y runs down)
      // One axis drives two opposite directions, each seeing its own way as positive. At -20000 on
      // the x axis, v is about -0.61, so left sees 0.61 and goes on while right sees -0.61 and is
      // off.
      for (int d : {negative, negative + 1}) {
        const float along = d == negative ? -v : v;
        const bool before = dpad_[d] || stick_[d];
        // The gap between the two thresholds keeps a stick resting near one of them from
        // flickering. At 0.4 a held direction stays held, but a released one does not start.
        stick_[d] = stick_[d] ? along > kStickOff : along > kStickOn;
        Arrow(d, before);
      }
      break;
    }
    default:
      break;
  }
}

void EventPump::Pump() {
  const int64_t frame = world_.time().frameCount();
  // Until something opens SDL (a window, the sound, a pushed event) there are no events to read.
  if (!started_ && (!SdlIfOpen() || !Start())) return;
  // Comes after the start check, so a frame in which SDL was not open yet is not marked as read,
  // and a later call in that frame can still read it.
  if (frame == pumpedFrame_) return;
  pumpedFrame_ = frame;
  pointers_.clear();
  keys_.clear();
  app_.clear();
  resized_ = false;
  const Screen& s = world_.screen();
  SDL_Event e;
  while (Sdl()->PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        world_.RequestQuit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        app_.push_back(AppEvent::WillEnterBackground);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        app_.push_back(AppEvent::DidEnterForeground);
        break;
      case SDL_WINDOWEVENT:
        // Sent for size changes made by the program as well as by the user.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized_ = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app_.push_back(AppEvent::FocusLost);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app_.push_back(AppEvent::FocusGained);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Auto-repeat of a held key is dropped, so one press gives one down event.
        if (e.key.repeat) break;
        const bool down = e.type == SDL_KEYDOWN;
        const std::string key = KeyName(e.key.keysym.sym);
        if (key.empty()) break;
        keys_.push_back({key, down});
        world_.input().SetKey(key, down);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches also arrive as synthetic mouse events; the finger events below cover them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        pointers_.push_back(
            {0, e.type == SDL_MOUSEBUTTONDOWN ? PointerEventRaw::Down : PointerEventRaw::Up,
             ToPixels(s, e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        break;
      case SDL_MOUSEMOTION:
        // Moves are reported whether or not the button is held, so a Move can come without a Down
        // before it.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        pointers_.push_back(
            {0, PointerEventRaw::Move,
             ToPixels(s, e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const auto kind = e.type == SDL_FINGERDOWN ? PointerEventRaw::Down
                          : e.type == SDL_FINGERUP ? PointerEventRaw::Up
                                                   : PointerEventRaw::Move;
        const int id = FingerSlot(e.tfinger.fingerId, kind == PointerEventRaw::Up);
        // SDL gives finger positions as fractions of the window, so they scale straight to pixels:
        // 0.5 on a width of 1600 is 800.
        pointers_.push_back({id, kind, {e.tfinger.x * s.width, e.tfinger.y * s.height}});
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
        Controller(e.type, e.cdevice.which, 0, 0);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        Controller(e.type, e.cbutton.which, e.cbutton.button, 0);
        break;
      case SDL_CONTROLLERAXISMOTION:
        Controller(e.type, e.caxis.which, e.caxis.axis, e.caxis.value);
        break;
      default:
        break;
    }
  }
}

// SDL finger ids are large and arbitrary; pointers get small ones, 1 and up, while held.
int EventPump::FingerSlot(int64_t finger, bool release) {
  auto it = fingerSlots_.find(finger);
  int id;
  if (it != fingerSlots_.end()) {
    id = it->second;
  } else {
    id = 1;
    // One above the highest id in use, so gaps are not refilled: with 1 and 2 held and 1 lifted,
    // the next finger gets 3. Numbering restarts at 1 once no finger is held.
    for (auto& [f, s] : fingerSlots_) id = std::max(id, s + 1);
    fingerSlots_[finger] = id;
  }
  // Erased only after `id` is read, so the Up event carries the same id as its Down.
  if (release) fingerSlots_.erase(finger);
  return id;
}

}  // namespace cw
