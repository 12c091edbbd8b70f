/*
 * Compiles GLSL ES sources into GL programs and hands them out by name. Building a program means
 * compiling both shaders, linking them with fixed attribute slots and noting the renderer's
 * context generation. That generation later decides whether the GL name may still be deleted,
 * while the kept sources allow a rebuild in a new context. A process-wide cache fills itself with
 * the three built-in programs at the first lookup. Callers make a program current with use()
 * before setting uniforms, because glUniform calls act on the program in use.
 */
#include "engine/render/GLProgram.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr const char* kTag = "engine";

const char* kPositionTextureColorVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";
const char* kPositionTextureColorFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";
const char* kPositionColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
}
)";
const char* kPositionColorFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";
const char* kPositionUColorVertex = R"(
attribute vec4 a_position;
uniform mat4 u_MVPMatrix;
uniform vec4 u_color;
uniform float u_pointSize;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_color = u_color;
}
)";
// The fragment stage only passes v_color through, so it serves here too: the vertex stage fills
// v_color from the uniform instead of an attribute.
const char* kPositionUColorFragment = kPositionColorFragment;

// Logs why a shader or program failed, from its info log.
template <class GetLog>
void logFailure(const char* what, GLuint object, GetLog getLog) {
    // Zero-filled so that the message is still a valid empty string if GL writes nothing; longer
    // logs are cut to fit the buffer.
    char log[1024] = {0};
    getLog(object, sizeof log, nullptr, log);
    ENGINE_LOGE(kTag, "%s failed: %s", what, log);
}

// Returns 0 on failure, a name GL never gives to a real shader, so build() can test the result
// directly.
GLuint compile(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        logFailure("shader compile", shader, glGetShaderInfoLog);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

RefPtr<GLProgram> GLProgram::create(const std::string& vertexSource, const std::string& fragmentSource) {
    auto p = makeRef<GLProgram>();
    return p->init(vertexSource, fragmentSource) ? p : nullptr;
}

GLProgram::~GLProgram() {
    // GL names are plain numbers that a new context hands out again, so deleting one from an older
    // generation could destroy an unrelated program.
    if (program_ && generation_ == Renderer::shared().contextGeneration()) glDeleteProgram(program_);
}

bool GLProgram::init(const std::string& vertexSource, const std::string& fragmentSource) {
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    return build();
}

bool GLProgram::reload() {
    // A program of the current context is replaced; one of a lost context died with it.
    if (program_ && generation_ == Renderer::shared().contextGeneration()) glDeleteProgram(program_);
    program_ = 0;
    return build();
}

bool GLProgram::build() {
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource_);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource_);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute slots take effect only at the next link, so these calls must come before
    // glLinkProgram.
    glBindAttribLocation(program, AttribPosition, "a_position");
    glBindAttribLocation(program, AttribColor, "a_color");
    glBindAttribLocation(program, AttribTexCoord, "a_texCoord");
    glLinkProgram(program);
    // The linked program no longer needs its shader objects. GL only marks them while they are
    // attached and frees them together with the program, on the failure path below as well.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        logFailure("program link", program, glGetProgramInfoLog);
        glDeleteProgram(program);
        return false;
    }
    // Members change only after a successful link. After a failed reload() program_ therefore
    // stays 0, as reload() cleared it beforehand.
    program_ = program;
    generation_ = Renderer::shared().contextGeneration();
    // Locations belong to one link result, so they are looked up again on every build; -1 means
    // the program has no such active uniform.
    mvpLocation_ = glGetUniformLocation(program, kUniformMVPMatrix);
    textureLocation_ = glGetUniformLocation(program, kUniformTexture);
    return true;
}

void GLProgram::use() { Renderer::shared().useProgram(program_); }

GLint GLProgram::uniformLocation(const char* name) const { return glGetUniformLocation(program_, name); }

// Call after use() and after the renderer's matrices are set, since the product is read at this
// moment and later matrix changes do not reach the program.
void GLProgram::setUniformsForBuiltins() {
    if (mvpLocation_ >= 0) {
        Mat4 mvp = Renderer::shared().modelViewProjection();
        glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, mvp.m);
    }
    if (textureLocation_ >= 0) glUniform1i(textureLocation_, 0);
}

// The renderer is given the location and value as well as GL, so a uniform set directly with
// glUniform would bypass its mixValue() record.
void GLProgram::setUniform(GLint location, float value) {
    Renderer::shared().mixValue(location);
    Renderer::shared().mixValue(value);
    glUniform1f(location, value);
}

void GLProgram::setUniform(GLint location, const Color4F& value) {
    Renderer::shared().mixValue(location);
    Renderer::shared().mixValue(value);
    glUniform4f(location, value.r, value.g, value.b, value.a);
}

ShaderCache& ShaderCache::shared() {
    static ShaderCache* cache = new ShaderCache();  // never destroyed, like the GL context
    return *cache;
}

// The pointer is borrowed: the cache holds the reference, and adding another program under the
// same name replaces it.
GLProgram* ShaderCache::program(const std::string& name) {
    if (programs_.empty()) loadDefaultShaders();
    auto it = programs_.find(name);
    if (it == programs_.end()) {
        ENGINE_LOGE(kTag, "no shader program named %s", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

void ShaderCache::addProgram(const std::string& name, RefPtr<GLProgram> program) {
    // A null program is dropped, so a built-in that failed to build is simply absent and its
    // lookup logs the missing name.
    if (program) programs_[name] = std::move(program);
}

void ShaderCache::loadDefaultShaders() {
    addProgram(kShaderPositionTextureColor,
               GLProgram::create(kPositionTextureColorVertex, kPositionTextureColorFragment));
    addProgram(kShaderPositionColor, GLProgram::create(kPositionColorVertex, kPositionColorFragment));
    addProgram(kShaderPositionUColor, GLProgram::create(kPositionUColorVertex, kPositionUColorFragment));
}

void ShaderCache::reloadDefaultShaders() {
    if (programs_.empty()) {
        loadDefaultShaders();
        return;
    }
    // Rebuilds in place, so GLProgram pointers held elsewhere stay valid, but handles and uniform
    // locations read earlier must be fetched again.
    for (auto& entry : programs_) entry.second->reload();
}

}  // namespace engine
