// A scene drawn offscreen every frame through the real renderer: frames per second and CPU time
// per frame (the game's step and the drawing, GL work finished each frame), beside this machine's
// limit at the same size: a cleared frame covered by one full-screen quad of the plainest shader.
// Or a playthrough script played through, the scene drawn at each of its shots.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/boot.h"
#include "bench/castlewright-bench/figures.h"
#include "bench/castlewright-bench/game_run.h"
#include "bench/castlewright-bench/workloads.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"

namespace cw::bench {
namespace {

constexpr int kSettleFrames = 90;  // 1.5 s of game time before timing: the scene has opened
constexpr int kLimitFrames = 300;

constexpr const char* kQuadVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
void main() { gl_Position = vec4(aPos, 0.0, 1.0); }
)";
constexpr const char* kQuadFragment = R"(#version 300 es
precision mediump float;
out vec4 oColor;
void main() { oColor = vec4(0.6, 0.8, 1.0, 1.0); }
)";

struct Timing {
  double fps = 0, cpuMs = 0;
};

// The limit: frames of clear plus one full-screen quad into a plain target of the same size.
Timing FillLimit(int width, int height, int frames) {
  GLuint fbo = 0, color = 0, vao = 0, vbo = 0;
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  const GLuint program = gl::BuildProgram("fill limit", kQuadVertex, kQuadFragment);
  const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glUseProgram(program);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glClearColor(0, 0, 0, 1);

  const Span span;
  for (int i = 0; i < frames; ++i) {
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glFinish();
  }
  const Timing t{frames / (span.wallMs() / 1000), span.cpuMs() / frames};

  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteProgram(program);
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &color);
  return t;
}

// A run of frames drawn offscreen, the GL work finished after each.
struct Frames {
  double fps = 0, stepCpuMs = 0, drawCpuMs = 0, drawCalls = 0;
  std::vector<std::pair<std::string, double>> passes;  // each pass's CPU ms a frame
};

// `frames` frames, the world stepped before each when `step`; then the same number again, each
// pass finished and timed on its own (the stalls between passes make the sum a little more than
// a frame).
Frames DrawFrames(World& world, Renderer& renderer, int frames, bool step) {
  Frames f;
  double stepCpu = 0, drawCpu = 0;
  long long drawCalls = 0;
  const Span all;
  for (int i = 0; i < frames; ++i) {
    const Span stepSpan;
    if (step) world.Step();
    stepCpu += stepSpan.cpuMs();
    const Span draw;
    renderer.RenderFrame();
    glFinish();
    drawCpu += draw.cpuMs();
    drawCalls += renderer.stats().drawCalls;
  }
  f.fps = frames / (all.wallMs() / 1000);
  f.stepCpuMs = stepCpu / frames;
  f.drawCpuMs = drawCpu / frames;
  f.drawCalls = static_cast<double>(drawCalls) / frames;

  double passStart = 0;
  renderer.SetPassHook([&](const char* pass) {
    glFinish();
    const double now = CpuMs();
    auto it = std::find_if(f.passes.begin(), f.passes.end(), [&](const auto& p) { return p.first == pass; });
    if (it == f.passes.end()) it = f.passes.insert(f.passes.end(), {pass, 0.0});
    it->second += now - passStart;
    passStart = now;
  });
  for (int i = 0; i < frames; ++i) {
    if (step) world.Step();
    passStart = CpuMs();
    renderer.RenderFrame();
  }
  renderer.SetPassHook(nullptr);
  for (auto& pass : f.passes) pass.second /= frames;
  return f;
}

// The limit's frames are short: at least 300 of them, so that a stall of the machine weighs little
// against them.
Timing MeasureLimit(int width, int height, int frames) {
  return FillLimit(width, height, std::max(frames, kLimitFrames));
}

void PrintLimit(std::ostream& out, const Timing& limit) {
  Figure(out, "limit_fps", limit.fps, 1);
  Figure(out, "limit_cpu_per_frame_ms", limit.cpuMs, 3);
}

// The figures of a run of frames, each key after `prefix`.
void PrintFrames(std::ostream& out, const std::string& prefix, const Frames& f, const Timing& limit, bool step) {
  const double cpu = f.stepCpuMs + f.drawCpuMs;
  Figure(out, prefix + "fps", f.fps, 1);
  Figure(out, prefix + "cpu_per_frame_ms", cpu, 3);
  if (step) {
    Figure(out, prefix + "step_cpu_ms", f.stepCpuMs, 3);
    Figure(out, prefix + "draw_cpu_ms", f.drawCpuMs, 3);
  }
  Figure(out, prefix + "draw_calls", f.drawCalls, 1);
  Figure(out, prefix + "fraction_of_limit", f.fps / limit.fps, 3);
  Figure(out, prefix + "cpu_fraction_of_limit", limit.cpuMs / cpu, 3);
  for (const auto& [pass, ms] : f.passes) Figure(out, prefix + "pass_" + pass + "_cpu_ms", ms, 3);
}

// A playthrough script played headless through the real game; at each of its `shot` commands the
// scene as it stands is drawn `frames` times (the world is not stepped, so the script plays on as
// written), its figures prefixed with shot_NAME_.
int RunRenderScript(const RenderRun& r, std::ostream& out) {
  const std::string size = std::to_string(r.width) + "x" + std::to_string(r.height);
  std::vector<std::string> args{"castlewright", "--headless", "--script", r.script, "--size", size};
  if (!r.quality.empty()) args.insert(args.end(), {"--quality", r.quality});
  app::AppOptions options;
  std::optional<app::Script> script;
  std::ostringstream messages;
  if (std::optional<int> code = app::ReadLaunch(args, options, script, messages, messages)) {
    out << "error=" << messages.str() << "\n";
    return 1;
  }
  std::optional<Timing> limit;
  int shots = 0;
  const auto measure = [&](World& world, const std::string& file) {
    Renderer* renderer = world.Get<Renderer>();
    if (!renderer) return;
    renderer->SetRenderScale(r.scale);
    if (!limit) {
      Figure(out, "quality", QualityTierName(renderer->quality().tier));
      Figure(out, "scale", renderer->renderScale(), 3);
      Figure(out, "frames", static_cast<long long>(r.frames));
      limit = MeasureLimit(r.width, r.height, r.frames);
      PrintLimit(out, *limit);
    }
    renderer->RenderFrame();  // uploads what is new since the last shot
    glFinish();
    const Frames f = DrawFrames(world, *renderer, r.frames, false);
    PrintFrames(out, "shot_" + std::filesystem::path(file).stem().string() + "_", f, *limit, false);
    ++shots;
  };
  const int code = app::RunGame(options, script, WorldOptions{}, messages, measure);
  Figure(out, "shots", static_cast<long long>(shots));
  if (code != 0) {
    out << "error=" << messages.str() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunRender(const RenderRun& r, std::ostream& out) {
  const int frames = r.frames, width = r.width, height = r.height;
  Figure(out, "workload", "render");
  Figure(out, "size", std::to_string(width) + "x" + std::to_string(height));
  if (!r.script.empty()) {
    Figure(out, "script", r.script);
    return RunRenderScript(r, out);
  }
  Figure(out, "scene", r.scene);
  Figure(out, "level", static_cast<long long>(r.level));
  GameRun run(r.level, width, height, r.quality);
  World& world = run.world();
  Renderer* renderer = world.Get<Renderer>();
  if (!renderer) {
    out << "error=no renderer (offscreen GL could not start)\n";
    return 1;
  }
  renderer->SetRenderScale(r.scale);
  Figure(out, "quality", QualityTierName(renderer->quality().tier));
  Figure(out, "scale", renderer->renderScale(), 3);
  if (!world.LoadSceneNow(r.scene)) {
    out << "error=" << world.loadError() << "\n";
    return 1;
  }
  for (int i = 0; i < kSettleFrames; ++i) world.Step();
  renderer->RenderFrame();  // the first frame uploads meshes and textures
  glFinish();

  const Frames f = DrawFrames(world, *renderer, frames, true);
  const Timing limit = MeasureLimit(width, height, frames);
  Figure(out, "frames", static_cast<long long>(frames));
  PrintLimit(out, limit);
  PrintFrames(out, "", f, limit, true);
  return 0;
}

}  // namespace cw::bench
