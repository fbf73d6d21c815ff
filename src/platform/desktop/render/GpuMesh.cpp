/*
 * Copies a unit mesh's vertices and 16-bit indices into two static buffers once and frees both
 * with the object; InstanceBatch draws from them.
 */
#include "platform/desktop/render/GpuMesh.h"

#include "platform/desktop/render/GlApi.h"

namespace rf {

GpuMesh::GpuMesh(const MeshData& mesh) {
    indexCount_ = static_cast<int>(mesh.indices.size());
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(float)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    // Filled through GL_ARRAY_BUFFER because the element-array binding belongs to the bound vertex
    // array, which this leaves unchanged.
    glBindBuffer(GL_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GpuMesh::~GpuMesh() {
    GLuint buffers[] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
}

}  // namespace rf
