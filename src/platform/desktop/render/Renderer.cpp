/*
 * Draws a world through a camera into a render target. Each frame Draw merges the world's look
 * into a copy of the settings, has the collector sort the shapes into batches, uploads them and
 * bakes any new impostor looks. It then fills the shadow map and draws shapes, impostors, ground
 * and sky, in that order. The passes share the batches, the frame's lighting values and the GL
 * state, so moving one means checking the depth, culling and texture settings it inherits.
 */
#include "platform/desktop/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "core/MathUtil.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/desktop/render/GlApi.h"
#include "platform/desktop/render/GpuMesh.h"
#include "platform/desktop/render/ImpostorAtlas.h"
#include "platform/desktop/render/InstanceBatch.h"
#include "platform/desktop/render/RenderTarget.h"
#include "platform/desktop/render/SceneShaders.h"
#include "platform/desktop/render/ShaderProgram.h"
#include "platform/render/WorldLook.h"

namespace rf {

namespace {

glm::vec3 ToGlm(Color c) { return {c.r, c.g, c.b}; }

// Smallest sphere around the part of the view frustum from `nearD` to `farD`, as a distance of
// its centre along the view and a radius.
void FrustumSliceSphere(float tanX, float tanY, float nearD, float farD, float& centre, float& radius) {
    // k is the squared tangent of the half-diagonal: a frustum corner at distance d lies d *
    // sqrt(k) off the view axis.
    float k = tanX * tanX + tanY * tanY;
    // This centre is equally far from the near and far corners. With tanX = tanY = 0.5, near 0 and
    // far 100, k is 0.5, the centre 75 and the radius sqrt(5000 + 625) = 75. For wide lenses the
    // formula passes farD, and the sphere around the far rectangle is then the smallest, hence the
    // cap.
    centre = std::min((farD + nearD) * (1.0f + k) * 0.5f, farD);
    float dz = farD - centre;
    radius = std::sqrt(farD * farD * k + dz * dz);
}

}  // namespace

// Compiles the programs first and stops at the first failure, whose message ends up in error_. No
// mesh or batch exists in that case, so Draw must not get past its ok() test.
Renderer::Renderer() {
    sceneShader_ = std::make_unique<ShaderProgram>();
    shadowShader_ = std::make_unique<ShaderProgram>();
    skyShader_ = std::make_unique<ShaderProgram>();
    impostorShader_ = std::make_unique<ShaderProgram>();
    groundShader_ = std::make_unique<ShaderProgram>();
    litGroundShader_ = std::make_unique<ShaderProgram>();
    std::string err;
    // The shapes and both ground programs share one vertex shader and differ only in the number
    // given to SceneFragment: 4 for shapes, 1 for shadowed ground, 0 for lit ground.
    if (!sceneShader_->Build(shaders::kSceneVertex, shaders::SceneFragment(4).c_str(), err) ||
        !groundShader_->Build(shaders::kSceneVertex, shaders::SceneFragment(1).c_str(), err) ||
        !litGroundShader_->Build(shaders::kSceneVertex, shaders::SceneFragment(0).c_str(), err) ||
        !shadowShader_->Build(shaders::kShadowVertex, shaders::kShadowFragment, err) ||
        !skyShader_->Build(shaders::kSkyVertex, shaders::kSkyFragment, err) ||
        !impostorShader_->Build(shaders::ImpostorVertex().c_str(), shaders::ImpostorFragment().c_str(), err)) {
        error_ = "renderer shaders: " + err;
        return;
    }
    glGenVertexArrays(1, &skyVao_);  // the sky triangle has no vertex data, but core GL wants an array
    // Segments around and rings per half sphere, near and far.
    const int segments[kMeshDetailCount] = {10, 6};
    const int rings[kMeshDetailCount] = {3, 2};
    const int capRings[kMeshDetailCount] = {2, 1};
    for (int k = 0; k < kMeshKindCount; ++k) {
        auto kind = static_cast<MeshKind>(k);
        for (int d = 0; d < kMeshDetailCount; ++d) {
            auto& mesh = meshes_[static_cast<size_t>(k)][static_cast<size_t>(d)];
            // The plane has one detail level and no batches of its own kind; its second mesh slot
            // stays null.
            if (d > 0 && kind == MeshKind::Plane) continue;
            mesh = std::make_unique<GpuMesh>(d > 0 && kind == MeshKind::Box
                                                 ? BuildCornerBox()
                                                 : BuildMesh(kind, segments[d], kind == MeshKind::Capsule ? capRings[d] : rings[d]));
            if (kind != MeshKind::Plane) {
                gpuBatches_[static_cast<size_t>(k)][static_cast<size_t>(d)] = std::make_unique<InstanceBatch>();
                unshadowedBatches_[static_cast<size_t>(k)][static_cast<size_t>(d)] = std::make_unique<InstanceBatch>();
            }
        }
        // One batch per kind is enough here, without detail levels, because the shadow pass draws
        // everything with the coarse mesh.
        if (kind != MeshKind::Plane) shadowOnlyBatches_[static_cast<size_t>(k)] = std::make_unique<InstanceBatch>();
    }
    // The ground is drawn as instances of the plane: where shadows fall, and around that.
    groundBatch_ = std::make_unique<InstanceBatch>();
    groundLitBatch_ = std::make_unique<InstanceBatch>();
}

Renderer::~Renderer() {
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

bool Renderer::EnsureShadowMap() {
    // The clamped size is the one compared and stored, so a setting of 100 gives a 256 map once
    // instead of a new one every frame.
    int size = std::clamp(settings.shadowMapSize, 256, 8192);
    if (shadowFbo_ && size == shadowSize_) return true;
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns how far the reference depth passes the LEQUAL test, 1
    // being lit, and linear filtering blends neighbouring results into softer edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has depth only; colour drawing and reading are turned off because some GL
    // versions call it incomplete otherwise.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowSize_ = size;
    return ok;
}

// Draws the uploaded batches with the program the caller has in use. The shadow pass takes the
// shadowed and shadow-only batches, the scene pass the shadowed and unshadowed ones. Draw calls
// are counted in both passes, triangles only in the scene pass.
void Renderer::DrawBatches(bool shadowPass) {
    for (int k = 0; k < kMeshKindCount; ++k) {
        // Skipping the plane is also required: its shadow-only batch is null and would be
        // dereferenced below.
        if (k == static_cast<int>(MeshKind::Plane)) continue;  // the ground is drawn on its own
        const auto kk = static_cast<size_t>(k);
        const auto& kindMeshes = meshes_[kk];
        const GpuMesh& coarse = kindMeshes[1] ? *kindMeshes[1] : *kindMeshes[0];
        for (int d = 0; d < kMeshDetailCount; ++d) {
            for (InstanceBatch* batch : {gpuBatches_[kk][static_cast<size_t>(d)].get(), unshadowedBatches_[kk][static_cast<size_t>(d)].get()}) {
                if (!batch || batch->count() == 0) continue;
                if (shadowPass && batch == unshadowedBatches_[kk][static_cast<size_t>(d)].get()) continue;
                // Shadows need no fine curves: every shape casts with the coarse mesh.
                const GpuMesh& mesh = shadowPass ? coarse : *kindMeshes[static_cast<size_t>(d)];
                batch->Draw(mesh);
                ++stats_.drawCalls;
                if (!shadowPass) stats_.triangles += static_cast<long long>(batch->count()) * mesh.triangleCount();
            }
        }
        if (shadowPass && shadowOnlyBatches_[kk]->count() > 0) {
            shadowOnlyBatches_[kk]->Draw(coarse);
            ++stats_.drawCalls;
        }
    }
}

// Clears colour and depth without looking at a world, so the colour comes from the renderer's own
// settings and not from a look. The target stays bound.
void Renderer::DrawSkyOnly(RenderTarget& target) {
    target.Bind();
    const Color& sky = settings.skyColor;
    glClearColor(sky.r, sky.g, sky.b, settings.transparentSky ? 0.0f : 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Runs one whole frame. The statistics are reset before the ok() test, so a renderer that failed
// to build reports zeros and not old numbers.
void Renderer::Draw(const World& world, const Camera& camera, RenderTarget& target) {
    stats_ = {};
    if (!ok()) return;
    // The world's look, where the game has written one, over the renderer's own settings.
    RenderSettings& settings = frameSettings_;
    // The local name hides the member on purpose of the merge: from here on the function reads the
    // frame's copy, and a look never alters the caller's settings, so it vanishes with its world.
    settings = this->settings;
    const WorldLook* look = world.findSystem<WorldLook>();
    // An unwritten look counts as none, which also skips DrawSky at the end and leaves the plain
    // clear colour as sky.
    if (look && !look->written) look = nullptr;
    if (look) ApplyLook(*look, settings);
    const float aspect = static_cast<float>(target.width()) / static_cast<float>(std::max(target.height(), 1));
    Vector3 lightDir = settings.lightDirection.Normalized();
    // The squared length is about 1 after normalising, or 0 for a zero vector; 0.5 tells them
    // apart and a missing direction becomes straight down.
    if (lightDir.SqrMagnitude() < 0.5f) lightDir = Vector3::Down();
    // If the map cannot be made, the local flag turns shadows off for collecting, lighting and
    // ground alike.
    const bool shadows = settings.shadows && EnsureShadowMap();
    // Has to come before Collect, so that the shapes are gathered from the finished poses.
    if (const auto* animators = world.findSystem<AnimatorSystem>()) animators->WritePendingPoses();
    collector_.impostorUnitPixels = impostorsFailed_ ? 0.0f : settings.impostorUnitPixels;
    collector_.animatedUnits = settings.animatedUnits;
    collector_.Collect(world, camera, target.width(), target.height(), settings.palette, batches_,
                       ShadowLight{shadows, lightDir, settings.groundHeight});
    stats_.shapes = collector_.stats().shapes;
    stats_.culled = collector_.stats().culled;
    stats_.shadowCasters = collector_.stats().shadowCasters;
    stats_.instances = static_cast<int>(batches_.InstanceCount());
    stats_.unitsDrawn = collector_.stats().units;
    stats_.impostors = collector_.stats().impostors;
    stats_.looksTaken = static_cast<int>(batches_.bakes.size());
    for (int k = 0; k < kMeshKindCount; ++k) {
        if (k == static_cast<int>(MeshKind::Plane)) continue;
        const auto kk = static_cast<size_t>(k);
        for (int d = 0; d < kMeshDetailCount; ++d) {
            const auto dd = static_cast<size_t>(d);
            // Empty lists are uploaded too; a skipped batch would still hold the last frame's
            // instances.
            if (auto& batch = gpuBatches_[kk][dd]) batch->Upload(batches_.lists[kk][dd]);
            if (auto& batch = unshadowedBatches_[kk][dd]) batch->Upload(batches_.unshadowed[kk][dd]);
        }
        shadowOnlyBatches_[kk]->Upload(batches_.shadowOnly[kk]);
    }

    const Transform& ct = camera.transform();
    const Vector3 camPos = ct.position();
    const Quaternion camRot = ct.rotation();
    glm::mat4 proj = glm::perspective(camera.fieldOfView * kDeg2Rad, aspect, camera.nearClipPlane, camera.farClipPlane);
    glm::mat4 viewProj = proj * ViewMatrix(camPos, camRot);

    glm::mat4 lightViewProj(1.0f);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The meshes turn counter-clockwise around their normals in the engine's axes; seen through
    // the mirrored GL eye space a front face turns clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    // The atlas (some 60 MB) is made when the first look is taken; without one every unit is
    // drawn shape by shape from the next picture on.
    if (!impostors_ && !impostorsFailed_ && (!batches_.impostors.empty() || !batches_.bakes.empty())) {
        impostors_ = std::make_unique<ImpostorAtlas>();
        // A failure is remembered and not retried: the flag sets the collector's impostor
        // threshold to 0 in later frames.
        if (!impostors_->ok()) {
            impostors_.reset();
            impostorsFailed_ = true;
        }
    }
    if (impostors_) {
        if (!batches_.bakes.empty()) {
            // Looks are baked before this frame's impostors are drawn further down, and from the
            // near meshes.
            for (const ImpostorBake& bake : batches_.bakes) impostors_->Bake(bake, NearMeshes());
            impostors_->FinishBakes();
        }
        impostors_->Upload(batches_.impostors);
    }

    if (shadows) {
        // An orthographic light view around the part of the view frustum that gets shadows. Its
        // size depends only on the camera's lens, and its centre moves in whole shadow texels, so
        // shadow edges stay put while the camera flies.
        float tanY = std::tan(camera.fieldOfView * kDeg2Rad * 0.5f), tanX = tanY * aspect;
        // The far end is kept at least 1 beyond the near plane in the call below, so a tiny shadow
        // distance cannot give an empty or reversed slice.
        float farD = std::min(settings.shadowDistance, camera.farClipPlane), centreD = 0.0f, radius = 1.0f;
        FrustumSliceSphere(tanX, tanY, camera.nearClipPlane, std::max(farD, camera.nearClipPlane + 1.0f), centreD, radius);
        Vector3 centre = camPos + (camRot * Vector3::Forward()) * centreD;
        // An up vector nearly parallel to the view direction gives no stable rotation, so a light
        // within about 8 degrees of vertical uses Forward.
        Vector3 up = std::fabs(lightDir.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
        // The light's eye sits 100 before the sphere to catch casters outside the view. With
        // radius 80, back is 180, the sphere covers depths 100 to 260 and the far plane lies at
        // 310.
        const float back = radius + 100.0f;
        glm::mat4 lightView = ViewMatrix(centre - lightDir * back, Quaternion::LookRotation(lightDir, up));
        glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 0.1f, back + radius + 50.0f);
        // Measures where the world origin lands in texels and shifts the projection to make that a
        // whole number. With a 2048 map, half is 1024; an origin at texel 307.25 rounds to 307 and
        // the shift is -0.25 / 1024. An orthographic projection keeps w at 1, so the shift can go
        // straight into the translation column.
        glm::vec4 origin = lightProj * lightView * glm::vec4(0, 0, 0, 1);
        float half = static_cast<float>(shadowSize_) * 0.5f;
        glm::vec2 snapped = glm::round(glm::vec2(origin) * half);
        lightProj[3][0] += (snapped.x - origin.x * half) / half;
        lightProj[3][1] += (snapped.y - origin.y * half) / half;
        lightViewProj = lightProj * lightView;

        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glViewport(0, 0, shadowSize_, shadowSize_);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths away from the light, more on steep slopes, so that lit surfaces
        // do not shadow themselves.
        glPolygonOffset(1.5f, 3.0f);
        shadowShader_->Use();
        glUniformMatrix4fv(shadowShader_->Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
        DrawBatches(true);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // The shadow pass changed both framebuffer and viewport; Bind sets them back to the target's.
    target.Bind();
    const Color& sky = settings.skyColor;
    glClearColor(sky.r, sky.g, sky.b, settings.transparentSky ? 0.0f : 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const ShaderProgram& s = *sceneShader_;
    // One set of values serves shapes, impostors and ground, so they agree on light and fog. The
    // zero box is never used for splitting, as the ground tests the shadows flag first.
    const LightingUniforms lighting{viewProj, lightViewProj, lightDir, camPos, shadows,
                                    shadows ? ShadowBox(lightDir, settings.groundHeight) : glm::vec4(0.0f)};
    SetLighting(s, settings, lighting);
    glActiveTexture(GL_TEXTURE0);
    // Unit 0 must match the uShadowMap value in SetLighting; the impostor textures take units 1
    // and 2.
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : 0);
    glUniform1f(s.Uniform("uChecker"), 0.0f);
    DrawBatches(false);
    if (impostors_ && impostors_->count() > 0) {
        // Impostors face the eye from either side: no face culling.
        const ShaderProgram& q = *impostorShader_;
        SetLighting(q, settings, lighting);
        glUniform3f(q.Uniform("uLightDirection"), lightDir.x, lightDir.y, lightDir.z);
        glUniform1i(q.Uniform("uAlbedo"), 1);
        glUniform1i(q.Uniform("uNormal"), 2);
        glDisable(GL_CULL_FACE);
        // The arguments are the texture units given to uAlbedo and uNormal above and must change
        // together with them.
        impostors_->Draw(1, 2);
        glEnable(GL_CULL_FACE);
        ++stats_.drawCalls;
        stats_.triangles += 2LL * impostors_->count();
        s.Use();
    }

    if (settings.drawGround) {
        const Color& g = settings.groundColor;
        const float height = settings.groundHeight;
        // Adds one plane stretched over the rectangle; an empty or reversed rectangle adds
        // nothing, so strips that shrink away need no test of their own.
        auto rect = [&](std::vector<ShapeInstance>& into, float x0, float z0, float x1, float z1) {
            if (x1 > x0 && z1 > z0)
                into.push_back(ShapeInstance{{0, 0, 0, 1}, {(x0 + x1) * 0.5f, height, (z0 + z1) * 0.5f}, {x1 - x0, 1, z1 - z0},
                                             {ColorByte(g.r), ColorByte(g.g), ColorByte(g.b), 255}});
        };
        // The ground follows the camera in whole checker squares, so it never ends in view.
        const float half = settings.groundSize * 0.5f;
        // The step is 8 because the pattern of 4 by 4 squares repeats every 8. With a camera at x
        // = 13 and a size of 2000, the ground runs from 8 - 1000 = -992 to 1008.
        const float x0 = std::floor(camPos.x / 8.0f) * 8.0f - half, z0 = std::floor(camPos.z / 8.0f) * 8.0f - half;
        const float x1 = x0 + 2.0f * half, z1 = z0 + 2.0f * half;
        // Only the part shadows can fall on reads the shadow map; the rest is drawn lit, in strips
        // around it that reach a little under it (where it wins the depth test) so no seam shows.
        const glm::vec4& box = lighting.shadowBox;
        // The box holds min x, min z, max x, max z. Without casters it is inside out, and clamping
        // then gives bx1 <= bx0, so the whole ground is drawn lit.
        const float bx0 = std::clamp(box.x, x0, x1), bz0 = std::clamp(box.y, z0, z1);
        const float bx1 = std::clamp(box.z, x0, x1), bz1 = std::clamp(box.w, z0, z1);
        groundInstance_.clear();
        groundLit_.clear();
        if (!shadows || bx1 <= bx0 || bz1 <= bz0) {
            rect(groundLit_, x0, z0, x1, z1);
        } else {
            constexpr float under = 0.5f;
            rect(groundInstance_, bx0, bz0, bx1, bz1);
            // Two strips run the full depth on either side and two fill the gap between them. For
            // a box from x = 10 to 30, the left strip ends at 10.5 and the right one starts at
            // 29.5.
            rect(groundLit_, x0, z0, std::min(bx0 + under, x1), z1);
            rect(groundLit_, std::max(bx1 - under, x0), z0, x1, z1);
            rect(groundLit_, bx0, z0, bx1, std::min(bz0 + under, z1));
            rect(groundLit_, bx0, std::max(bz1 - under, z0), bx1, z1);
        }
        // The shadowed part reads the shadow map once per pixel, the rest not at all.
        const GpuMesh& plane = *meshes_[static_cast<size_t>(MeshKind::Plane)][0];
        // The shadowed piece must come first: both lie at the same height, and under GL_LESS the
        // later strips lose where they overlap it.
        for (auto [batch, pieces, program] : {std::tuple{groundBatch_.get(), &groundInstance_, groundShader_.get()},
                                              std::tuple{groundLitBatch_.get(), &groundLit_, litGroundShader_.get()}}) {
            if (pieces->empty()) continue;
            SetLighting(*program, settings, lighting);
            glUniform1f(program->Uniform("uChecker"), settings.groundChecker);
            batch->Upload(*pieces);
            batch->Draw(plane);
            ++stats_.drawCalls;
            stats_.triangles += static_cast<long long>(pieces->size()) * plane.triangleCount();
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // The sky last, on the far plane, so only the pixels nothing covers are shaded.
    if (look) DrawSky(look->sky, settings.fogColor, viewProj, camPos);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

// Puts the program in use and leaves it so, which lets callers set their own uniforms right after.
// The settings parameter hides the member and should be the frame's merged copy.
void Renderer::SetLighting(const ShaderProgram& s, const RenderSettings& settings, const LightingUniforms& l) const {
    s.Use();
    glUniformMatrix4fv(s.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(l.viewProj));
    glUniformMatrix4fv(s.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(l.lightViewProj));
    glUniform3f(s.Uniform("uLightDir"), l.lightDir.x, l.lightDir.y, l.lightDir.z);
    glUniform3fv(s.Uniform("uLightColor"), 1, glm::value_ptr(ToGlm(settings.lightColor)));
    glUniform3fv(s.Uniform("uAmbientSky"), 1, glm::value_ptr(ToGlm(settings.ambientSky)));
    glUniform3fv(s.Uniform("uAmbientGround"), 1, glm::value_ptr(ToGlm(settings.ambientGround)));
    glUniform3f(s.Uniform("uCameraPos"), l.camPos.x, l.camPos.y, l.camPos.z);
    glUniform3fv(s.Uniform("uFogColor"), 1, glm::value_ptr(ToGlm(settings.fogColor)));
    glUniform1f(s.Uniform("uFogDensity"), std::max(settings.fogDensity, 0.0f));
    glUniform1i(s.Uniform("uShadows"), l.shadows ? 1 : 0);
    // shadowSize_ may still be 0 when shadows have been off so far; the floor of 1 avoids dividing
    // by zero.
    glUniform1f(s.Uniform("uShadowTexel"), 1.0f / static_cast<float>(std::max(shadowSize_, 1)));
    glUniform1i(s.Uniform("uShadowMap"), 0);
}

// Bounds the ground area shadows can reach by sweeping a sphere around each caster along the
// light, and returns min x, min z, max x, max z. Unshadowed lists are left out, as they are not
// drawn into the shadow map.
glm::vec4 Renderer::ShadowBox(Vector3 lightDir, float groundHeight) const {
    // Receivers may lie this far below the ground's height (pits, slopes).
    constexpr float kShadowFloor = 10.0f;
    glm::vec4 box(1e30f, 1e30f, -1e30f, -1e30f);
    auto add = [&](const std::vector<ShapeInstance>& casters) {
        for (const ShapeInstance& c : casters) {
            // A sphere around the instance: its scale's length covers a unit mesh of any kind.
            const float r = std::sqrt(c.scale[0] * c.scale[0] + c.scale[1] * c.scale[1] + c.scale[2] * c.scale[2]);
            // The distance along the light until the sphere's top reaches the floor. With light
            // (0.6, -0.8, 0), y 5, r 1 and ground 0, drop is (6 + 10) / 0.8 = 20, which moves the
            // shadow 12 along x.
            const float drop = std::max(c.position[1] + r - (groundHeight - kShadowFloor), 0.0f) / -lightDir.y;
            for (float t : {0.0f, drop}) {
                const float x = c.position[0] + lightDir.x * t, z = c.position[2] + lightDir.z * t;
                box = glm::vec4(std::min(box.x, x - r), std::min(box.y, z - r), std::max(box.z, x + r), std::max(box.w, z + r));
            }
        }
    };
    // Must precede the calls to add, which divide by -lightDir.y. A level or rising light returns
    // a huge box, which Draw clamps to the whole ground.
    if (lightDir.y > -1e-3f) return {-1e30f, -1e30f, 1e30f, 1e30f};  // grazing light: shadows reach anywhere
    for (int k = 0; k < kMeshKindCount; ++k) {
        for (const auto& list : batches_.lists[static_cast<size_t>(k)]) add(list);
        add(batches_.shadowOnly[static_cast<size_t>(k)]);
    }
    return box;
}

// The pointers are borrowed from meshes_ and valid only while the renderer lives; the plane's
// entry is null.
std::array<const GpuMesh*, kMeshKindCount> Renderer::NearMeshes() const {
    std::array<const GpuMesh*, kMeshKindCount> near{};
    for (int k = 0; k < kMeshKindCount; ++k)
        if (k != static_cast<int>(MeshKind::Plane)) near[static_cast<size_t>(k)] = meshes_[static_cast<size_t>(k)][0].get();
    return near;
}

// Hands the queued GL commands to the driver without waiting for them to finish.
void Renderer::Flush() const { glFlush(); }

// Overwrites only what a look describes; shadow settings, ground size and height, and impostor
// limits keep the renderer's values.
void Renderer::ApplyLook(const WorldLook& look, RenderSettings& out) {
    out.skyColor = look.sky.horizon;
    out.fogColor = look.FogColor();
    out.fogDensity = look.fog.density;
    out.groundColor = look.ground.color;
    out.groundChecker = look.ground.checker;
    out.lightDirection = look.light.direction;
    out.lightColor = look.light.color;
    out.ambientSky = look.light.ambientSky;
    out.ambientGround = look.light.ambientGround;
    // Material entries that are not set leave the palette's own colour in that slot.
    for (size_t i = 0; i < look.materials.size(); ++i)
        if (look.materials[i]) out.palette.slots[i] = *look.materials[i];
}

// Fills the pixels still at the cleared depth, so it must run after all solid drawing. It restores
// depth function and depth writes but leaves culling off.
void Renderer::DrawSky(const SkyLook& sky, Color fog, const glm::mat4& viewProj, Vector3 camPos) {
    glEnable(GL_DEPTH_TEST);
    // The sky lies at the far plane, equal to the cleared depth; GL_LESS would reject every pixel
    // of it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    const ShaderProgram& s = *skyShader_;
    s.Use();
    const glm::mat4 inverse = glm::inverse(viewProj);
    glUniformMatrix4fv(s.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3f(s.Uniform("uCameraPos"), camPos.x, camPos.y, camPos.z);
    glUniform3fv(s.Uniform("uZenith"), 1, glm::value_ptr(ToGlm(sky.zenith)));
    glUniform3fv(s.Uniform("uHorizon"), 1, glm::value_ptr(ToGlm(sky.horizon)));
    Vector3 sun = sky.sunDirection.Normalized();
    // A zero sun direction cannot be normalised, so the sun is put overhead.
    if (sun.SqrMagnitude() < 0.5f) sun = Vector3::Up();
    glUniform3f(s.Uniform("uSunDir"), sun.x, sun.y, sun.z);
    glUniform3fv(s.Uniform("uSunColor"), 1, glm::value_ptr(ToGlm(sky.sunColor)));
    // sunSize is the full angle across in degrees, and the shader gets the cosine of half of it: a
    // size of 2 gives cos(1 degree), about 0.99985.
    glUniform1f(s.Uniform("uSunCos"), std::cos(std::max(sky.sunSize, 0.0f) * 0.5f * kDeg2Rad));
    glUniform1f(s.Uniform("uGlow"), std::max(sky.glow, 0.0f));
    glUniform3fv(s.Uniform("uFogColor"), 1, glm::value_ptr(ToGlm(fog)));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // glClear obeys the depth mask, so leaving writes off would keep the next frame's depth buffer
    // from being cleared.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    ++stats_.drawCalls;
}

}  // namespace rf
