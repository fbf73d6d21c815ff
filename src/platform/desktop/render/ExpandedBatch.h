#pragma once
// Copies of one unit mesh already in world space (see MeshExpander), drawn in one call with a
// shared index pattern that grows with the largest count seen (attributes 0 position, 1 normal,
// 5 colour). Buffers keep their capacity between frames. Needs a current GL context.
#include <cstddef>
#include <vector>

#include "platform/desktop/render/MeshExpander.h"

namespace rf {

class ExpandedBatch {
public:
    ExpandedBatch();
    ~ExpandedBatch();
    ExpandedBatch(const ExpandedBatch&) = delete;
    ExpandedBatch& operator=(const ExpandedBatch&) = delete;

    // Transforms and uploads every instance as a copy of `mesh`.
    void Build(const MeshData& mesh, const std::vector<ShapeInstance>& instances);
    int count() const { return count_; }
    int triangleCount() const { return indexCount_ / 3; }
    void Draw() const;

private:
    unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    size_t vertexCapacity_ = 0;
    size_t patternInstances_ = 0;   // copies the index buffer holds
    const MeshData* patternMesh_ = nullptr;
    int count_ = 0, indexCount_ = 0;
    std::vector<WorldVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace rf
