/*
 * Creates, fills and frees the GL objects behind meshes, images and render targets, keeping no
 * state of its own: the GL names live in an array of four slots that the caller passes in. The
 * making calls write a kind into the last slot, and Destroy reads it to pick the matching delete
 * calls. Meshes and images can be refilled under the same names, while a target is built whole in
 * one call. A GL context must be current throughout, and bindings changed here are not restored.
 */
#include "engine/render/gles/GlesResources.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace peekaboo {

namespace {
constexpr int kFloatsPerVertex = 9;  // position 3, uv 2, colour 4
}

// Generates new objects on each call and overwrites the slots, so names already held there must be
// destroyed first.
bool GlesResources::MakeTarget(const RenderTexture& texture, bool floatFiltering, std::uint32_t* slots) {
    const bool isFloat = texture.format() == RenderTextureFormat::RFloat;
    GLuint tex = 0, depth = 0, fbo = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    if (isFloat) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, texture.width(), texture.height(), 0, GL_RED, GL_FLOAT,
                     nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    // Float textures get linear filtering only if the caller reports support for it. Plain ES 3.0
    // cannot filter GL_R32F, and a linear filter would leave the texture incomplete for sampling.
    const bool linear = texture.filterMode == FilterMode::Bilinear && (!isFloat || floatFiltering);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    // With a depth of 0 no renderbuffer is made and its slot stays 0. A depth of 16 gives the
    // 16-bit format, 24 the 24-bit one.
    if (texture.depth() > 0) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              texture.depth() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                              texture.width(), texture.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    // The status is that of the bound framebuffer, so it is read before unbinding. Afterwards
    // framebuffer 0 is bound, and a caller drawing elsewhere must bind its own again.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Stored before the result is tested, because Destroy finds what to free through the slots.
    slots[0] = tex;
    slots[1] = depth;
    slots[2] = fbo;
    slots[3] = kTarget;
    if (!complete) {
        Destroy(slots);
        return false;
    }
    return true;
}

void GlesResources::FillMesh(const Mesh& mesh, bool fresh, std::uint32_t* slots, std::vector<float>& staging,
                             std::vector<std::uint32_t>& stagingIndices) {
    // The vertex array records the layout and the index buffer binding, so this is needed once.
    // Each attribute pointer captures the buffer bound to GL_ARRAY_BUFFER at that moment, hence
    // the binding first.
    if (fresh) {
        glGenVertexArrays(1, &slots[0]);
        glGenBuffers(2, &slots[1]);
        slots[3] = kMesh;
        glBindVertexArray(slots[0]);
        glBindBuffer(GL_ARRAY_BUFFER, slots[1]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slots[2]);
        // Nine floats make a stride of 36 bytes, with uv at byte 12 and colour at byte 20.
        constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    }
    const auto& v = mesh.vertices();
    // A uv or colour array counts only when it has one entry per vertex; otherwise every vertex
    // gets uv zero or white.
    const bool hasUv = mesh.uv().size() == v.size();
    const bool hasColor = mesh.colors().size() == v.size();
    staging.resize(v.size() * kFloatsPerVertex);
    for (size_t i = 0; i < v.size(); ++i) {
        const Vec2 uv = hasUv ? mesh.uv()[i] : Vec2{0.0f};
        const Color c = hasColor ? mesh.colors()[i] : colors::kWhite;
        const float values[kFloatsPerVertex] = {v[i].x, v[i].y, v[i].z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::copy(std::begin(values), std::end(values),
                  staging.begin() + static_cast<std::ptrdiff_t>(i * kFloatsPerVertex));
    }
    // Indices of all submeshes are joined in order and unchanged. After submeshes of 6 and 12
    // indices, the second starts at index 6, byte 24.
    stagingIndices.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& idx = mesh.subMesh(s).indices;
        stagingIndices.insert(stagingIndices.end(), idx.begin(), idx.end());
    }
    const GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // Bound before the index upload, since the GL_ELEMENT_ARRAY_BUFFER binding belongs to the
    // vertex array. The GL_ARRAY_BUFFER binding does not, so it is set separately.
    glBindVertexArray(slots[0]);
    glBindBuffer(GL_ARRAY_BUFFER, slots[1]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging.size() * sizeof(float)), staging.data(),
                 usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(stagingIndices.size() * sizeof(std::uint32_t)),
                 stagingIndices.data(), usage);
}

void GlesResources::FillImage(const Texture2D& image, bool fresh, std::uint32_t* slots) {
    if (fresh) {
        glGenTextures(1, &slots[0]);
        slots[3] = kImage;
    }
    glBindTexture(GL_TEXTURE_2D, slots[0]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels().data());
    const bool linear = image.filterMode == FilterMode::Bilinear;
    // The upload replaces level 0 only, so the smaller levels are rebuilt after each one for the
    // mipmapped filter below.
    if (linear) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = image.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Zeroed slots fall through to the default case, and the slots are zeroed at the end, so a
// repeated call deletes nothing.
void GlesResources::Destroy(std::uint32_t* n) {
    switch (n[3]) {
        case kMesh:
            glDeleteVertexArrays(1, &n[0]);
            glDeleteBuffers(2, &n[1]);
            break;
        case kImage:
            glDeleteTextures(1, &n[0]);
            break;
        case kTarget:
            glDeleteFramebuffers(1, &n[2]);
            if (n[1]) glDeleteRenderbuffers(1, &n[1]);
            glDeleteTextures(1, &n[0]);
            break;
        default:
            break;
    }
    std::fill(n, n + 4, 0u);
}

}  // namespace peekaboo
