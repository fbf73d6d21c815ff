#include "platform/desktop/render/SceneShaders.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rf {

namespace shaders {

namespace {

// How much of the sun reaches a point (`light`: the point in the light's clip space), and how much
// of its colour the fog leaves. SHADOW_TAPS says how often the shadow map is read: 4 (softer edges,
// for the shapes of near units), 1, or 0 (ground no shadow can reach). A software GL runs both
// sides of a branch that differs between pixels, so these are separate programs, not branches.
const char* const kShadowAndFog = R"(
uniform vec3 uCameraPos;
uniform float uFogDensity;
uniform int uShadows;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
float lightVisibility(vec4 light, float ndl) {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    if (uShadows == 0) return 1.0;
    vec3 p = light.xyz / light.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = uShadowTexel * (0.6 + 1.5 * (1.0 - ndl));
#if SHADOW_TAPS == 1
    return textureLod(uShadowMap, vec3(p.xy, p.z - bias), 0.0);
#else
    float s = 0.0;
    s += textureLod(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z - bias), 0.0);
    s += textureLod(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z - bias), 0.0);
    s += textureLod(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z - bias), 0.0);
    s += textureLod(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z - bias), 0.0);
    return s * 0.25;
#endif
#endif
}
float fogFactor(vec3 world) {
    float d = uFogDensity * length(world - uCameraPos);
    return exp(-d * d);
}
)";

// Lighting shared by shapes and impostors: the sun (`sun` of it reaching the point), the sky and
// ground ambient, and the fog (`fog` of the colour left). `lit` 1 is fully lit, 0 glows in its own colour.
const char* const kLighting = R"(
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
vec3 lightAndFog(vec3 albedo, vec3 n, float lit, float sun, float fog) {
    float ndl = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 shaded = albedo * (ambient + uLightColor * ndl * sun);
    return mix(uFogColor, mix(albedo, shaded, lit), fog);
}
)";

const char* const kSceneFragmentMain = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vLight;
uniform float uChecker;
out vec4 fragColor;
void main() {
    vec3 albedo = vColor.rgb;
    if (uChecker > 0.0) {
        vec2 cell = floor(vWorld.xz / 4.0);
        albedo *= 1.0 - uChecker * mod(cell.x + cell.y, 2.0);
    }
    vec3 n = normalize(vNormal);
    float sun = lightVisibility(vLight, max(dot(n, -uLightDir), 0.0));
    fragColor = vec4(lightAndFog(albedo, n, vColor.a, sun, fogFactor(vWorld)), 1.0);
}
)";

}  // namespace

const char* const kSceneVertex = R"(#version 330 core
layout(location = 0) in vec4 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iRot;
layout(location = 3) in vec3 iPos;
layout(location = 4) in vec3 iScale;
layout(location = 5) in vec4 iColor;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLight;
vec3 rotate(vec4 q, vec3 v) {
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}
void main() {
    // Capsule vertices (cap sign w = +-1) take the diameter on every axis and move along y by
    // the straight half-length held in scale y.
    float cap = abs(aPos.w);
    vec3 size = vec3(iScale.x, mix(iScale.y, iScale.x, cap), iScale.z);
    vec3 local = aPos.xyz * size + vec3(0.0, aPos.w * iScale.y, 0.0);
    vec3 w = iPos + rotate(iRot, local);
    vWorld = w;
    vNormal = rotate(iRot, aNormal / max(abs(size), vec3(1e-4)));
    vColor = iColor;
    vLight = uLightViewProj * vec4(w, 1.0);
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";



// The sky: a triangle over the whole picture; each pixel's view ray picks the gradient from the
// horizon to the zenith, the sun's disc and glow, and melts into the fog colour at the horizon,
// where the fogged ground ends.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: behind everything drawn
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunCos;
uniform float uGlow;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 color = mix(uHorizon, uZenith, pow(up, 0.55));
    float toSun = dot(dir, uSunDir);
    color += uSunColor * uGlow * (pow(max(toSun, 0.0), 12.0) * 0.6 + pow(max(toSun, 0.0), 96.0));
    // The disc is at least as bright as its glow, whitening towards its middle.
    vec3 disc = max(color, uSunColor) + vec3(0.12);
    if (toSun > uSunCos) color = mix(color, disc, smoothstep(uSunCos, mix(uSunCos, 1.0, 0.25), toSun));
    color = mix(uFogColor, color, smoothstep(-0.02, 0.12, dir.y));
    fragColor = vec4(color, 1.0);
}
)";

const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec4 aPos;
layout(location = 2) in vec4 iRot;
layout(location = 3) in vec3 iPos;
layout(location = 4) in vec3 iScale;
uniform mat4 uLightViewProj;
vec3 rotate(vec4 q, vec3 v) {
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}
void main() {
    float cap = abs(aPos.w);
    vec3 local = aPos.xyz * vec3(iScale.x, mix(iScale.y, iScale.x, cap), iScale.z) + vec3(0.0, aPos.w * iScale.y, 0.0);
    gl_Position = uLightViewProj * vec4(iPos + rotate(iRot, local), 1.0);
}
)";

const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// An impostor: a quad around the centre of a unit's look, facing the eye (corners -1..1), showing
// one cell of the atlas at the mip level the instance gives. Its shadow and fog are found at the
// corners: the shadow a little towards the light, out of the capsule the unit casts.
const char* const kImpostorVertexMain = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iCenter;
layout(location = 2) in vec4 iRight;
layout(location = 3) in vec4 iUp;
layout(location = 4) in vec4 iCell;
layout(location = 5) in vec4 iRot;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uLightDirection;
out vec2 vUv;
flat out vec4 vRot;
flat out float vLod;
out float vSun;
out float vFog;
void main() {
    vec3 w = iCenter + aCorner.x * iRight.xyz + aCorner.y * iUp.xyz;
    vUv = iCell.xy + (aCorner * 0.5 + 0.5) * iCell.zw;
    vRot = iRot;
    vLod = iUp.w;
    vSun = lightVisibility(uLightViewProj * vec4(w - uLightDirection * iRight.w, 1.0), 1.0);
    vFog = fogFactor(w);
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// The pictures are premultiplied by coverage (the cleared texels are zero), so the smaller mip
// levels fade to nothing at the edges instead of to black.
const char* const kImpostorFragmentMain = R"(
in vec2 vUv;
flat in vec4 vRot;
flat in float vLod;
in float vSun;
in float vFog;
uniform sampler2D uAlbedo;
uniform sampler2D uNormal;
out vec4 fragColor;
vec3 rotate(vec4 q, vec3 v) {
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}
void main() {
    vec4 c = textureLod(uAlbedo, vUv, vLod);
    if (c.a < 0.5) discard;
    vec4 nl = textureLod(uNormal, vUv, vLod) / c.a;
    vec3 n = rotate(vRot, normalize(nl.xyz * 2.0 - 1.0));
    fragColor = vec4(lightAndFog(c.rgb / c.a, n, nl.a, vSun, vFog), 1.0);
}
)";

const char* const kImpostorBakeFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
layout(location = 0) out vec4 albedo;
layout(location = 1) out vec4 normalLit;
void main() {
    albedo = vec4(vColor.rgb, 1.0);
    normalLit = vec4(normalize(vNormal) * 0.5 + 0.5, vColor.a);
}
)";

std::string SceneFragment(int shadowTaps) {
    return "#version 330 core\n#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n" + kShadowAndFog + kLighting + kSceneFragmentMain;
}

std::string ImpostorVertex() { return std::string("#version 330 core\n#define SHADOW_TAPS 1\n") + kShadowAndFog + kImpostorVertexMain; }

std::string ImpostorFragment() { return std::string("#version 330 core\n") + kLighting + kImpostorFragmentMain; }

}  // namespace shaders

// World to GL eye space for a pose: the engine's camera looks along +z, GL's along -z.
glm::mat4 ViewMatrix(Vector3 position, Quaternion rotation) {
    glm::mat4 r = glm::mat4_cast(glm::quat(rotation.w, rotation.x, rotation.y, rotation.z));
    glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return flip * glm::transpose(r) * glm::translate(glm::mat4(1.0f), glm::vec3(-position.x, -position.y, -position.z));
}

}  // namespace rf
