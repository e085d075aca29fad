/*
 * Numbers the GL contexts, builds shader programs and passes GL errors to the log. State kept
 * between calls remembers the generation it belongs to and starts afresh when that differs, which
 * is how the error log and the frame counter follow a replaced context.
 */
#include "engine/render/gl.h"

#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"

namespace cw::gl {
namespace {
int gGeneration = 0;
// Keeps counting while no context is current, so a number is not reused: create gives 1, destroy
// 0, the next create 2.
int gLastGeneration = 0;

const char* ErrorName(GLenum e) {
  switch (e) {
    case GL_INVALID_ENUM:
      return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
      return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
      return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
      return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
      return "GL_OUT_OF_MEMORY";
    default:
      return "unknown GL error";
  }
}

GLuint CompileShader(GLenum kind, const char* source, std::string_view name) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    // The log has to be read before the shader is deleted; text beyond the buffer is cut off.
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string(name) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader: " + log);
  }
  return s;
}
}  // namespace

int Generation() {
  return gGeneration;
}
void ContextCreated() {
  gGeneration = ++gLastGeneration;
}
void ContextDestroyed() {
  gGeneration = 0;
}

GLuint BuildProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  GLuint vs = CompileShader(GL_VERTEX_SHADER, vertexSource, name);
  GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, name);
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    glDeleteProgram(p);
    throw std::runtime_error(std::string(name) + " program: " + log);
  }
  return p;
}

void LogErrors(std::string_view where) {
  static std::set<GLenum> seen;
  static int seenIn = 0;
  if (seenIn != gGeneration) {
    seen.clear();  // once per context, so a new renderer reports its own errors
    seenIn = gGeneration;
  }
  // GL can hold several error flags at once and returns one per call, so it is asked until none is
  // left.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
    if (seen.insert(e).second)
      Warn(fmt::format("GL error {} (0x{:04x}) in {}; later ones of this kind are not logged", ErrorName(e), e, where));
}

void LogFrameErrors() {
#ifdef __EMSCRIPTEN__
  static int frames = 0;
  static int framesIn = 0;
  if (framesIn != gGeneration) {
    frames = 0;
    framesIn = gGeneration;
  }
  // Frames 0, 60, 120 and so on of a context ask. Errors raised in between stay in GL until the
  // next question, so the one logged may come from an earlier frame.
  if (frames++ % 60 != 0) return;
#endif
  LogErrors("a frame");
}

}  // namespace cw::gl
