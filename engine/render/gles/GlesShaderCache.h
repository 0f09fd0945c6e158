#pragma once

#include "engine/render/gles/Gl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace peekaboo {

class Shader;

// A uniform named like a material property ("_Color", "_DepthTex"): set from the renderer's
// overrides, else its material, else a default, on every draw.
struct GlesUniform {
    GLint location = -1;
    GLenum type = 0;
    int propertyId = -1;
    int textureUnit = -1;  // samplers only
};

// A linked program with the locations the renderer sets. Engine values are "u_" uniforms.
struct GlesProgram {
    GLuint id = 0;
    GLint model = -1;
    GLint view = -1;
    GLint viewProj = -1;
    GLint cameraPos = -1;
    GLint fogColor = -1;
    GLint fogRange = -1;
    GLint lightDir = -1;
    GLint lightColor = -1;
    GLint ambient = -1;
    GLint ambientGround = -1;
    GLint fillDir = -1;
    GLint fillColor = -1;
    GLint shadowMatrix = -1;
    GLint shadowStrength = -1;
    std::vector<GlesUniform> properties;
    // The camera whose values the program holds (the device's count of cameras drawn; 0: none).
    mutable std::uint64_t cameraSerial = 0;
};

// The texture unit the sun's shadow map is bound to for every program that reads "u_ShadowMap".
constexpr int kShadowTextureUnit = 7;

// Compiles each shader's program (the assets "shaders/<name>.vert" and ".frag") the first time it is drawn
// with. On a desktop GL context the version line becomes GLSL 3.30. A shader that fails to build
// is reported once and drawn as "Unlit".
class GlesShaderCache {
  public:
    GlesShaderCache(bool gles, std::string folder);
    ~GlesShaderCache();
    GlesShaderCache(const GlesShaderCache&) = delete;
    GlesShaderCache& operator=(const GlesShaderCache&) = delete;

    // The programs died with their context: forget them without deleting; they build again on use.
    void Forget();

    // Nullptr only when even the fallback cannot be built.
    const GlesProgram* Get(const Shader& shader);
    const GlesProgram* Get(const std::string& name);

  private:
    std::unique_ptr<GlesProgram> Build(const std::string& name) const;
    GLuint Compile(GLenum stage, const std::string& path) const;

    bool gles_;
    std::string folder_;
    std::unordered_map<std::string, std::unique_ptr<GlesProgram>> byName_;
    std::unordered_map<const Shader*, const GlesProgram*> byShader_;
};

}  // namespace peekaboo
