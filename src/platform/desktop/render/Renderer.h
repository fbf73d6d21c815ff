#pragma once
// Draws a World as seen by a Camera into a RenderTarget with OpenGL 3.3: the sky, the ground, every visible ShapeRenderer as instanced unit meshes (one draw call per mesh kind and
// level of detail; the colour travels with each instance), lit by one directional light with a
// shadow map (drawn with the coarse meshes) and fogged.
// It only reads the world; where the game has written the world's look (WorldLook: sky, fog,
// ground, light, material colours) that look replaces `settings` for the picture. The camera's field of view and clip planes are used with the target's
// aspect ratio. Needs a current GL context for construction, drawing and destruction.
#include <array>
#include <memory>
#include <string>

#include <glm/mat4x4.hpp>

#include "platform/desktop/render/RenderSettings.h"
#include "platform/desktop/render/ShapeCollector.h"

namespace rf {

class Camera;
class GpuMesh;
class ImpostorAtlas;
class InstanceBatch;
class RenderTarget;
class ShaderProgram;
class World;
class WorldLook;
struct SkyLook;

struct RenderStats {
    int shapes = 0;           // enabled shapes on active objects
    int culled = 0;           // shapes outside the view
    int shadowCasters = 0;    // of the culled, drawn into the shadow map only
    int instances = 0;        // shapes drawn by the camera pass
    int unitsDrawn = 0;       // units with a shape or an impostor in the camera pass
    int impostors = 0;        // units drawn as impostors
    int looksTaken = 0;       // looks whose impostor pictures were taken for this picture
    int drawCalls = 0;        // both passes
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
    // Hands what was drawn to the GL to rasterise now (a software GL does it on its own threads
    // meanwhile) instead of when the picture is first read.
    void Flush() const;

private:
    bool EnsureShadowMap();
    static void ApplyLook(const WorldLook& look, RenderSettings& out);
    void DrawSky(const SkyLook& sky, Color fog, const glm::mat4& viewProj, Vector3 camPos);
    void DrawBatches(bool shadowPass);
    struct LightingUniforms {
        glm::mat4 viewProj, lightViewProj;
        Vector3 lightDir, camPos;
        bool shadows;
        glm::vec4 shadowBox;  // x and z of the ground the shadows fall on: min x, min z, max x, max z
    };
    // The box around the ground the shadow casters' shadows can fall on, down to kShadowFloor
    // below the ground.
    glm::vec4 ShadowBox(Vector3 lightDir, float groundHeight) const;
    // Uses `s` and sets the camera, light, shadow and fog uniforms shapes and impostors share.
    void SetLighting(const ShaderProgram& s, const RenderSettings& settings, const LightingUniforms& l) const;
    std::array<const GpuMesh*, kMeshKindCount> NearMeshes() const;

    // Shapes read the shadow map four times a pixel, the shadowed ground once, the rest of the ground never.
    std::unique_ptr<ShaderProgram> sceneShader_, shadowShader_, skyShader_, impostorShader_, groundShader_, litGroundShader_;
    std::unique_ptr<ImpostorAtlas> impostors_;  // made with the first look taken
    bool impostorsFailed_ = false;              // the atlas could not be made
    unsigned skyVao_ = 0;
    RenderSettings frameSettings_;  // the settings of the picture being drawn
    // Meshes and GPU instance lists by kind and level of detail (boxes and the ground have one mesh).
    std::array<std::array<std::unique_ptr<GpuMesh>, kMeshDetailCount>, kMeshKindCount> meshes_;
    std::array<std::array<std::unique_ptr<InstanceBatch>, kMeshDetailCount>, kMeshKindCount> gpuBatches_;
    std::array<std::array<std::unique_ptr<InstanceBatch>, kMeshDetailCount>, kMeshKindCount> unshadowedBatches_;
    std::array<std::unique_ptr<InstanceBatch>, kMeshKindCount> shadowOnlyBatches_;
    std::unique_ptr<InstanceBatch> groundBatch_, groundLitBatch_;
    ShapeCollector collector_;
    ShapeBatches batches_;
    std::vector<ShapeInstance> groundInstance_, groundLit_;
    unsigned shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 0;
    RenderStats stats_;
    std::string error_;
};

}  // namespace rf
