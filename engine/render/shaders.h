#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace cw::shaders {

// Lit, instanced meshes: warm sun with soft (wrapped) diffuse and a shadow map, hemisphere
// ambient, a gentle highlight and rim, distance fog; TEXTURED samples the material's texture (an
// untextured material costs no sample). With VERTEX_LIGHTING the light and the fog are worked out
// per vertex (the same on the flat faces of low-poly shapes; the ground is a grid, so that fog
// holds across it), already tinted by the instance's and material's colour and faded into the
// fog, and only the texture and the shadow per pixel. With VEIL a translucent colour over the whole
// view (a briefing's veil) is laid on here instead of blended over every pixel afterwards.
inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;  // world to the sun's depth map: x, y and depth in 0..1 inside its border
uniform float uShadowOffset; // a texel and a half of the map, in world units
uniform vec3 uCameraPos;
uniform vec4 uColor;
out vec3 vShadow;
#ifdef TEXTURED
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
out vec2 vUv;
#endif
#ifdef VERTEX_LIGHTING
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start and end distance; none when the end is not beyond the start
out vec4 vBase;  // light that no shadow takes, fog included; alpha
out vec4 vSun;   // light that shadow takes; how squarely the face meets the sun (fades the test in)
#ifdef TEXTURED
out vec4 vAdd;   // rim and fog, added over the texture; the highlight, of the light's colour, where not in shadow
#endif

// x to the 48th, by squaring.
float Pow48(float x) {
  float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8;
  return x16 * x16 * x16;
}
#else
out vec3 vToEye;
out vec4 vColor;
out vec3 vNormal;
#endif
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // The normal by the model's cofactor matrix: its inverse transpose up to a scale, which the
  // normalising takes out, and the sign of a mirroring scale.
  vec3 m0 = iModel0.xyz, m1 = iModel1.xyz, m2 = iModel2.xyz;
  vec3 c0 = cross(m1, m2), c1 = cross(m2, m0), c2 = cross(m0, m1);
  vec3 normal = mat3(c0, c1, c2) * aNormal * sign(dot(m0, c0));
  vec3 n = normalize(normal);
  vec4 color = uColor * iColor;
  vec3 toEye = uCameraPos - world.xyz;
  // Looked up a little out along the normal, so that a curved surface does not shadow itself in
  // speckles where the map's texels are coarser than its curve.
  vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowOffset, 1.0)).xyz;
#ifdef TEXTURED
  vUv = aUv * uUvScale + uUvOffset;
#endif
  gl_Position = uViewProj * world;
#ifdef VERTEX_LIGHTING
  vec3 toLight = -uLightDir;
  float ndl = dot(n, toLight);
  float distance = length(toEye);
  vec3 eye = toEye / distance;
  vec3 ambient = color.rgb * mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 sun = color.rgb * uLightColor * clamp((ndl + 0.25) / 1.25, 0.0, 1.0);
  float shine = Pow48(max(dot(n, normalize(eye + toLight)), 0.0)) * 0.16 * step(0.0, ndl);
  float edge = 1.0 - max(dot(n, eye), 0.0);
  vec3 rim = uSkyAmbient * (edge * edge * edge * 0.10);
  float facing = smoothstep(-0.05, 0.1, ndl);
  float fog = uFog.y > uFog.x ? clamp((distance - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
  fog = fog * fog * (3.0 - 2.0 * fog);
  float clear = 1.0 - fog;
#ifdef TEXTURED
  vBase = vec4(ambient * clear, color.a);
  vSun = vec4(sun * clear, facing);
  vAdd = vec4(rim * clear + uFogColor * fog, shine * clear);
#else
  vBase = vec4((ambient + rim) * clear + uFogColor * fog, color.a);
  vSun = vec4((sun + uLightColor * shine) * clear, facing);
#endif
#else
  vToEye = toEye;
  vColor = color;
  vNormal = normal;
#endif
}
)";

inline constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadows;
uniform float uShadowTexel;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
uniform vec3 uLightColor;
#ifdef VERTEX_LIGHTING
in vec4 vBase;
in vec4 vSun;
#ifdef TEXTURED
in vec4 vAdd;
#endif
#else
in vec3 vToEye;
in vec4 vColor;
in vec3 vNormal;
uniform vec3 uLightDir;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
#endif
#ifdef VEIL
uniform vec4 uVeil;  // the veil's colour times its alpha; what shows through it
#endif
out vec4 fragColor;

// The colour as the frame would hold it (clamped) under the veil.
vec3 Veiled(vec3 color) {
#ifdef VEIL
  return min(color, 1.0) * uVeil.a + uVeil.rgb;
#else
  return color;
#endif
}

#ifndef VERTEX_LIGHTING
// The fog's share of the colour, smoothed.
float Fog() {
  float fog = uFog.y > uFog.x ? clamp((length(vToEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
  return fog * fog * (3.0 - 2.0 * fog);
}
#endif

// Outside the sun's square the map's cleared border is read: no shadow. Beyond its far end the
// depth is taken as the far end's (the map holds float depth, which a look-up does not clamp).
float Shadow() {
  vec3 p = vec3(vShadow.xy, min(vShadow.z, 1.0));
  // Four taps on a turned square, each filtered over 2x2 texels by the hardware: an edge soft over
  // three texels, with no stair left where it runs along the map's rows or at a slant.
  vec2 a = vec2(1.1, 0.4) * uShadowTexel, b = vec2(-a.y, a.x);
  return 0.25 * (texture(uShadowMap, vec3(p.xy + a, p.z)) + texture(uShadowMap, vec3(p.xy - a, p.z)) +
                 texture(uShadowMap, vec3(p.xy + b, p.z)) + texture(uShadowMap, vec3(p.xy - b, p.z)));
}

void main() {
#ifdef TEXTURED
  vec4 texel = texture(uTexture, vUv);
#endif
#ifdef VERTEX_LIGHTING
  // Faces turned from the sun are shaded by the wrap already; testing the map there only adds acne.
  float shadow = uShadows > 0.5 && vSun.a > 0.0 ? mix(1.0, Shadow(), vSun.a) : 1.0;
#ifdef TEXTURED
  vec3 color = texel.rgb * (vBase.rgb + vSun.rgb * shadow) + vAdd.rgb + uLightColor * (vAdd.a * shadow);
  float alpha = vBase.a * texel.a;
#else
  vec3 color = vBase.rgb + vSun.rgb * shadow;
  float alpha = vBase.a;
#endif
  fragColor = vec4(Veiled(color), alpha);
#else
#ifdef TEXTURED
  vec4 albedo = vColor * texel;
#else
  vec4 albedo = vColor;
#endif
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toLight = -uLightDir;
  float ndl = dot(n, toLight);
  float diffuse = clamp((ndl + 0.25) / 1.25, 0.0, 1.0);
  // Faces turned from the sun are shaded by the wrap already; testing the map there only adds acne.
  float shadow = uShadows > 0.5 ? mix(1.0, Shadow(), smoothstep(-0.05, 0.1, ndl)) : 1.0;
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 toEye = normalize(vToEye);
  float highlight = pow(max(dot(n, normalize(toEye + toLight)), 0.0), 48.0) * 0.16 * step(0.0, ndl) * shadow;
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.10;
  vec3 color = albedo.rgb * (ambient + uLightColor * diffuse * shadow) + uLightColor * highlight + uSkyAmbient * rim;
  fragColor = vec4(Veiled(mix(color, uFogColor, Fog())), albedo.a);
#endif
}
)";

// Depth only, from the sun.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// A full-screen triangle: the scaled 3D view drawn up to the frame.
inline constexpr const char* kFullScreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vUv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The sky's colour in a direction: a gradient from the horizon up to the top colour and down to
// the bottom one, and the sun's disc and glow, as the frame would hold it under the veil (its colour
// times its alpha, and what shows through it; (0, 0, 0, 1) for none). Put after the version line of
// the sky's shaders.
inline constexpr const char* kSkyColour = R"(
uniform vec4 uVeil;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
vec3 Sky(vec3 dir) {
  // Above the horizon towards the top colour, below it towards the bottom one: one pow for both.
  bool up = dir.y > 0.0;
  vec3 color = mix(uHorizon, up ? uTop : uBottom, pow(abs(dir.y), up ? 0.6 : 0.5));
  float sun = max(dot(dir, uSunDir), 0.0);
  float glow = sun * sun;
  glow *= glow;
  glow *= glow;
  color += uSunColor * (pow(sun, 900.0) * 0.8 + glow * glow * 0.18);
  return min(color, 1.0) * uVeil.a + uVeil.rgb;
}
)";

// The sky at the far plane, drawn after opaque meshes where the depth test leaves it uncovered:
// directions from the camera (the sky dome's), turned by uBasis. Coloured per vertex, or with
// PER_PIXEL per pixel.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uSkyViewProj;  // the view and projection about the camera
uniform mat3 uBasis;
#ifdef PER_PIXEL
out vec3 vDirection;
#else
out vec3 vColor;
#endif
void main() {
  vec3 dir = uBasis * aDirection;
  gl_Position = (uSkyViewProj * vec4(dir, 1.0)).xyww;
#ifdef PER_PIXEL
  vDirection = dir;
#else
  vColor = Sky(dir);
#endif
}
)";

inline constexpr const char* kSkyFragment = R"(
#ifdef PER_PIXEL
in vec3 vDirection;
#else
in vec3 vColor;
#endif
out vec4 fragColor;
void main() {
#ifdef PER_PIXEL
  fragColor = vec4(Sky(normalize(vDirection)), 1.0);
#else
  fragColor = vec4(vColor, 1.0);
#endif
}
)";

// The 3D view drawn at a lower size, filtered up to the frame.
inline constexpr const char* kUpscaleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uView;
out vec4 fragColor;
void main() { fragColor = texture(uView, vUv); }
)";

// Soft round billboards, one instance per particle.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec4 uVeil;  // as the sky's
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 world = iCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iCentreSize.w * 0.5;
  vCorner = aCorner;
  vColor = vec4(iColor.rgb * uVeil.a + uVeil.rgb, iColor.a);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = length(vCorner);
  float a = vColor.a * (1.0 - smoothstep(0.35, 1.0, d));
  if (a <= 0.003) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

// Screen-space triangles of the overlay (UI), in pixels from the top-left.
inline constexpr const char* k2DVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aEdge;
layout(location = 4) in vec2 aBoxOffset;
layout(location = 5) in vec3 aBox;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vEdge;
out vec2 vBoxOffset;
flat out vec3 vBox;
void main() {
  vUv = aUv;
  vColor = aColor;
  vEdge = aEdge;
  vBoxOffset = aBoxOffset;
  vBox = aBox;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// One colour for the whole batch (veils): nothing to interpolate per pixel.
inline constexpr const char* k2DSolidFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Plain colour or, with TEXTURED, a tinted picture (panels, buttons, icons), faded out over the
// pixel outside a rounded box's edge. UI under a veil that the 3D view takes on is tinted by uVeil
// (as the sky's).
inline constexpr const char* k2DShapeFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vBoxOffset;
flat in vec3 vBox;  // half size, corner radius
uniform sampler2D uTexture;
uniform vec4 uVeil;
out vec4 fragColor;
void main() {
  vec2 q = abs(vBoxOffset) - vBox.xy + vBox.z;
  float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vBox.z;
#ifdef TEXTURED
  fragColor = texture(uTexture, vUv) * vColor;
#else
  fragColor = vColor;
#endif
  fragColor.a *= clamp(1.0 - outside, 0.0, 1.0);
  fragColor.rgb = fragColor.rgb * uVeil.a + uVeil.rgb;
}
)";

// Glyphs from a distance field in the texture's alpha (0.5 on the outline, rising inwards), the
// edge moved out by vEdge for outlines and softened over one pixel on screen; tinted by uVeil as
// shapes are.
inline constexpr const char* k2DFieldFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in float vEdge;
uniform sampler2D uTexture;
uniform vec4 uVeil;
out vec4 fragColor;
void main() {
  float d = texture(uTexture, vUv).a - 0.5 + vEdge;
  float a = clamp(d / max(fwidth(d), 1e-4) + 0.5, 0.0, 1.0);
  fragColor = vec4(vColor.rgb * uVeil.a + uVeil.rgb, vColor.a * a);
}
)";

}  // namespace cw::shaders
