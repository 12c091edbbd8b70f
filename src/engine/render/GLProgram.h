#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "engine/math/Color.h"

namespace engine {

// Names of the engine's built-in shader programs.
inline constexpr const char* kShaderPositionTextureColor = "ShaderPositionTextureColor";
inline constexpr const char* kShaderPositionColor = "ShaderPositionColor";
inline constexpr const char* kShaderPositionUColor = "ShaderPosition_uColor";

// Uniforms every engine program may declare.
inline constexpr const char* kUniformMVPMatrix = "u_MVPMatrix";
inline constexpr const char* kUniformTexture = "u_texture";
inline constexpr const char* kUniformColor = "u_color";
inline constexpr const char* kUniformPointSize = "u_pointSize";

// A linked vertex + fragment program. Attributes are bound to the engine's fixed slots
// ("a_position", "a_color", "a_texCoord"). It keeps its sources so it can be built
// again after the drawing surface was lost.
class GLProgram : public Ref {
public:
    static RefPtr<GLProgram> create(const std::string& vertexSource, const std::string& fragmentSource);
    ~GLProgram() override;

    // Compiles and links anew, forgetting the old GL object (it died with its context).
    bool reload();
    GLuint handle() const { return program_; }
    // Makes the program current through the renderer's state cache.
    void use();
    // -1 when the program has no such uniform.
    GLint uniformLocation(const char* name) const;
    // Sets u_MVPMatrix from the renderer's matrices and u_texture to unit 0.
    void setUniformsForBuiltins();
    // Uniform values of the program in use; a location of -1 is ignored.
    void setUniform(GLint location, float value);
    void setUniform(GLint location, const Color4F& value);

private:
    bool init(const std::string& vertexSource, const std::string& fragmentSource);
    bool build();

    std::string vertexSource_;
    std::string fragmentSource_;
    GLuint program_ = 0;
    uint32_t generation_ = 0;
    GLint mvpLocation_ = -1;
    GLint textureLocation_ = -1;
};

// The built-in programs by name, made on first use with a current GL context.
class ShaderCache {
public:
    static ShaderCache& shared();

    // Null for an unknown name (logged).
    GLProgram* program(const std::string& name);
    void addProgram(const std::string& name, RefPtr<GLProgram> program);
    // Rebuilds every program after the surface was lost.
    void reloadDefaultShaders();

private:
    void loadDefaultShaders();
    OrderedMap<std::string, RefPtr<GLProgram>> programs_;
};

}  // namespace engine
