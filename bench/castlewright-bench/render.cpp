// A scene drawn offscreen every frame through the real renderer: frames per second and CPU time
// per frame (the game's step and the drawing, GL work finished each frame), beside this machine's
// limit at the same size: a cleared frame covered by one full-screen quad of the plainest shader.
#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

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

}  // namespace

int RunRender(const RenderRun& r, std::ostream& out) {
  const int frames = r.frames, width = r.width, height = r.height;
  Figure(out, "workload", "render");
  Figure(out, "scene", r.scene);
  Figure(out, "level", static_cast<long long>(r.level));
  Figure(out, "size", std::to_string(width) + "x" + std::to_string(height));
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

  double stepCpu = 0, drawCpu = 0;
  long long drawCalls = 0;
  const Span all;
  for (int i = 0; i < frames; ++i) {
    const Span step;
    world.Step();
    stepCpu += step.cpuMs();
    const Span draw;
    renderer->RenderFrame();
    glFinish();
    drawCpu += draw.cpuMs();
    drawCalls += renderer->stats().drawCalls;
  }
  const double fps = frames / (all.wallMs() / 1000);

  // The same frames again, each pass finished and timed on its own (the stalls between passes make
  // the sum a little more than a frame).
  std::vector<std::pair<std::string, double>> passes;
  double passStart = 0;
  renderer->SetPassHook([&](const char* pass) {
    glFinish();
    const double now = CpuMs();
    auto it = std::find_if(passes.begin(), passes.end(), [&](const auto& p) { return p.first == pass; });
    if (it == passes.end()) it = passes.insert(passes.end(), {pass, 0.0});
    it->second += now - passStart;
    passStart = now;
  });
  for (int i = 0; i < frames; ++i) {
    world.Step();
    passStart = CpuMs();
    renderer->RenderFrame();
  }
  renderer->SetPassHook(nullptr);
  // The limit's frames are short: at least 300 of them, so that a stall of the machine weighs
  // little against them.
  const Timing limit = FillLimit(width, height, std::max(frames, kLimitFrames));

  Figure(out, "frames", static_cast<long long>(frames));
  Figure(out, "fps", fps, 1);
  Figure(out, "cpu_per_frame_ms", (stepCpu + drawCpu) / frames, 3);
  Figure(out, "step_cpu_ms", stepCpu / frames, 3);
  Figure(out, "draw_cpu_ms", drawCpu / frames, 3);
  Figure(out, "draw_calls", static_cast<double>(drawCalls) / frames, 1);
  Figure(out, "limit_fps", limit.fps, 1);
  Figure(out, "limit_cpu_per_frame_ms", limit.cpuMs, 3);
  Figure(out, "fraction_of_limit", fps / limit.fps, 3);
  Figure(out, "cpu_fraction_of_limit", limit.cpuMs / ((stepCpu + drawCpu) / frames), 3);
  for (const auto& [pass, ms] : passes) Figure(out, "pass_" + pass + "_cpu_ms", ms / frames, 3);
  return 0;
}

}  // namespace cw::bench
