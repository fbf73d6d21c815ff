/*
 * Draws many copies of one mesh with a single plain indexed call, by writing every copy's vertices
 * out on the CPU. Build fills the vertex buffer for the current instances and Draw issues what the
 * last Build left, so Build comes first. The index buffer depends only on the mesh and the number
 * of copies, so it is kept from one Build to the next. All of it, destruction included, needs the
 * GL context to be current.
 */
#include "platform/desktop/render/ExpandedBatch.h"

#include <cstddef>

#include "platform/desktop/render/GlApi.h"

namespace rf {

ExpandedBatch::ExpandedBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer bound at this call, which is why the array buffer can
    // be unbound at the end.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), reinterpret_cast<void*>(offsetof(WorldVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), reinterpret_cast<void*>(offsetof(WorldVertex, normal)));
    glEnableVertexAttribArray(5);
    // Normalized: colour bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(WorldVertex), reinterpret_cast<void*>(offsetof(WorldVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // The index buffer binding belongs to the vertex array, so the array is released first, with
    // that binding still in place.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

ExpandedBatch::~ExpandedBatch() {
    GLuint buffers[] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vao_);
}

void ExpandedBatch::Build(const MeshData& mesh, const std::vector<ShapeInstance>& instances) {
    count_ = static_cast<int>(instances.size());
    indexCount_ = static_cast<int>(instances.size() * mesh.indices.size());
    // Nothing is uploaded for an empty list; the zero count makes Draw skip too.
    if (count_ == 0) return;
    vertices_.clear();
    ExpandInstances(mesh, instances, vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (vertices_.size() > vertexCapacity_) {
        // Half as much again is reserved, so a slowly growing batch seldom reallocates: 1000
        // vertices make room for 1500.
        vertexCapacity_ = vertices_.size() + vertices_.size() / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(WorldVertex)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(WorldVertex)), vertices_.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (patternMesh_ != &mesh || instances.size() > patternInstances_) {
        // The mesh's indices once per copy, each copy offset by the mesh's vertex count.
        patternMesh_ = &mesh;
        // Spare copies let the count vary without a rebuild: 10 instances give a pattern for 31.
        // Draw uses only the first `indexCount_` indices.
        patternInstances_ = instances.size() + instances.size() / 2 + 16;
        const uint32_t stride = static_cast<uint32_t>(mesh.vertices.size() / MeshData::kFloatsPerVertex);
        indices_.clear();
        indices_.reserve(patternInstances_ * mesh.indices.size());
        // With 24 vertices per copy, index 5 of copy 3 becomes 77. The sums are 32-bit because
        // many copies can pass the 16-bit range of the mesh's own indices.
        for (size_t i = 0; i < patternInstances_; ++i)
            for (uint16_t idx : mesh.indices) indices_.push_back(static_cast<uint32_t>(i) * stride + idx);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
}

void ExpandedBatch::Draw() const {
    if (count_ == 0) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace rf
