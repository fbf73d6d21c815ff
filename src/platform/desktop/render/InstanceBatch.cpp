/*
 * Streams shape records into one growing buffer and draws them as copies of a mesh. Upload
 * replaces the list and sets count_, and Draw can then use it with several meshes in turn,
 * building a vertex array the first time it meets each one. ImpostorAtlas shares UploadStream for
 * its own instance buffer.
 */
#include "platform/desktop/render/InstanceBatch.h"

#include <cstddef>

#include "platform/desktop/render/GlApi.h"
#include "platform/desktop/render/GpuMesh.h"

namespace rf {

InstanceBatch::InstanceBatch() { glGenBuffers(1, &instanceBuffer_); }

InstanceBatch::~InstanceBatch() {
    for (auto& [mesh, vao] : arrays_) glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &instanceBuffer_);
}

void UploadStream(unsigned buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        // For an empty buffer, 10000 bytes reserve 10000 + 5000 + 4096 = 19096. Reallocating drops
        // the old contents but keeps the buffer's name, so vertex arrays that point to it stay
        // valid.
        capacity = bytes + bytes / 2 + 4096;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void InstanceBatch::Upload(const std::vector<ShapeInstance>& instances) {
    count_ = static_cast<int>(instances.size());
    if (count_ > 0) UploadStream(instanceBuffer_, capacity_, instances.data(), instances.size() * sizeof(ShapeInstance));
}

void InstanceBatch::Draw(const GpuMesh& mesh) {
    if (count_ == 0) return;
    unsigned vao = 0;
    // Meshes are matched by address, so a mesh must stay in place with its buffers for as long as
    // this batch draws it.
    for (const auto& [m, a] : arrays_)
        if (m == &mesh) vao = a;
    if (!vao) {
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        const GLsizei vstride = MeshData::kFloatsPerVertex * sizeof(float);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer());
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, vstride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vstride, reinterpret_cast<void*>(4 * sizeof(float)));
        // The vertex array records this binding, so it has to happen while vao is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        struct Attr {
            GLuint slot;
            GLint size;
            GLenum type;
            GLboolean normalized;
            size_t offset;
        };
        // Normalised colour bytes arrive in the shader as 0 to 1.
        const Attr attrs[] = {
            {2, 4, GL_FLOAT, GL_FALSE, offsetof(ShapeInstance, rotation)},
            {3, 3, GL_FLOAT, GL_FALSE, offsetof(ShapeInstance, position)},
            {4, 3, GL_FLOAT, GL_FALSE, offsetof(ShapeInstance, scale)},
            {5, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(ShapeInstance, color)},
        };
        for (const Attr& a : attrs) {
            glEnableVertexAttribArray(a.slot);
            glVertexAttribPointer(a.slot, a.size, a.type, a.normalized, sizeof(ShapeInstance), reinterpret_cast<void*>(a.offset));
            glVertexAttribDivisor(a.slot, 1);
        }
        arrays_.push_back({&mesh, vao});
    }
    glBindVertexArray(vao);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount(), GL_UNSIGNED_SHORT, nullptr, count_);
    glBindVertexArray(0);
}

}  // namespace rf
