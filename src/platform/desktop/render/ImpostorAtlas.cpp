/*
 * Takes pictures of looks into a shared texture atlas and later draws them as instanced quads. The
 * constructor makes the bake program, both textures with their framebuffer, one InstanceBatch per
 * mesh kind and the quad's vertex array. Bake then renders a look into its slot's cells at mip
 * level 0, FinishBakes rebuilds the smaller levels from that, and Upload followed by Draw shows
 * the current instances. A failure in the constructor leaves error_ set, which turns Bake and Draw
 * into no-ops.
 */
#include "platform/desktop/render/ImpostorAtlas.h"

#include <algorithm>
#include <cstddef>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/desktop/render/GlApi.h"
#include "platform/desktop/render/GpuMesh.h"
#include "platform/desktop/render/InstanceBatch.h"
#include "platform/desktop/render/SceneShaders.h"
#include "platform/desktop/render/ShaderProgram.h"

namespace rf {

namespace {

unsigned MakePictureTexture() {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Storage only, for levels 0 to 4: sides 2048, 1024, 512, 256 and 128, so a 64-pixel cell
    // shrinks to 4.
    for (int level = 0; level < kImpostorMipLevels; ++level) {
        const int side = kImpostorAtlasSide >> level;
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kImpostorMipLevels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace

ImpostorAtlas::ImpostorAtlas() {
    bakeShader_ = std::make_unique<ShaderProgram>();
    std::string err;
    if (!bakeShader_->Build(shaders::kSceneVertex, shaders::kImpostorBakeFragment, err)) {
        error_ = "impostor shaders: " + err;
        // The GL names stay 0 and the bake batches null; ok() keeps Bake from reaching them, and
        // the destructor skips names that are 0.
        return;
    }
    albedo_ = MakePictureTexture();
    normal_ = MakePictureTexture();
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kImpostorAtlasSide, kImpostorAtlasSide);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, albedo_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, normal_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum buffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, buffers);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) error_ = "impostor atlas: framebuffer incomplete";
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (int k = 0; k < kMeshKindCount; ++k) bakeBatches_[static_cast<size_t>(k)] = std::make_unique<InstanceBatch>();

    // One quad, corners from -1 to 1, and the instance attributes after it.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &quadArray_);
    glBindVertexArray(quadArray_);
    glGenBuffers(1, &quadBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    struct Attr {
        GLuint slot;
        GLint size;
        size_t offset;
    };
    const Attr attrs[] = {{1, 3, offsetof(ImpostorInstance, center)},
                          {2, 4, offsetof(ImpostorInstance, right)},
                          {3, 4, offsetof(ImpostorInstance, up)},
                          {4, 4, offsetof(ImpostorInstance, cell)},
                          {5, 4, offsetof(ImpostorInstance, rotation)}};
    // Each pointer records the array buffer bound at this moment, so instanceBuffer_ must still be
    // bound. Offsets run 0, 12, 28, 44 and 60 in a 76-byte record.
    for (const Attr& a : attrs) {
        glEnableVertexAttribArray(a.slot);
        glVertexAttribPointer(a.slot, a.size, GL_FLOAT, GL_FALSE, sizeof(ImpostorInstance), reinterpret_cast<void*>(a.offset));
        // Divisor 1 moves to the next record once per quad; without it the four corners would each
        // read a different record.
        glVertexAttribDivisor(a.slot, 1);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

ImpostorAtlas::~ImpostorAtlas() {
    if (quadArray_) glDeleteVertexArrays(1, &quadArray_);
    const GLuint buffers[] = {quadBuffer_, instanceBuffer_};
    for (GLuint b : buffers)
        if (b) glDeleteBuffers(1, &b);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    const GLuint textures[] = {albedo_, normal_};
    for (GLuint t : textures)
        if (t) glDeleteTextures(1, &t);
}

void ImpostorAtlas::Bake(const ImpostorBake& bake, const std::array<const GpuMesh*, kMeshKindCount>& meshes) {
    if (!ok() || bake.slot < 0 || bake.slot >= kImpostorSlots) return;
    // Clearing keeps the lists' memory for the next bake. Kinds missing from this look upload a
    // count of 0, and their Draw returns early.
    for (auto& list : bakeLists_) list.clear();
    for (const auto& [kind, instance] : bake.shapes) bakeLists_[static_cast<size_t>(kind)].push_back(instance);
    for (int k = 0; k < kMeshKindCount; ++k) bakeBatches_[static_cast<size_t>(k)]->Upload(bakeLists_[static_cast<size_t>(k)]);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // glClear ignores the viewport but obeys the scissor box, so without this test each view's
    // clear would wipe the whole atlas.
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 0);
    bakeShader_->Use();
    const int viewProj = bakeShader_->Uniform("uViewProj");
    const Vector3 centre = bake.bounds.center;
    // ImpostorRectOf repeats this radius, and the two must agree or quads would be cut in the
    // wrong place. Extents of (3, 4, 0) give 5 * 1.06 = 5.3; the 1e-3 floor keeps an empty box
    // from giving a projection of zero width.
    const float radius = std::max(bake.bounds.extents.Magnitude(), 1e-3f) * kImpostorFrame;
    // The eye stands radius + 1 from the centre, so the sphere spans depths 1 to 2 * radius + 1,
    // inside the near and far planes.
    const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.05f, 2.0f * radius + 2.0f);
    for (int view = 0; view < kImpostorViews; ++view) {
        int x = 0, y = 0;
        // Slot 1, view 10 is cell 34, which starts at pixel (128, 64).
        ImpostorCellOrigin(bake.slot, view, x, y);
        glViewport(x, y, kImpostorCell, kImpostorCell);
        glScissor(x, y, kImpostorCell, kImpostorCell);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const Vector3 toEye = ImpostorViewDirection(view);
        const glm::mat4 m = proj * ViewMatrix(centre + toEye * (radius + 1.0f), Quaternion::LookRotation(toEye * -1.0f));
        glUniformMatrix4fv(viewProj, 1, GL_FALSE, glm::value_ptr(m));
        for (int k = 0; k < kMeshKindCount; ++k)
            if (meshes[static_cast<size_t>(k)]) bakeBatches_[static_cast<size_t>(k)]->Draw(*meshes[static_cast<size_t>(k)]);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
}

void ImpostorAtlas::FinishBakes() {
    // glGenerateMipmap derives levels 1 to 4 of the whole texture from level 0, so one call after
    // a group of bakes covers them together.
    for (unsigned texture : {albedo_, normal_}) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ImpostorAtlas::Upload(const std::vector<ImpostorInstance>& instances) {
    count_ = static_cast<int>(instances.size());
    // With no instances the buffer keeps its old contents, and a count_ of 0 stops Draw from
    // showing them.
    if (count_ > 0) UploadStream(instanceBuffer_, capacity_, instances.data(), instances.size() * sizeof(ImpostorInstance));
}

void ImpostorAtlas::Draw(int albedoUnit, int normalUnit) {
    if (count_ == 0 || !ok()) return;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(albedoUnit));
    glBindTexture(GL_TEXTURE_2D, albedo_);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(normalUnit));
    glBindTexture(GL_TEXTURE_2D, normal_);
    glBindVertexArray(quadArray_);
    // The corners are ordered for a strip: two triangles sharing the edge from (1, -1) to (-1, 1).
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count_);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(albedoUnit));
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace rf
