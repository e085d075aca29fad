#pragma once
// Renderer internals: the GL ES 3 header, the life of the current context, shader programs and
// the once-per-kind GL error log.
#include <GLES3/gl3.h>

#include <string_view>

namespace cw::gl {

// Counts GL contexts made by the renderer; 0 while none is current. GL names made under one
// generation are invalid in the next.
int Generation();
void ContextCreated();
void ContextDestroyed();

// Compiles and links a program; throws std::runtime_error with the compiler's log.
GLuint BuildProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);

// Drains glGetError and logs each kind of error once per context, naming where it was noticed.
void LogErrors(std::string_view where);
// LogErrors for the end of a frame. In a browser each question waits for its GPU process to draw
// everything asked so far, so there the frames ask once a second (and the first frame always).
void LogFrameErrors();

}  // namespace cw::gl
