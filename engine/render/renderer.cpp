#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/sdl_library.h"
#include "engine/platform/window.h"
#include "engine/render/bottom_cover.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shaders.h"
#include "engine/render/sky_dome.h"
#include "engine/render/texture.h"

namespace cw {
namespace {

// The lit program with the tier's shader options set after the version line, for textured or
// untextured materials, with or without a veil laid on.
GLuint BuildLit(const RenderQuality& q, bool textured, bool veiled) {
  auto withDefines = [&](std::string source) {
    const size_t at = source.find('\n') + 1;
    if (q.vertexLighting) source.insert(at, "#define VERTEX_LIGHTING\n");
    if (textured) source.insert(at, "#define TEXTURED\n");
    if (veiled) source.insert(at, "#define VEIL\n");
    return source;
  };
  return gl::BuildProgram(textured ? "lit textured" : "lit", withDefines(shaders::kLitVertex).c_str(),
                          withDefines(shaders::kLitFragment).c_str());
}

// A sky program: its colour per vertex, or per pixel.
GLuint BuildSky(bool perPixel) {
  const std::string head = std::string("#version 300 es\n") + (perPixel ? "#define PER_PIXEL\n" : "");
  const std::string vertex = head + shaders::kSkyColour + shaders::kSkyVertex;
  const std::string fragment = head + "precision highp float;\n" + shaders::kSkyColour + shaders::kSkyFragment;
  return gl::BuildProgram(perPixel ? "sky per pixel" : "sky", vertex.c_str(), fragment.c_str());
}

// Turns +z to `towards`.
glm::mat3 BasisTowards(Vec3 towards) {
  const Vec3 side = glm::normalize(glm::cross(std::abs(towards.y) > 0.99f ? kForward : kUp, towards));
  return glm::mat3(side, glm::cross(towards, side), towards);
}

// A framebuffer with a colour buffer (a texture when it is to be sampled) and a depth buffer.
struct Target {
  GLuint fbo = 0, color = 0, depth = 0, texture = 0;
  int width = 0, height = 0;

  void Make(int w, int h, int samples, bool withDepth, bool asTexture) {
    Drop();
    width = w;
    height = h;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (asTexture) {
      glGenTextures(1, &texture);
      glBindTexture(GL_TEXTURE_2D, texture);
      glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, w, h);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    } else {
      color = Storage(GL_RGBA8, samples);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    }
    if (withDepth) {
      depth = Storage(GL_DEPTH_COMPONENT24, samples);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("the frame's framebuffer is incomplete");
  }
  GLuint Storage(GLenum format, int samples) const {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return rb;
  }
  void Drop() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &texture);
    *this = {};
  }
};

struct Instance {
  Mat4 model;
  Color color;
};

// An opaque mesh with the depth it is ordered by, and its place among the renderers to order
// those at one depth the same way every run.
struct DepthInstance {
  float depth;
  size_t order;
  Instance instance;
  bool operator<(const DepthInstance& o) const { return depth != o.depth ? depth < o.depth : order < o.order; }
};

// A transparent mesh, drawn back to front.
struct ClearItem {
  float distance;
  const Mesh* mesh;
  const Material* material;
  Instance instance;
};

struct ParticleInstance {
  Vec4 centreSize;
  Color color;
};

// A program with its uniform locations, looked up once by name.
struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  GLint operator[](const char* name) {
    auto it = locations.find(name);
    if (it == locations.end()) it = locations.emplace(name, glGetUniformLocation(id, name)).first;
    return it->second;
  }
  void Set(const char* name, const Mat4& m) { glUniformMatrix4fv((*this)[name], 1, GL_FALSE, glm::value_ptr(m)); }
  void Set(const char* name, const glm::mat3& m) { glUniformMatrix3fv((*this)[name], 1, GL_FALSE, glm::value_ptr(m)); }
  void Set(const char* name, Vec4 v) { glUniform4fv((*this)[name], 1, glm::value_ptr(v)); }
  void Set(const char* name, Vec3 v) { glUniform3fv((*this)[name], 1, glm::value_ptr(v)); }
  void Set(const char* name, Vec2 v) { glUniform2fv((*this)[name], 1, glm::value_ptr(v)); }
  void Set(const char* name, float v) { glUniform1f((*this)[name], v); }
  void Set(const char* name, int v) { glUniform1i((*this)[name], v); }
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
};

// The sun's settings, from the scene's Light or friendly defaults.
struct Sun {
  Vec3 direction = glm::normalize(Vec3(0.35f, -1.0f, 0.5f));
  Vec3 color{1.0f, 0.95f, 0.85f};
  bool shadows = false;
  float shadowDistance = 40;
  Vec3 skyAmbient{0.4f, 0.46f, 0.55f};
  Vec3 groundAmbient{0.47f, 0.43f, 0.36f};
};

// A colour as a veil (its colour times its alpha, and what shows through) leaves it.
Vec3 UnderVeil(Vec3 colour, Vec4 veil) {
  return colour * veil.a + Vec3(veil);
}

// Frustum planes (xyz normal pointing in, w offset), from a view-projection matrix.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
  auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  std::array<Vec4, 6> p = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                           row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (Vec4& v : p) v /= glm::length(Vec3(v));
  return p;
}

// A mesh's bounding sphere in the world: the unit shapes fit a sphere of radius 0.87 about their
// pivot, scaled by the model's largest axis.
struct Bounds {
  Vec3 centre;
  float radius;
};
Bounds BoundsOf(const Mat4& model) {
  return {Vec3(model[3]),
          0.87f * std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))})};
}

bool InFrustum(const std::array<Vec4, 6>& planes, const Bounds& b) {
  for (const Vec4& p : planes)
    if (glm::dot(Vec3(p), b.centre) + p.w < -b.radius) return false;
  return true;
}

// Where an opaque mesh comes in the near-to-far order: the far side of its bounding sphere along
// the view, so that big surfaces behind things (the ground, a room's floor and walls) come after
// what stands on them.
float DrawDepth(const Bounds& b, Vec3 eye, Vec3 forward) {
  return glm::dot(b.centre - eye, forward) + b.radius;
}

std::string TimestampName() {
  const std::time_t now = std::time(nullptr);
  char buf[64];
  std::strftime(buf, sizeof buf, "castlewright-%Y%m%d-%H%M%S.png", std::localtime(&now));
  return buf;
}

// The sun's view for shadows.
Mat4 FitShadow(const Sun& sun, Vec3 eye, Vec3 forward, int shadowSize) {
  // A square around the camera's focus. It moves in steps of whole texels, a sixteenth of its
  // reach, and is larger by a step: shadows do not shimmer as the camera moves, and between steps
  // the map stays as it was drawn, so only what moved in it is drawn again.
  const float reach = std::max(sun.shadowDistance * 0.5f, 1.0f), half = reach * 17 / 16;
  const float texel = 2 * half / shadowSize;
  const float step = std::max(1.0f, std::floor(reach / 16 / texel)) * texel;
  Vec3 focus = eye + forward * reach;
  const Vec3 up = std::abs(sun.direction.y) > 0.99f ? kForward : kUp;
  const Mat4 turn = glm::lookAtLH(Vec3(0), sun.direction, up);
  focus = Vec3(glm::inverse(turn) * Vec4(glm::floor(Vec3(turn * Vec4(focus, 1)) / step) * step, 1));
  const float back = half + 100;  // room for tall casters outside the square
  return glm::orthoLH_NO(-half, half, -half, half, 0.1f, back + half) *
         glm::lookAtLH(focus - sun.direction * back, focus, up);
}

// A rectangle of the sun's map in texels, [x0, x1) by [y0, y1).
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool Meets(const TexelRect& r) const { return r.x0 < x1 && x0 < r.x1 && r.y0 < y1 && y0 < r.y1; }
  void Add(const TexelRect& r) {
    if (r.empty()) return;
    if (empty()) {
      *this = r;
      return;
    }
    x0 = std::min(x0, r.x0), y0 = std::min(y0, r.y0), x1 = std::max(x1, r.x1), y1 = std::max(y1, r.y1);
  }
};

// The texels of the map (drawn inside a border of one) that a caster can cover: its bounding
// sphere seen from the sun, and a texel more each side.
TexelRect ShadowTexels(const Mat4& lightViewProj, const Mat4& model, int size) {
  const Bounds b = BoundsOf(model);
  const Vec4 c = lightViewProj * Vec4(b.centre, 1);
  const float r = b.radius * glm::length(Vec3(lightViewProj[0][0], lightViewProj[1][0], lightViewProj[2][0]));
  const float inner = static_cast<float>(size - 2);
  auto texel = [&](float ndc) { return 1 + (ndc * 0.5f + 0.5f) * inner; };
  auto clamp = [&](float t) { return static_cast<int>(std::clamp(t, 1.0f, static_cast<float>(size - 1))); };
  return {clamp(std::floor(texel(c.x - r)) - 1), clamp(std::floor(texel(c.y - r)) - 1),
          clamp(std::ceil(texel(c.x + r)) + 1), clamp(std::ceil(texel(c.y + r)) + 1)};
}

using CasterMap = std::map<const Mesh*, std::vector<Instance>>;

// Where the casters of the map as drawn and of this frame differ: each one that moved, came or
// went, where it was and where it is.
TexelRect ChangedTexels(const CasterMap& drawn, const CasterMap& now, const Mat4& lightViewProj, int size) {
  TexelRect changed;
  auto add = [&](const Instance& i) { changed.Add(ShadowTexels(lightViewProj, i.model, size)); };
  auto addAll = [&](const std::vector<Instance>& list) {
    for (const Instance& i : list) add(i);
  };
  auto a = drawn.begin(), b = now.begin();
  while (a != drawn.end() || b != now.end()) {
    if (b == now.end() || (a != drawn.end() && a->first < b->first)) {
      addAll((a++)->second);
    } else if (a == drawn.end() || b->first < a->first) {
      addAll((b++)->second);
    } else {
      const auto& before = (a++)->second;
      const auto& after = (b++)->second;
      if (before.size() != after.size()) {
        addAll(before);
        addAll(after);
        continue;
      }
      for (size_t i = 0; i < before.size(); ++i)
        if (before[i].model != after[i].model) {
          add(before[i]);
          add(after[i]);
        }
    }
  }
  return changed;
}

}  // namespace

// Instances of one mesh (and material) drawn in one call, a stretch of the frame's instance buffer.
struct Renderer::MeshBatch {
  const Mesh* mesh;
  const Material* material;
  size_t first = 0, count = 0;
};

struct Renderer::Gpu {
  int generation = 0;
  SDL_GLContext context = nullptr;
  RenderQuality quality;
  int samples = 0, viewWidth = 0, viewHeight = 0;
  // The frame (UI and, at full scale, the 3D view) and, when multisampled, the plain frame it
  // resolves into; at a lower scale, the 3D view (a texture, unless multisampled) and, when
  // multisampled, the texture it resolves into, to be drawn up to the frame.
  Target frame, resolved, view, viewResolved;
  GLuint shadowFbo = 0, shadowDepth = 0;
  // The sun's map as last drawn, its view and its casters: a frame draws it again only where a
  // caster moved, came or went, all of it when the view moved, and none of it when nothing did.
  bool shadowDrawn = false;
  Mat4 shadowView{1};
  CasterMap shadowCasters;
  TexelRect shadowRedraw;  // this frame's
  // Without trilinear filtering, how smooth mesh textures are sampled: clamped and repeating.
  std::array<GLuint, 2> meshSamplers{};
  // The lit programs for untextured and textured materials, without and with a veil laid on.
  struct Lit {
    Program plain, textured;
  };
  std::array<Lit, 2> lit;
  Lit* litSet = nullptr;              // this frame's
  const Program* litInUse = nullptr;  // the lit program last bound in this pass
  Program shadow, sky, skyPerPixel, upscale, particle;
  // The overlay's programs: one colour, plain colour, a texture, glyphs from a distance field.
  Program overlaySolid, overlayPlain, overlayTextured, overlayField;
  GLuint glyphSampler = 0;  // the glyph atlas, bilinear: a distance field needs no mip levels
  GLuint emptyVao = 0, instanceBuffer = 0;
  GLuint skyVao = 0, skyBuffer = 0, skyIndexBuffer = 0;
  GLsizei skyDomeIndices = 0, skyPatchIndices = 0;
  GLuint particleVao = 0, quadBuffer = 0, particleBuffer = 0;
  GLuint overlayVao = 0, overlayBuffer = 0;
  std::shared_ptr<Texture> white = Texture::FromPixels(1, 1, {255, 255, 255, 255}, false);
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  DrawList2D overlayList;
  // Batch storage, kept from frame to frame so that a steady scene allocates nothing.
  using OpaqueMap = std::map<std::pair<const Mesh*, const Material*>, std::vector<DepthInstance>>;
  OpaqueMap opaque;
  std::vector<const OpaqueMap::value_type*> opaqueOrder;
  CasterMap casters;
  std::vector<ClearItem> clear;
  std::vector<MeshBatch> shadowBatches, opaqueBatches, clearBatches;
  std::vector<Instance> instances;
  std::vector<ParticleInstance> particles;
  int hiddenRows = 0;  // this frame's rows at the bottom of the view that opaque shapes hide

  explicit Gpu(const RenderQuality& q) : quality(q) {
    generation = gl::Generation();
    context = Sdl()->GL_GetCurrentContext();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::min(quality.samples, static_cast<int>(maxSamples));
    for (bool veiled : {false, true}) {
      lit[veiled].plain.id = BuildLit(quality, false, veiled);
      lit[veiled].textured.id = BuildLit(quality, true, veiled);
    }
    shadow.id = gl::BuildProgram("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    sky.id = BuildSky(false);
    skyPerPixel.id = BuildSky(true);
    upscale.id = gl::BuildProgram("upscale", shaders::kFullScreenVertex, shaders::kUpscaleFragment);
    particle.id = gl::BuildProgram("particle", shaders::kParticleVertex, shaders::kParticleFragment);
    overlaySolid.id = gl::BuildProgram("overlay solid", shaders::k2DVertex, shaders::k2DSolidFragment);
    overlayPlain.id = gl::BuildProgram("overlay", shaders::k2DVertex, shaders::k2DShapeFragment);
    std::string textured = shaders::k2DShapeFragment;
    textured.insert(textured.find('\n') + 1, "#define TEXTURED\n");
    overlayTextured.id = gl::BuildProgram("overlay textured", shaders::k2DVertex, textured.c_str());
    overlayField.id = gl::BuildProgram("overlay glyphs", shaders::k2DVertex, shaders::k2DFieldFragment);
    for (Lit& set : lit)
      for (Program* p : {&set.plain, &set.textured}) {
        glUseProgram(p->id);
        p->Set("uShadowMap", 1);
        p->Set("uTexture", 0);
      }
    for (Program* p : {&overlayTextured, &overlayField}) {
      glUseProgram(p->id);
      p->Set("uTexture", 0);
    }
    glUseProgram(upscale.id);
    upscale.Set("uView", 0);

    glGenSamplers(1, &glyphSampler);
    glSamplerParameteri(glyphSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(glyphSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
      glSamplerParameteri(glyphSampler, wrap, GL_CLAMP_TO_EDGE);

    if (!quality.trilinear) {
      glGenSamplers(2, meshSamplers.data());
      for (int repeat : {0, 1}) {
        const GLuint sampler = meshSamplers[repeat];
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
      }
    }

    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &instanceBuffer);

    const SkyDome dome = BuildSkyDome();
    glGenVertexArrays(1, &skyVao);
    glBindVertexArray(skyVao);
    glGenBuffers(1, &skyBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, skyBuffer);
    glBufferData(GL_ARRAY_BUFFER, dome.directions.size() * sizeof(Vec3), dome.directions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &skyIndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, dome.indices.size() * sizeof(uint16_t), dome.indices.data(), GL_STATIC_DRAW);
    skyDomeIndices = static_cast<GLsizei>(dome.domeIndices);
    skyPatchIndices = static_cast<GLsizei>(dome.indices.size() - dome.domeIndices);
    glUseProgram(sky.id);
    sky.Set("uBasis", glm::mat3(1));

    // Particles: a quad's corners, and per particle its centre, size and colour.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &particleVao);
    glBindVertexArray(particleVao);
    glGenBuffers(1, &quadBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    for (GLuint a = 1; a <= 2; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                            reinterpret_cast<void*>((a - 1) * sizeof(Vec4)));
      glVertexAttribDivisor(a, 1);
    }

    glGenVertexArrays(1, &overlayVao);
    glBindVertexArray(overlayVao);
    glGenBuffers(1, &overlayBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, edge)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, boxOffset)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, box)));
    glBindVertexArray(0);

    // The sun's depth map, compared in the shader with hardware filtering.
    glGenTextures(1, &shadowDepth);
    glBindTexture(GL_TEXTURE_2D, shadowDepth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, quality.shadowSize, quality.shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("the shadow map framebuffer is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  ~Gpu() {
    // The window may have taken its context down first; its objects went with it then.
    if (Sdl()->GL_GetCurrentContext() != context || gl::Generation() != generation) return;
    DropTargets();
    for (auto& [mesh, g] : meshes) {
      glDeleteVertexArrays(1, &g.vao);
      glDeleteBuffers(1, &g.vbo);
      glDeleteBuffers(1, &g.ibo);
    }
    for (const Lit& set : lit)
      for (GLuint p : {set.plain.id, set.textured.id}) glDeleteProgram(p);
    for (GLuint p : {shadow.id, sky.id, skyPerPixel.id, upscale.id, particle.id, overlaySolid.id, overlayPlain.id,
                     overlayTextured.id, overlayField.id})
      glDeleteProgram(p);
    for (GLuint v : {emptyVao, skyVao, particleVao, overlayVao}) glDeleteVertexArrays(1, &v);
    for (GLuint b : {instanceBuffer, skyBuffer, skyIndexBuffer, quadBuffer, particleBuffer, overlayBuffer})
      glDeleteBuffers(1, &b);
    glDeleteSamplers(2, meshSamplers.data());
    glDeleteSamplers(1, &glyphSampler);
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowDepth);
  }

  void DropTargets() {
    for (Target* t : {&frame, &resolved, &view, &viewResolved}) t->Drop();
  }

  // The frame at the screen's size and, below full scale, the 3D view at its own size.
  void EnsureTargets(int w, int h, int vw, int vh) {
    if (w != frame.width || h != frame.height || !frame.fbo) {
      frame.Make(w, h, samples, true, false);
      if (samples > 0) resolved.Make(w, h, 0, false, false);
    }
    viewWidth = vw;
    viewHeight = vh;
    if (vw == w && vh == h) {
      view.Drop();
      viewResolved.Drop();
    } else if (vw != view.width || vh != view.height || !view.fbo) {
      view.Make(vw, vh, samples, true, samples == 0);
      if (samples > 0) viewResolved.Make(vw, vh, 0, false, true);
    }
  }
  // The finished frame, single-sampled: what screenshots read, and a window shows when the frame
  // is multisampled.
  const Target& Shown() const { return samples > 0 ? resolved : frame; }

  const GpuMesh& Upload(const Mesh& mesh) {
    auto [it, added] = meshes.try_emplace(&mesh);
    GpuMesh& g = it->second;
    if (!added) return g;
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(MeshVertex), mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    for (GLuint a = 3; a <= 7; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(uint16_t), mesh.indices.data(), GL_STATIC_DRAW);
    g.count = static_cast<GLsizei>(mesh.indices.size());
    glBindVertexArray(0);
    return g;
  }

  // Points the bound mesh's instance attributes at `first` in the instance buffer (GL ES 3.0
  // has no base instance).
  void PointInstances(size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const size_t base = first * sizeof(Instance);
    for (GLuint i = 0; i < 4; ++i)
      glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + i * sizeof(Vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
  }
};

// set-up

Renderer::Renderer(World& world, Window& window, std::optional<QualityTier> tier) : world_(world), window_(window) {
  gl::ContextCreated();
  try {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string gpu = window.gpuName();
    if (gpu.empty()) gpu = name ? name : "";
    if (tier) {
      Log(fmt::format("render quality {} as set, on {}", QualityTierName(*tier), gpu));
    } else {
      GLint maxSamples = 0;
      glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
      tier = ChooseQualityTier(gpu, maxSamples);
      Log(fmt::format("render quality {} chosen for {}", QualityTierName(*tier), gpu));
    }
    gpu_ = std::make_unique<Gpu>(QualityOf(*tier));
  } catch (...) {
    gl::ContextDestroyed();
    throw;
  }
  gl::LogErrors("renderer set-up");
}

Renderer::~Renderer() {
  gpu_.reset();
  gl::ContextDestroyed();
}

Renderer* FindRenderer(World& world) {
  return world.Get<Renderer>();
}

void Renderer::AddOverlaySource(OverlaySource source) {
  overlays_.push_back(std::move(source));
}

const RenderQuality& Renderer::quality() const {
  return gpu_->quality;
}

void Renderer::SetRenderScale(float scale) {
  renderScale_ = std::clamp(scale, DynamicResolution::kMinScale, 1.0f);
}

void Renderer::OnRender() {
  // Offscreen frames are drawn when read instead: the scene is as this frame left it, so the
  // picture is the same, and headless runs pay for drawing only when they take one.
  if (!window_.offscreen() && drawing_) {
    // The time since the last frame shown, drawing and waiting for the display included.
    const auto now = std::chrono::steady_clock::now();
    if (lastFrame_ != std::chrono::steady_clock::time_point{})
      SetRenderScale(scaler_.Update(std::chrono::duration<double, std::milli>(now - lastFrame_).count()));
    lastFrame_ = now;
    RenderFrame();
  }
  if (world_.input().GetKeyDown("f12")) {
    const std::string path = TimestampName();
    if (SaveScreenshot(path)) Log("screenshot " + path);
  }
}

// frame

// What one frame draws from: the view, the sun and its shadow square, and the veil the 3D view and
// the UI under it take on.
struct Renderer::Frame {
  int width = 0, height = 0;          // the frame (and the UI)
  int viewWidth = 0, viewHeight = 0;  // the 3D view, the frame's size times the render scale
  const Camera* look = nullptr;
  Mat4 viewProj{1}, lightViewProj{1};
  Vec3 eye{0}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
  Sun sun;
  // The first translucent veil of the overlay, which is not drawn: its colour times its alpha, and
  // what shows through it (the shaders' uVeil); no veil: (0, 0, 0, 1) and no batch.
  Vec4 veil{0, 0, 0, 1};
  const DrawList2D::Batch* veilBatch = nullptr;
  bool toWindow = false;  // shown in the window when drawn
  // Where the finished frame is drawn: the window's own framebuffer when it is shown there and not
  // multisampled (a copy less), else the frame's target; and where the 3D passes draw.
  GLuint target = 0, viewTarget = 0;
};

void Renderer::RenderFrame() {
  Draw(!window_.offscreen());
}

void Renderer::Draw(bool toWindow) {
  Gpu& g = *gpu_;
  stats_ = {};
  auto done = [&](const char* pass) {
    if (passHook_) passHook_(pass);
  };
  Frame f = SetUpView(std::max(world_.screen().width, 1), std::max(world_.screen().height, 1));
  g.EnsureTargets(f.width, f.height, f.viewWidth, f.viewHeight);
  f.toWindow = toWindow;
  f.target = toWindow && g.samples == 0 ? 0 : g.frame.fbo;
  f.viewTarget = g.view.fbo ? g.view.fbo : f.target;
  BuildBatches(f);
  BuildOverlay(f);
  FoldVeil(f);
  done("batches");
  ShadowPass(f);
  done("shadow");
  glBindFramebuffer(GL_FRAMEBUFFER, f.viewTarget);
  glViewport(0, 0, f.viewWidth, f.viewHeight);
  glDepthMask(GL_TRUE);
  // The sky covers whatever the meshes leave uncovered; without it the background colour does.
  const Vec3 background = UnderVeil(Vec3(f.look->background), f.veil);
  glClearColor(background.r, background.g, background.b, 1);
  glClear(f.look->sky ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  MaskUnderOpaqueUi(f);
  glDisable(GL_BLEND);
  done("clear");
  OpaquePass(f);
  done("opaque");
  SkyPass(f);
  done("sky");
  TransparentPass(f);
  done("transparent");
  ParticlePass(f);
  done("particles");
  UpscalePass(f);
  done("upscale");
  OverlayPass(f);
  done("overlay");
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  Resolve(f);
  done("resolve");
  gl::LogFrameErrors();
}

Renderer::Frame Renderer::SetUpView(int w, int h) {
  Frame f;
  f.width = w;
  f.height = h;
  f.viewWidth = std::max(1, static_cast<int>(std::lround(w * renderScale_)));
  f.viewHeight = std::max(1, static_cast<int>(std::lround(h * renderScale_)));
  // The main camera, or a default one looking at the origin.
  static const Camera kDefaultCamera;
  const Camera* camera = Camera::Main(world_);
  f.look = camera ? camera : &kDefaultCamera;
  Mat4 view;
  if (camera) {
    view = camera->ViewMatrix();
    f.eye = camera->transform().position();
  } else {
    f.eye = Vec3(0, 6, -12);
    view = glm::lookAtLH(f.eye, Vec3(0), kUp);
  }
  f.viewProj = f.look->ProjectionMatrix(static_cast<float>(w) / h) * view;
  const Mat4 camWorld = glm::inverse(view);
  f.forward = Vec3(camWorld[2]);
  f.right = Vec3(camWorld[0]);
  f.up = Vec3(camWorld[1]);

  // The light enabled last, so that a level that brings its own sun lights the scene while it is shown.
  const std::vector<Light*>& lights = world_.Tracked<Light>();
  if (const Light* light = lights.empty() ? nullptr : lights.back()) {
    f.sun.direction = light->Direction();
    f.sun.color = Vec3(light->color) * light->intensity;
    f.sun.shadows = light->shadows;
    f.sun.shadowDistance = light->shadowDistance;
    f.sun.skyAmbient = Vec3(light->skyAmbient) * light->ambient;
    f.sun.groundAmbient = Vec3(light->groundAmbient) * light->ambient;
  }
  if (f.sun.shadows) f.lightViewProj = FitShadow(f.sun, f.eye, f.forward, gpu_->quality.shadowSize);
  return f;
}

void Renderer::BuildBatches(const Frame& f) {
  // Opaque meshes by (mesh, material), shadow casters by mesh, transparent ones one by one. The
  // lists keep their storage from frame to frame; a pair that drew nothing this frame is dropped.
  Gpu& g = *gpu_;
  for (auto& [key, list] : g.opaque) list.clear();
  for (auto& [mesh, list] : g.casters) list.clear();
  g.clear.clear();
  BottomCover cover(f.viewProj, f.viewHeight);
  const auto planes = FrustumPlanes(f.viewProj), sunPlanes = FrustumPlanes(f.lightViewProj);
  const std::vector<MeshRenderer*>& renderers = world_.Tracked<MeshRenderer>();
  for (size_t i = 0; i < renderers.size(); ++i) {
    const MeshRenderer* r = renderers[i];
    const Mesh* mesh = &r->GetMesh();
    const Material* material = r->sharedMaterial().get();
    const Instance inst{r->ModelMatrix(), r->color};
    const Bounds bounds = BoundsOf(inst.model);
    const bool transparent = material->IsTransparent() || r->color.a < 0.999f;
    if (r->castShadows && !transparent && f.sun.shadows && InFrustum(sunPlanes, bounds))
      g.casters[mesh].push_back(inst);
    if (!InFrustum(planes, bounds)) continue;
    if (transparent)
      g.clear.push_back({glm::length(bounds.centre - f.eye), mesh, material, inst});
    else {
      g.opaque[{mesh, material}].push_back({DrawDepth(bounds, f.eye, f.forward), i, inst});
      // What hides the sky matters only under one.
      if (f.look->sky && r->mesh == MeshKind::Plane) cover.AddPlane(inst.model);
      if (f.look->sky && r->mesh == MeshKind::Box) cover.AddBox(inst.model);
    }
  }
  g.hiddenRows = cover.Rows();
  std::erase_if(g.opaque, [](const auto& e) { return e.second.empty(); });
  std::erase_if(g.casters, [](const auto& e) { return e.second.empty(); });
  std::stable_sort(g.clear.begin(), g.clear.end(),
                   [](const ClearItem& a, const ClearItem& b) { return a.distance > b.distance; });

  // One upload of every instance; batches point into it.
  g.instances.clear();
  g.shadowBatches.clear();
  g.opaqueBatches.clear();
  g.clearBatches.clear();
  // The sun's map is drawn again only where it changed, from the casters that reach into there.
  g.shadowRedraw = {};
  if (f.sun.shadows) {
    const int size = g.quality.shadowSize;
    const bool whole = !g.shadowDrawn || g.shadowView != f.lightViewProj;
    g.shadowRedraw =
        whole ? TexelRect{0, 0, size, size} : ChangedTexels(g.shadowCasters, g.casters, f.lightViewProj, size);
    if (!g.shadowRedraw.empty()) {
      g.shadowDrawn = true;
      g.shadowView = f.lightViewProj;
      g.shadowCasters = g.casters;
      for (auto& [mesh, list] : g.casters) {
        const size_t first = g.instances.size();
        for (const Instance& i : list)
          if (whole || g.shadowRedraw.Meets(ShadowTexels(f.lightViewProj, i.model, size))) g.instances.push_back(i);
        if (g.instances.size() > first) g.shadowBatches.push_back({mesh, nullptr, first, g.instances.size() - first});
      }
    }
  }
  // Near to far, batches by their nearest instance, so that hidden fragments fail the depth test
  // before they are shaded.
  g.opaqueOrder.clear();
  for (auto& entry : g.opaque) {
    std::sort(entry.second.begin(), entry.second.end());
    g.opaqueOrder.push_back(&entry);
  }
  std::sort(g.opaqueOrder.begin(), g.opaqueOrder.end(),
            [](const auto* a, const auto* b) { return a->second.front() < b->second.front(); });
  for (const auto* entry : g.opaqueOrder) {
    const auto& [key, list] = *entry;
    g.opaqueBatches.push_back({key.first, key.second, g.instances.size(), list.size()});
    for (const DepthInstance& d : list) g.instances.push_back(d.instance);
  }
  for (const ClearItem& c : g.clear) {
    // Neighbours in depth order with the same mesh and material draw together.
    if (g.clearBatches.empty() || g.clearBatches.back().mesh != c.mesh || g.clearBatches.back().material != c.material)
      g.clearBatches.push_back({c.mesh, c.material, g.instances.size(), 0});
    g.clearBatches.back().count++;
    g.instances.push_back(c.instance);
  }
  glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, g.instances.size() * sizeof(Instance), g.instances.data(), GL_STREAM_DRAW);
}

void Renderer::DrawBatch(const MeshBatch& b) {
  Gpu& g = *gpu_;
  const GpuMesh& m = g.Upload(*b.mesh);
  glBindVertexArray(m.vao);
  g.PointInstances(b.first);
  glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(b.count));
  stats_.drawCalls++;
  stats_.batches++;
  stats_.instances += static_cast<int>(b.count);
}

void Renderer::ShadowPass(const Frame& f) {
  if (!f.sun.shadows) return;
  Gpu& g = *gpu_;
  const int size = g.quality.shadowSize;
  // Inside a border of one texel, cleared and never drawn: a look-up outside the square reads it
  // and finds no shadow, so the lit shader needs no test for it.
  const TexelRect& redraw = g.shadowRedraw;
  if (redraw.empty()) return;
  stats_.shadowTexels = (redraw.x1 - redraw.x0) * (redraw.y1 - redraw.y0);
  glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glScissor(redraw.x0, redraw.y0, redraw.x1 - redraw.x0, redraw.y1 - redraw.y0);
  glClear(GL_DEPTH_BUFFER_BIT);
  glViewport(1, 1, size - 2, size - 2);
  // Only the faces towards the sun: of a closed shape they are the nearer, so the map is the
  // same at half the work.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(g.shadow.id);
  g.shadow.Set("uLightViewProj", f.lightViewProj);
  for (const MeshBatch& b : g.shadowBatches) DrawBatch(b);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::SkyPass(const Frame& f) {
  // At the far plane, after the opaque meshes, so that it is shaded only where they left the view
  // uncovered: the dome coloured per vertex, then the patch about the sun per pixel. Only above
  // the rows opaque shapes hide: there the depth test would pass no pixel of it, but the rasteriser
  // would still pay for every one.
  const Camera& look = *f.look;
  Gpu& g = *gpu_;
  if (!look.sky || g.hiddenRows >= f.viewHeight) return;
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  const Mat4 aboutCamera = f.viewProj * glm::translate(Mat4(1), f.eye);
  const Vec3 toSun = -f.sun.direction;
  for (Program* p : {&g.sky, &g.skyPerPixel}) {
    glUseProgram(p->id);
    p->Set("uSkyViewProj", aboutCamera);
    p->Set("uTop", Vec3(look.skyTop));
    p->Set("uHorizon", Vec3(look.skyHorizon));
    p->Set("uBottom", Vec3(look.skyBottom));
    p->Set("uSunDir", toSun);
    p->Set("uSunColor", f.sun.color);
    p->Set("uVeil", f.veil);
  }
  g.skyPerPixel.Set("uBasis", BasisTowards(toSun));
  glBindVertexArray(g.skyVao);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, g.hiddenRows, f.viewWidth, f.viewHeight - g.hiddenRows);
  glUseProgram(g.sky.id);
  glDrawElements(GL_TRIANGLES, g.skyDomeIndices, GL_UNSIGNED_SHORT, nullptr);
  glUseProgram(g.skyPerPixel.id);
  glDrawElements(GL_TRIANGLES, g.skyPatchIndices, GL_UNSIGNED_SHORT,
                 reinterpret_cast<void*>(g.skyDomeIndices * sizeof(uint16_t)));
  glDisable(GL_SCISSOR_TEST);
  stats_.drawCalls += 2;
}

void Renderer::OpaquePass(const Frame& f) {
  Gpu& g = *gpu_;
  const Camera& look = *f.look;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The shadow map's texture coordinates (inside its border) and depth, less a bias against acne,
  // baked into one matrix.
  const float size = static_cast<float>(g.quality.shadowSize), inner = 0.5f * (size - 2) / size;
  const Mat4 toMap = glm::translate(Mat4(1), Vec3(1 / size + inner, 1 / size + inner, 0.5f - 0.0015f)) *
                     glm::scale(Mat4(1), Vec3(inner, inner, 0.5f));
  g.litSet = &g.lit[f.veilBatch != nullptr];
  for (Program* lit : {&g.litSet->plain, &g.litSet->textured}) {
    glUseProgram(lit->id);
    lit->Set("uViewProj", f.viewProj);
    lit->Set("uShadowMatrix", toMap * f.lightViewProj);
    lit->Set("uLightDir", f.sun.direction);
    lit->Set("uLightColor", f.sun.color);
    lit->Set("uSkyAmbient", f.sun.skyAmbient);
    lit->Set("uGroundAmbient", f.sun.groundAmbient);
    lit->Set("uCameraPos", f.eye);
    lit->Set("uFogColor", Vec3(look.sky ? look.skyHorizon : look.background));
    lit->Set("uFog", look.fog ? Vec2(look.fogStart, look.fogEnd) : Vec2(0));
    lit->Set("uShadows", f.sun.shadows ? 1.0f : 0.0f);
    lit->Set("uShadowTexel", 1.0f / g.quality.shadowSize);
    lit->Set("uShadowOffset", 1.5f * std::max(f.sun.shadowDistance, 2.0f) / g.quality.shadowSize);
    lit->Set("uVeil", f.veil);
  }
  g.litInUse = &g.litSet->textured;  // bound last above
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, g.shadowDepth);
  glActiveTexture(GL_TEXTURE0);
  for (const MeshBatch& b : g.opaqueBatches) DrawLit(b);
  glBindSampler(0, 0);
}

void Renderer::DrawLit(const MeshBatch& b) {
  // Untextured materials take the program without a texture sample.
  Gpu& g = *gpu_;
  const Material& m = *b.material;
  Program& lit = m.texture ? g.litSet->textured : g.litSet->plain;
  if (g.litInUse != &lit) {
    glUseProgram(lit.id);
    g.litInUse = &lit;
  }
  lit.Set("uColor", m.color);
  if (m.texture) {
    glBindTexture(GL_TEXTURE_2D, m.texture->GlId());
    // A smooth texture on the cheaper filter when the tier says so; others keep their own.
    glBindSampler(0, m.texture->smooth() ? g.meshSamplers[m.texture->repeat()] : 0);
    lit.Set("uUvOffset", m.textureOffset);
    lit.Set("uUvScale", m.textureScale);
  }
  DrawBatch(b);
}

void Renderer::TransparentPass(const Frame&) {
  // Blended over the opaque meshes and the sky, back to front, with the lit program's settings of
  // the opaque pass.
  Gpu& g = *gpu_;
  if (g.clearBatches.empty()) return;
  glEnable(GL_CULL_FACE);
  g.litInUse = nullptr;  // the sky's program is bound
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const MeshBatch& b : g.clearBatches) DrawLit(b);
  glBindSampler(0, 0);
}

void Renderer::ParticlePass(const Frame& f) {
  // Particles of every system, back to front, in one draw.
  Gpu& g = *gpu_;
  g.particles.clear();
  for (ParticleSystem* ps : world_.Tracked<ParticleSystem>())
    for (const Particle& p : ps->particles())
      if (p.alive) g.particles.push_back({Vec4(p.position, p.size), p.color});
  if (g.particles.empty()) return;
  std::sort(g.particles.begin(), g.particles.end(), [&](const ParticleInstance& a, const ParticleInstance& b) {
    return glm::dot(Vec3(a.centreSize) - f.eye, f.forward) > glm::dot(Vec3(b.centreSize) - f.eye, f.forward);
  });
  glDisable(GL_CULL_FACE);
  glUseProgram(g.particle.id);
  g.particle.Set("uViewProj", f.viewProj);
  g.particle.Set("uCameraRight", f.right);
  g.particle.Set("uCameraUp", f.up);
  g.particle.Set("uVeil", f.veil);
  glBindVertexArray(g.particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.particleBuffer);
  glBufferData(GL_ARRAY_BUFFER, g.particles.size() * sizeof(ParticleInstance), g.particles.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(g.particles.size()));
  stats_.drawCalls++;
  stats_.particles = static_cast<int>(g.particles.size());
}

void Renderer::UpscalePass(const Frame& f) {
  // Below full scale, the 3D view (resolved first when multisampled) is drawn up to the frame by
  // one filtered sample a pixel: a scaling blit costs a software rasteriser nearly twice that.
  Gpu& g = *gpu_;
  if (!g.view.fbo) return;
  if (g.samples > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.view.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.viewResolved.fbo);
    glBlitFramebuffer(0, 0, f.viewWidth, f.viewHeight, 0, 0, f.viewWidth, f.viewHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, f.target);
  glViewport(0, 0, f.width, f.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(g.upscale.id);
  glBindTexture(GL_TEXTURE_2D, g.samples > 0 ? g.viewResolved.texture : g.view.texture);
  glBindVertexArray(g.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  stats_.drawCalls++;
}

void Renderer::BuildOverlay(const Frame& f) {
  // The overlay's triangles are known before the 3D passes, so that these can leave out what
  // opaque UI covers.
  Gpu& g = *gpu_;
  g.overlayList.Clear();
  g.overlayList.SetScreen(Vec2(f.width, f.height));
  for (auto& source : overlays_) source(g.overlayList, f.width, f.height);
  g.overlayList.DropHidden();
}

void Renderer::FoldVeil(Frame& f) {
  // A translucent layer over every pixel is dear to blend on a software rasteriser. Laid on in
  // the shaders of the 3D view and of the UI before it, it is the same picture (blending is
  // affine) for nothing. Only the first is taken.
  for (const DrawList2D::Batch& b : gpu_->overlayList.batches()) {
    const Color c = gpu_->overlayList.vertices()[b.first].color;
    if (!b.veil || c.a >= 1) continue;
    f.veil = Vec4(Vec3(c) * c.a, 1 - c.a);
    f.veilBatch = &b;
    return;
  }
}

void Renderer::MaskUnderOpaqueUi(const Frame& f) {
  // The depth under opaque UI is set nearest, so that no mesh or sky is shaded there. Only whole
  // pixels of the 3D view inside each rectangle are masked.
  Gpu& g = *gpu_;
  const auto& rects = g.overlayList.opaqueRects();
  if (rects.empty()) return;
  const Vec2 scale(static_cast<float>(f.viewWidth) / f.width, static_cast<float>(f.viewHeight) / f.height);
  glEnable(GL_SCISSOR_TEST);
  glClearDepthf(0);
  for (const DrawList2D::Rect& r : rects) {
    const int x0 = std::max(0, static_cast<int>(std::ceil(r.min.x * scale.x)));
    const int x1 = std::min(f.viewWidth, static_cast<int>(std::floor(r.max.x * scale.x)));
    // GL rows run bottom to top.
    const int y0 = std::max(0, static_cast<int>(std::ceil(f.viewHeight - r.max.y * scale.y)));
    const int y1 = std::min(f.viewHeight, static_cast<int>(std::floor(f.viewHeight - r.min.y * scale.y)));
    if (x1 <= x0 || y1 <= y0) continue;
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glClearDepthf(1);
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::OverlayPass(const Frame& f) {
  // The overlay (UI) over everything at full size, in the order its sources add triangles.
  if (overlays_.empty()) return;
  Gpu& g = *gpu_;
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // What comes before the veil takes it on, as the 3D view has; the veil itself is not drawn.
  Vec4 veil = f.veil;
  auto setVeil = [&] {
    for (Program* p : {&g.overlayPlain, &g.overlayTextured, &g.overlayField}) {
      glUseProgram(p->id);
      p->Set("uVeil", veil);
    }
  };
  setVeil();
  for (Program* p : {&g.overlaySolid, &g.overlayPlain, &g.overlayTextured, &g.overlayField}) {
    glUseProgram(p->id);
    p->Set("uScreen", Vec2(f.width, f.height));
  }
  glBindVertexArray(g.overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.overlayBuffer);
  const auto& verts = g.overlayList.vertices();
  glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(Vertex2D), verts.data(), GL_STREAM_DRAW);
  bool blendOff = false;
  for (const DrawList2D::Batch& b : g.overlayList.batches()) {
    if (&b == f.veilBatch) {
      veil = Vec4(0, 0, 0, 1);
      setVeil();
      continue;
    }
    // Plain colour skips the texture sample, the dearest part of a pixel in a software rasteriser,
    // and one colour (a full-screen veil) skips interpolating it too.
    Program& p = b.solid           ? g.overlaySolid
                 : !b.texture      ? g.overlayPlain
                 : b.distanceField ? g.overlayField
                                   : g.overlayTextured;
    glUseProgram(p.id);
    // Opaque plain colour replaces what lies under it: nothing to read back and blend.
    const bool opaque = b.solid && verts[b.first].color.a >= 1;
    if (opaque && !blendOff) glDisable(GL_BLEND);
    if (!opaque && blendOff) glEnable(GL_BLEND);
    blendOff = opaque;
    if (b.solid) p.Set("uColor", Vec4(UnderVeil(Vec3(verts[b.first].color), veil), verts[b.first].color.a));
    if (b.texture) glBindTexture(GL_TEXTURE_2D, b.texture->GlId());
    glBindSampler(0, b.distanceField ? g.glyphSampler : 0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    stats_.drawCalls++;
  }
  glBindSampler(0, 0);
  if (blendOff) glEnable(GL_BLEND);
}

void Renderer::Resolve(const Frame& f) {
  // Resolve the samples, if any; show the frame in a window.
  Gpu& g = *gpu_;
  const int w = f.width, h = f.height;
  if (g.samples > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.frame.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.resolved.fbo);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  if (f.toWindow) {
    if (f.target != 0) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, g.Shown().fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    window_.Present();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// screenshots

void Renderer::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  // Drawn now into the frame's target, in a window too (whose own framebuffer is undefined once
  // shown): the scene as it stands.
  Draw(false);
  Gpu& g = *gpu_;
  width = g.frame.width;
  height = g.frame.height;
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.Shown().fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom to top; pictures top to bottom. The frame is opaque.
  rgba.resize(rows.size());
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) std::copy_n(&rows[(height - 1 - y) * stride], stride, &rgba[y * stride]);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  gl::LogErrors("reading the frame");
}

bool Renderer::SaveScreenshot(const std::string& path, int compression) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ReadFrame(rgba, w, h);
  // Encoded in memory, then written and checked to the last byte: a full disk must not leave an
  // empty picture behind a reported success.
  std::vector<unsigned char> png;
  const auto append = [](void* out, void* data, int size) {
    auto* bytes = static_cast<unsigned char*>(data);
    static_cast<std::vector<unsigned char>*>(out)->insert(static_cast<std::vector<unsigned char>*>(out)->end(), bytes,
                                                          bytes + size);
  };
  stbi_write_png_compression_level = std::clamp(compression, 1, 9);
  std::FILE* file = nullptr;
  bool ok =
      stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4) && (file = std::fopen(path.c_str(), "wb"));
  if (file) {
    ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    ok = std::fclose(file) == 0 && ok;
  }
  if (!ok) {
    Warn("screenshot " + path + ": cannot write the file");
    return false;
  }
  return true;
}

}  // namespace cw
