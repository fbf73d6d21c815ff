#pragma once
// Draws a World as seen by a Camera into a RenderTarget with OpenGL 3.3: the sky colour, the
// ground, every visible ShapeRenderer as unit meshes (one draw call per mesh kind and level of
// detail, instanced or expanded on the CPU as RenderSettings::submission says; the colour
// travels with each shape), lit by one directional light with a shadow map and fogged.
// It only reads the world. The camera's field of view and clip planes are used with the target's
// aspect ratio. Needs a current GL context for construction, drawing and destruction.
#include <array>
#include <memory>
#include <string>

#include "platform/desktop/render/MeshBuilder.h"
#include "platform/desktop/render/RenderSettings.h"
#include "platform/desktop/render/ShapeCollector.h"

namespace rf {

class Camera;
class ExpandedBatch;
class GpuMesh;
class InstanceBatch;
class RenderTarget;
class ShaderProgram;
class World;

struct RenderStats {
    int shapes = 0;     // enabled shapes on active objects
    int culled = 0;     // shapes outside the view
    int shadowCasters = 0;  // of the culled, drawn into the shadow map only
    int instances = 0;  // unit meshes drawn (a capsule is three)
    int drawCalls = 0;
    long long triangles = 0;  // in the camera pass
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False (with error()) when the shaders could not be built.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    RenderSettings settings;

    // Clears `target` to the sky and draws the world from `camera` into it.
    void Draw(const World& world, const Camera& camera, RenderTarget& target);
    // Clears `target` to the sky colour only (no camera to draw from).
    void DrawSkyOnly(RenderTarget& target);
    const RenderStats& stats() const { return stats_; }
    // The submission used for `settings.submission` on this GL implementation.
    ShapeSubmission ResolvedSubmission() const;
    // True when GL is a software rasteriser.
    bool softwareGl() const { return softwareGl_; }

private:
    bool EnsureShadowMap();
    void DrawBatches(bool shadowPass, bool expanded);
    void SetSceneUniforms(const ShaderProgram& program, const float* viewProj, const float* lightViewProj, Vector3 lightDir,
                          Vector3 camPos, bool shadows);

    std::unique_ptr<ShaderProgram> sceneShader_, shadowShader_;      // instanced
    std::unique_ptr<ShaderProgram> worldShader_, worldShadowShader_;  // expanded
    // Meshes and GPU lists by kind and level of detail (boxes and the ground have one mesh).
    std::array<std::array<MeshData, kMeshDetailCount>, kMeshKindCount> meshData_;
    std::array<std::array<std::unique_ptr<GpuMesh>, kMeshDetailCount>, kMeshKindCount> meshes_;
    std::array<std::array<std::unique_ptr<InstanceBatch>, kMeshDetailCount>, kMeshKindCount> gpuBatches_;
    std::array<std::unique_ptr<InstanceBatch>, kMeshKindCount> shadowOnlyBatches_;
    std::array<std::array<std::unique_ptr<ExpandedBatch>, kMeshDetailCount>, kMeshKindCount> expandedBatches_;
    std::array<std::unique_ptr<ExpandedBatch>, kMeshKindCount> expandedShadowOnly_;
    bool softwareGl_ = false;
    std::unique_ptr<InstanceBatch> groundBatch_;
    ShapeCollector collector_;
    ShapeBatches batches_;
    std::vector<ShapeInstance> groundInstance_;
    unsigned shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 0;
    RenderStats stats_;
    std::string error_;
};

}  // namespace rf
