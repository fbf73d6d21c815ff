#pragma once
// A list of ShapeInstance records on the GPU, drawn with any unit mesh in one instanced call
// (attributes 2 rotation, 3 position, 4 scale, 5 colour). Keeps one vertex array per mesh it has
// been drawn with. Needs a current GL context.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/desktop/render/ShapeInstance.h"

namespace rf {

class GpuMesh;

// Writes `bytes` of `data` to the start of the array buffer `buffer`, growing it (by half again) when
// it holds fewer than that; `capacity` is its size in bytes, kept by the caller.
void UploadStream(unsigned buffer, size_t& capacity, const void* data, size_t bytes);

class InstanceBatch {
public:
    InstanceBatch();
    ~InstanceBatch();
    InstanceBatch(const InstanceBatch&) = delete;
    InstanceBatch& operator=(const InstanceBatch&) = delete;

    // Uploads the instances (the buffer grows as needed and is reused).
    void Upload(const std::vector<ShapeInstance>& instances);
    int count() const { return count_; }
    // Draws every uploaded instance as `mesh` with the bound program.
    void Draw(const GpuMesh& mesh);

private:
    unsigned instanceBuffer_ = 0;
    size_t capacity_ = 0;  // bytes
    int count_ = 0;
    std::vector<std::pair<const GpuMesh*, unsigned>> arrays_;
};

}  // namespace rf
