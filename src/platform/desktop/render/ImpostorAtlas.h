#pragma once
// The impostors' pictures on the GPU and the quads that show them: two textures of
// kImpostorAtlasSide pixels with mip levels (colour with coverage; normal with how much the light
// shades each pixel, both premultiplied by coverage), filled cell by cell by Bake, and an instance
// buffer of ImpostorInstance drawn as one instanced quad. Needs a current GL context.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/render/ImpostorInstance.h"
#include "platform/desktop/render/ImpostorLooks.h"

namespace rf {

class GpuMesh;
class InstanceBatch;
class ShaderProgram;

class ImpostorAtlas {
public:
    ImpostorAtlas();
    ~ImpostorAtlas();
    ImpostorAtlas(const ImpostorAtlas&) = delete;
    ImpostorAtlas& operator=(const ImpostorAtlas&) = delete;

    // False (with error()) when the framebuffer or the picture program could not be made.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Takes the kImpostorViews pictures of a look into its slot's cells, drawing its shapes with
    // `meshes` (by MeshKind; null for kinds it has none of). Uses the caller's face culling and
    // leaves the framebuffer and the program unbound; call FinishBakes after the last.
    void Bake(const ImpostorBake& bake, const std::array<const GpuMesh*, kMeshKindCount>& meshes);
    // Makes the smaller mip levels of what was baked.
    void FinishBakes();

    void Upload(const std::vector<ImpostorInstance>& instances);
    int count() const { return count_; }
    // Draws the uploaded quads with the bound program, reading the pictures from texture units
    // `albedoUnit` and `normalUnit`.
    void Draw(int albedoUnit, int normalUnit);

private:
    unsigned framebuffer_ = 0, albedo_ = 0, normal_ = 0, depth_ = 0;
    std::unique_ptr<ShaderProgram> bakeShader_;
    std::array<std::unique_ptr<InstanceBatch>, kMeshKindCount> bakeBatches_;
    std::array<std::vector<ShapeInstance>, kMeshKindCount> bakeLists_;
    unsigned quadArray_ = 0, quadBuffer_ = 0, instanceBuffer_ = 0;
    size_t capacity_ = 0;  // bytes
    int count_ = 0;
    std::string error_;
};

}  // namespace rf
