/*
 * Drives the game from a parsed script, one frame per Step. Advance first serves what is still
 * pending (touch steps, a wait, a log wait) and only then takes the next command, so commands that
 * need no frame run back to back before the same frame. Do either acts at once or sets the state
 * that Advance checks on its next pass. Failures travel up as text to End, which adds the file,
 * line and command. The log sink fills log_ while the game runs, and WaitingForLog reads it.
 */
#include "app/script_runner.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace cw::app {

// Needs a non-empty path, which Fill ensures for script commands. A sole match is returned even
// when inactive, so that expect-active can test a hidden object. With several, the only active one
// wins: of three objects named Door with one active, that one is returned; with none or two
// active, `why` lists all the paths.
GameObject* ResolvePath(const World& world, const std::string& path, std::string& why) {
  if (path.front() == '/') {
    GameObject* o = world.Find(path);
    if (!o) why = fmt::format("no object at path '{}'", path);
    return o;
  }
  const std::vector<GameObject*> all = world.FindAllNamed(path);
  if (all.size() == 1) return all.front();
  if (all.empty()) {
    why = fmt::format("no object named '{}'", path);
    return nullptr;
  }
  GameObject* active = nullptr;
  int activeCount = 0;
  for (GameObject* o : all)
    if (o->activeInHierarchy()) {
      active = o;
      ++activeCount;
    }
  if (activeCount == 1) return active;
  std::string paths;
  for (GameObject* o : all) paths += (paths.empty() ? "" : ", ") + o->Path();
  why = fmt::format("{} objects are named '{}' ({}); give a path", all.size(), path, paths);
  return nullptr;
}

ScriptRunner::ScriptRunner(GameLoop& loop, const PreferenceStore& store, std::string shotsDir, ShotAction onShot)
    : loop_(loop),
      world_(loop.world()),
      store_(store),
      shotsDir_(std::move(shotsDir)),
      onShot_(std::move(onShot)),
      finger_(loop) {
  // The sink captures `this`, so the destructor must remove it. Lines collect from construction
  // on, so a wait-log can match one logged before Start.
  logSink_ = AddLogSink([this](int64_t, std::string_view line) { log_.emplace_back(line); });
}

ScriptRunner::~ScriptRunner() {
  RemoveLogSink(logSink_);
}

int ScriptRunner::Run(const Script& script, std::string& error) {
  Start(script);
  while (Step()) {
  }
  error = error_;
  return code_;
}

void ScriptRunner::Start(const Script& script) {
  script_ = &script;
  next_ = 0;
  current_ = nullptr;
  waitUntilUs_ = -1;
  logText_.reset();
  over_ = false;
  code_ = 0;
  error_.clear();
}

bool ScriptRunner::Step() {
  if (!Advance()) return false;
  loop_.Step();  // Advance saw that the run goes on
  return true;
}

// Returns false so that Advance can finish with `return End(...)`. A non-zero code needs current_
// to be set, which holds because failures come only from a command already taken.
bool ScriptRunner::End(int code, const std::string& why) {
  over_ = true;
  code_ = code;
  if (code != 0) error_ = fmt::format("{}:{}: {}: {}", script_->file, current_->line, current_->text, why);
  return false;
}

bool ScriptRunner::Advance() {
  while (!over_) {
    // A run that ends during a plain wait or a touch has simply ended; only wait-log fails.
    if (finger_.busy()) {
      if (loop_.Over()) return End(0);
      finger_.SendNext();
      return true;
    }
    if (waitUntilUs_ >= 0) {
      // A wait of 0 passes this test at once, without a frame.
      if (loop_.nowUs() < waitUntilUs_) return loop_.Over() ? End(0) : true;
      waitUntilUs_ = -1;
    }
    if (logText_) {
      Failure failure;
      // A match clears logText_ and leaves no failure, so control falls through to the next
      // command without a frame.
      if (WaitingForLog(failure)) return true;
      if (failure) return End(1, *failure);
    }
    if (next_ == script_->commands.size() || loop_.Over()) return End(0);
    current_ = &script_->commands[next_++];
    if (Failure f = Do(*current_)) return End(1, *f);
  }
  return false;
}

Failure ScriptRunner::Do(const Command& cmd) {
  switch (cmd.op) {
    case Op::Wait:
      // Rounded to whole microseconds: at 2,000,000 on the clock, wait 0.5 ends at 2,500,000.
      waitUntilUs_ = loop_.nowUs() + std::llround(cmd.number * 1e6);
      return std::nullopt;
    case Op::WaitLog:
      logText_ = cmd.first;
      logSeconds_ = cmd.number;
      logDeadlineUs_ = loop_.nowUs() + std::llround(cmd.number * 1e6);
      return std::nullopt;
    case Op::Axis:
      world_.input().SetAxis(cmd.first, static_cast<float>(cmd.number));
      return std::nullopt;
    case Op::Key:
      world_.input().SetKey(cmd.first, cmd.flag);
      return std::nullopt;
    case Op::App:
      return App(cmd.first);
    case Op::ExpectActive:
      return ExpectActive(cmd.first, cmd.flag);
    case Op::ExpectPref:
      return ExpectPref(cmd.first, cmd.second);
    case Op::Shot:
      return Shot(cmd.first);
    case Op::Tap:
    case Op::Press:
    case Op::Release:
    case Op::Drag:
      return Pointer(cmd);
  }
  return std::nullopt;
}

Failure ScriptRunner::Pointer(const Command& cmd) {
  std::string why;
  GameObject* target = ResolvePath(world_, cmd.first, why);
  if (!target) return why;
  switch (cmd.op) {
    case Op::Tap:
      return finger_.Tap(*target);
    case Op::Press:
      return finger_.Press(*target);
    case Op::Release:
      return finger_.Release(*target);
    default: {
      GameObject* to = ResolvePath(world_, cmd.second, why);
      if (!to) return why;
      return finger_.Drag(*target, *to);
    }
  }
}

bool ScriptRunner::WaitingForLog(Failure& failure) {
  // The cursor moves past the matching line, so a line satisfies one wait-log at most, and two
  // equal wait-logs need two lines. Lines logged since the last match but before this command also
  // count.
  for (; logCursor_ < log_.size(); ++logCursor_)
    if (log_[logCursor_].find(*logText_) != std::string::npos) {
      ++logCursor_;
      logText_.reset();
      return false;
    }
  // Tested after the search, so a line from the frame that reached the deadline still counts.
  if (loop_.nowUs() >= logDeadlineUs_)
    failure = fmt::format("no log line contained \"{}\" within {} s", *logText_, logSeconds_);
  else if (loop_.Over())
    failure = fmt::format("the game ended (it quit, or --quit-after) before a log line contained \"{}\"", *logText_);
  if (failure) logText_.reset();
  return !failure;
}

Failure ScriptRunner::App(const std::string& event) {
  // What a phone sends when the child presses home and comes back, or a desktop when the window
  // loses focus: the same SDL events the event pump reads.
  std::vector<SDL_Event> events;
  auto add = [&](Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    events.push_back(e);
  };
  if (event == "background") {
    add(SDL_APP_WILLENTERBACKGROUND);
    add(SDL_APP_DIDENTERBACKGROUND);
  } else if (event == "foreground") {
    add(SDL_APP_WILLENTERFOREGROUND);
    add(SDL_APP_DIDENTERFOREGROUND);
  } else {
    // Relies on Fill admitting only four event names: what is not focus-lost here is focus-gained.
    add(SDL_WINDOWEVENT, event == "focus-lost" ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED);
  }
  for (const SDL_Event& e : events)
    if (std::string why = EventPump::For(world_).Push(e); !why.empty()) return why;
  return std::nullopt;
}

Failure ScriptRunner::ExpectActive(const std::string& path, bool active) {
  std::string why;
  GameObject* o = ResolvePath(world_, path, why);
  if (!o) return why;
  if (o->activeInHierarchy() == active) return std::nullopt;
  if (active) {
    const GameObject* hidden = o;  // the topmost object that hides it
    // Walks up to the root and lets later finds overwrite earlier ones: for /A/B/C with A and B
    // switched off, `hidden` ends as A.
    for (const GameObject* p = o; p; p = p->parent())
      if (!p->activeSelf()) hidden = p;
    if (hidden != o) return fmt::format("'{}' is not active: '{}' is hidden", o->Path(), hidden->Path());
  }
  return fmt::format("'{}' is {}", o->Path(), active ? "not active" : "active");
}

Failure ScriptRunner::ExpectPref(const std::string& key, const std::string& value) {
  if (!store_.HasKey(key)) return fmt::format("nothing is stored under '{}'", key);
  // An integer reads back the same whatever the default; a string falls back to the default.
  const int asInt = store_.GetInt(key, 0);
  // A stored 2 reads as 2 with both defaults, giving "2"; a text reads as 0 and then 1, so the
  // string is fetched. The comparison is between texts: 02 does not match 2.
  const std::string stored = asInt == store_.GetInt(key, 1) ? std::to_string(asInt) : store_.GetString(key);
  if (stored == value) return std::nullopt;
  return fmt::format("'{}' is {}", key, stored);
}

Failure ScriptRunner::Shot(const std::string& file) {
  if (onShot_) {
    onShot_(world_, file);
    return std::nullopt;
  }
  if (shotsDir_.empty()) return std::nullopt;  // without --shots nothing is rendered
  Renderer* renderer = FindRenderer(world_);
  if (!renderer) return std::string("no renderer is running to take the screenshot");
  // The state the script sees now, even before the first frame: reading draws it.
  const std::filesystem::path path = std::filesystem::path(shotsDir_) / file;
  // `ec` only keeps create_directories from throwing; the result rests on SaveScreenshot.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (!renderer->SaveScreenshot(path.string(), 1)) return fmt::format("cannot write the screenshot {}", path.string());
  return std::nullopt;
}

}  // namespace cw::app
