/*
 * Turns a shader name into a linked GL program, built from its two sources on the first request
 * and answered from memory after that. A lookup by shader object falls through to the lookup by
 * name, which runs Build when the name is new and turns to kFallback when that build failed. Build
 * compiles both stages, links them and records the uniform locations that drawing needs. Building
 * and deleting programs both need the GL context to be current.
 */
#include "engine/render/gles/GlesShaderCache.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/render/Shader.h"

namespace peekaboo {

namespace {
constexpr const char* kFallback = "Unlit";
constexpr const char* kEsVersion = "#version 300 es";
}  // namespace

GlesShaderCache::GlesShaderCache(bool gles, std::string folder) : gles_(gles), folder_(std::move(folder)) {}

// Failed builds are stored as null and have nothing to delete. After Forget the map is empty, so
// no handle of a dead context reaches glDeleteProgram.
GlesShaderCache::~GlesShaderCache() {
    for (auto& [name, program] : byName_) {
        if (program) glDeleteProgram(program->id);
    }
}

// Both maps go together, because byShader_ holds plain pointers to programs that byName_ owns.
// Pointers handed out by Get earlier dangle from here on.
void GlesShaderCache::Forget() {
    byName_.clear();
    byShader_.clear();
}

const GlesProgram* GlesShaderCache::Get(const Shader& shader) {
    auto it = byShader_.find(&shader);
    if (it != byShader_.end()) return it->second;
    const GlesProgram* program = Get(shader.name());
    // The result is kept whatever it is, the fallback's program or null included, so the name is
    // looked up only once per shader object.
    byShader_.emplace(&shader, program);
    return program;
}

const GlesProgram* GlesShaderCache::Get(const std::string& name) {
    auto it = byName_.find(name);
    // A failed build is stored as null too, so it is neither retried nor logged again. The
    // unique_ptr keeps a program's address fixed when the map grows.
    if (it == byName_.end()) it = byName_.emplace(name, Build(name)).first;
    if (it->second) return it->second.get();
    // The name check ends the recursion: if the fallback itself failed, asking for it again would
    // never return.
    return name == kFallback ? nullptr : Get(std::string(kFallback));
}

GLuint GlesShaderCache::Compile(GLenum stage, const std::string& path) const {
    // Far beyond any shader of the game.
    constexpr size_t kMaxSourceBytes = 256 * 1024;
    ReadResult<std::string> text = Assets::ReadText(path, kMaxSourceBytes);
    if (!text) {
        Log::Error("Shader source '{}': {}", path, text.error());
        return 0;
    }
    std::string source = std::move(*text);
    if (!gles_) {
        // Only the first match is replaced; a source without this line is compiled as it stands.
        if (size_t at = source.find(kEsVersion); at != std::string::npos) {
            source.replace(at, std::char_traits<char>::length(kEsVersion), "#version 330 core");
        }
    }
    const GLuint id = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(id, 1, &src, nullptr);
    glCompileShader(id);
    GLint ok = GL_FALSE;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(id, sizeof(info), nullptr, info);
        Log::Error("Shader '{}' does not compile: {}", path, info);
        glDeleteShader(id);
        return 0;
    }
    return id;
}

std::unique_ptr<GlesProgram> GlesShaderCache::Build(const std::string& name) const {
    const GLuint vs = Compile(GL_VERTEX_SHADER, folder_ + "/" + name + ".vert");
    // The fragment stage is skipped once the vertex stage has failed, so one broken shader logs
    // one compile error.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, folder_ + "/" + name + ".frag") : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        Log::Error("Shader '{}' is drawn as {} instead", name, kFallback);
        return nullptr;
    }
    auto program = std::make_unique<GlesProgram>();
    program->id = glCreateProgram();
    glAttachShader(program->id, vs);
    glAttachShader(program->id, fs);
    glLinkProgram(program->id);
    // GL only marks an attached shader for deletion, so the stages live until their program is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program->id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(program->id, sizeof(info), nullptr, info);
        Log::Error("Shader '{}' does not link: {}", name, info);
        glDeleteProgram(program->id);
        return nullptr;
    }

    const GLuint id = program->id;
    // A uniform the linker dropped or the source lacks gives -1, which the glUniform calls
    // silently ignore.
    program->model = glGetUniformLocation(id, "u_Model");
    program->view = glGetUniformLocation(id, "u_View");
    program->viewProj = glGetUniformLocation(id, "u_ViewProj");
    program->cameraPos = glGetUniformLocation(id, "u_CameraPos");
    program->fogColor = glGetUniformLocation(id, "u_FogColor");
    program->fogRange = glGetUniformLocation(id, "u_FogRange");
    program->lightDir = glGetUniformLocation(id, "u_LightDir");
    program->lightColor = glGetUniformLocation(id, "u_LightColor");
    program->ambient = glGetUniformLocation(id, "u_Ambient");
    program->ambientGround = glGetUniformLocation(id, "u_AmbientGround");
    program->fillDir = glGetUniformLocation(id, "u_FillDir");
    program->fillColor = glGetUniformLocation(id, "u_FillColor");
    program->shadowMatrix = glGetUniformLocation(id, "u_ShadowMatrix");
    program->shadowStrength = glGetUniformLocation(id, "u_ShadowStrength");

    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i writes to the program in use, so this must come before the sampler units are
    // set.
    glUseProgram(id);
    if (const GLint shadowMap = glGetUniformLocation(id, "u_ShadowMap"); shadowMap >= 0)
        glUniform1i(shadowMap, kShadowTextureUnit);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char uniformName[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, static_cast<GLuint>(i), sizeof(uniformName), nullptr, &size, &type,
                           uniformName);
        // Only names starting with an underscore are material properties; "u_" uniforms were
        // handled above.
        if (uniformName[0] != '_') continue;
        GlesUniform u;
        u.location = glGetUniformLocation(id, uniformName);
        u.type = type;
        u.propertyId = Shader::PropertyToID(uniformName);
        if (type == GL_SAMPLER_2D) {
            // Units follow the order GL lists the samplers: three of them get 0, 1 and 2. Seven
            // fit below kShadowTextureUnit.
            u.textureUnit = unit++;
            glUniform1i(u.location, u.textureUnit);
        }
        program->properties.push_back(u);
    }
    // A build leaves no program in use, whatever was bound before it.
    glUseProgram(0);
    return program;
}

}  // namespace peekaboo
