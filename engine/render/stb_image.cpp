// The system's stb_image, built once: the PNG and JPEG decoders behind Texture.
//
// Built without the undefined-behaviour checks of its integer arithmetic (see engine/CMakeLists.txt):
// on a broken JPEG its inverse DCT overflows and its bit reader shifts by 32, which gives wrong pixels
// for a picture that is broken anyway. Its memory errors are still caught in the sanitizer build.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
// The JPEG decoder's SSE2 path does not build without optimisation; pictures here are small.
#define STBI_NO_SIMD
#include <stb/stb_image.h>
