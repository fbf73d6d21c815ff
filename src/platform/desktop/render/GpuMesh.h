#pragma once
// Unit-mesh vertices and indices on the GPU (attribute 0 position with cap sign, 1 normal).
// Needs a current GL context.
#include "platform/desktop/render/MeshBuilder.h"

namespace rf {

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    unsigned vertexBuffer() const { return vertexBuffer_; }
    unsigned indexBuffer() const { return indexBuffer_; }
    int indexCount() const { return indexCount_; }
    int triangleCount() const { return indexCount_ / 3; }

private:
    unsigned vertexBuffer_ = 0, indexBuffer_ = 0;
    int indexCount_ = 0;
};

}  // namespace rf
