#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/packing.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngPixels.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneFadeIn.h"
#include "platform/render/SceneTarget.h"
#include "platform/render/Window.h"

namespace fw {
namespace {

Renderer* gCurrent = nullptr;

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform mat4 uLightVP;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vLight;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vColor = aColor;
    vUv = aUv;
    vLight = uLightVP * w;
    gl_Position = uViewProj * w;
}
)";

// Built once per feature set (the defines LIT, PATTERN, RECEIVE go after the version line):
// llvmpipe runs both sides of every branch, so a feature a draw does not use must not be in
// its program at all.
const char* kMeshFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vLight;
uniform vec4 uColor;
uniform sampler2D uPatternTex;
uniform vec4 uPatA;
uniform vec4 uPatB;
uniform float uPatScale;
uniform vec2 uPatOffset;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uCamPos;
uniform sampler2DShadow uShadow;
uniform float uShadowTexel;
out vec4 oColor;
float Shadow() {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four hardware-filtered taps: a soft edge for the price of a few samples.
    float o = uShadowTexel * 0.75;
    float s = texture(uShadow, vec3(p.xy + vec2(-o, -o), p.z));
    s += texture(uShadow, vec3(p.xy + vec2(o, -o), p.z));
    s += texture(uShadow, vec3(p.xy + vec2(-o, o), p.z));
    s += texture(uShadow, vec3(p.xy + vec2(o, o), p.z));
    return s * 0.25;
}
void main() {
    vec4 base = uColor * vColor;
#ifdef PATTERN
    float m = texture(uPatternTex, vUv * uPatScale + uPatOffset).r;
    base *= mix(uPatA, uPatB, m);
#endif
    vec3 col = base.rgb;
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, -uSunDir), 0.0);
#ifdef RECEIVE
    float sh = ndl > 0.0 ? Shadow() : 1.0;
#else
    float sh = 1.0;
#endif
    // Sky from above, a little bounce from the ground below.
    vec3 amb = uAmbient * (0.8 + 0.2 * n.y);
    col = base.rgb * (amb + uSunColor * ndl * mix(0.35, 1.0, sh));
#endif
    float d = length(vWorld - uCamPos);
    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    col = mix(col, uFogColor, f * f * (3.0 - 2.0 * f));
    oColor = vec4(col, base.a);
}
)";

const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightVP;
void main() { gl_Position = uLightVP * uModel * vec4(aPos, 1.0); }
)";

const char* kShadowFs = R"(#version 330 core
void main() {}
)";

const char* kSkyVs = R"(#version 330 core
uniform mat3 uRayBasis;  // camera right * tan(half width), up * tan(half height), forward
out vec3 vRay;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vRay = uRayBasis * vec3(p, 1.0);  // linear across the screen, so it interpolates exactly
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(#version 330 core
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 oColor;
void main() {
    vec3 dir = normalize(vRay);
    float up = max(dir.y, 0.0);
    vec3 col = mix(uHorizon, uTop, sqrt(up));
    float s = max(dot(dir, -uSunDir), 0.0);
    float s2 = s * s, s8 = s2 * s2 * s2 * s2;
    float s32 = s8 * s8 * s8 * s8;
    col += uSunColor * (s32 * s32 * 0.25 + smoothstep(0.9990, 0.9994, s) * 0.9);
    oColor = vec4(min(col, vec3(1.0)), 1.0);
}
)";

const char* kParticleVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
void main() {
    vColor = aColor;
    vUv = aUv;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kParticleFs = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 oColor;
void main() {
    float r = length(vUv - 0.5) * 2.0;
    float a = vColor.a * clamp(1.0 - r, 0.0, 1.0) * 1.6;
    if (a <= 0.004) discard;
    float f = clamp((length(vWorld - uCamPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    oColor = vec4(mix(vColor.rgb, uFogColor, f), min(a, 1.0));
}
)";

struct GpuMesh {
    std::weak_ptr<Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    GLsizei count = 0;
    GLenum indexType = GL_UNSIGNED_INT;  // GL_UNSIGNED_SHORT for meshes of under 65536 vertices
    Vec3 centre{0.0f};    // of the mesh's bounds, mesh space
    float radius = 0.0f;  // of a sphere round them from centre, mesh units
};

struct Particle {
    Vec3 pos, vel;
    float age, life, size;
};

struct ParticleState {
    std::vector<Particle> particles;
    Color color = Color::White();  // copied, so drawing never reaches back to the system
    float lastTime = -1.0f;
    float pending = 0.0f;
    bool seen = false;
    Vec3 emitterAt{0.0f};  // the emitter's position last frame, for effects carried along with it
};

struct DrawItem {
    const MeshRenderer* renderer;
    GpuMesh* mesh;
    glm::mat4 model;
    float distance;
    Vec3 centre;   // of the bounding sphere, world space
    float radius;  // m
};

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

constexpr int kPatternSize = 256;

/// A 256 x 256 mask for a named pattern: checker (2 x 2 per repeat), stripes, soft noise.
std::vector<uint8_t> PatternPixels(int kind) {
    constexpr int n = kPatternSize;
    std::vector<uint8_t> px(n * n);
    auto hash = [](int x, int y) {
        uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
    };
    auto value = [&](float x, float y, int period) {
        int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        float fx = x - x0, fy = y - y0;
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        auto h = [&](int i, int j) { return hash(((i % period) + period) % period, ((j % period) + period) % period); };
        float a = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * fx;
        float b = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * fx;
        return a + (b - a) * fy;
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float v = 0.0f;
            if (kind == 1) v = ((x / (n / 2)) + (y / (n / 2))) % 2 ? 1.0f : 0.0f;
            if (kind == 2) v = x < n / 2 ? 1.0f : 0.0f;
            if (kind == 3) {
                // Tiling value noise in three octaves.
                float fx = static_cast<float>(x) / n, fy = static_cast<float>(y) / n;
                v = 0.55f * value(fx * 8, fy * 8, 8) + 0.3f * value(fx * 16, fy * 16, 16) +
                    0.15f * value(fx * 32, fy * 32, 32);
                v = std::clamp((v - 0.5f) * 1.8f + 0.5f, 0.0f, 1.0f);
            }
            px[y * n + x] = static_cast<uint8_t>(v * 255.0f + 0.5f);
        }
    return px;
}

/// The next mipmap level of an n x n mask that repeats: each pixel the rounded mean of four.
std::vector<uint8_t> HalvePixels(const std::vector<uint8_t>& px, int n) {
    const int h = n / 2;
    std::vector<uint8_t> out(static_cast<size_t>(h) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < h; ++x) {
            const size_t a = static_cast<size_t>(2 * y) * n + 2 * x;
            out[static_cast<size_t>(y) * h + x] = static_cast<uint8_t>((px[a] + px[a + 1] + px[a + n] + px[a + n + 1] + 2) / 4);
        }
    return out;
}

int PatternKind(const std::string& key) {
    if (key == "checker") return 1;
    if (key == "stripes") return 2;
    if (key == "noise") return 3;
    return 0;
}

}  // namespace

/// The mesh program of one feature set and its uniform locations (-1 for what it leaves out).
/// Built the first time a frame draws with it: a frame that draws no 3D (the menu) builds none.
struct MeshProgram {
    GLuint id = 0;
    bool tried = false;       // built, or failed to build (logged once)
    uint64_t drawSet = 0;     // the draw whose camera, sun and fog its uniforms hold
    GLint model, normalMat, viewProj, lightVP, color, patternTex, patA, patB, patScale, patOffset, sunDir, sunColor,
        ambient, fogColor, fog, camPos, shadow, shadowTexel;
};

/// One of the other programs, built when first drawn with, and its uniform locations.
struct LazyProgram {
    GLuint id = 0;
    bool tried = false;
    GLint loc[6] = {-1, -1, -1, -1, -1, -1};  // in the order of its uniform list
};

// Feature bits of a mesh program.
constexpr int kLitBit = 1, kPatternBit = 2, kReceiveBit = 4, kMeshPrograms = 8;

struct Renderer::State {
    std::unique_ptr<ProgramCache> programs;
    MeshProgram mesh[kMeshPrograms];  // by feature bits; RECEIVE only with LIT
    LazyProgram shadowProg, skyProg, particleProg;
    GLuint emptyVao = 0;
    GLuint shadowFbo = 0, shadowTex = 0;
    int shadowSize = 0;
    SceneTarget target;  // the 3D's own target at a quality that scales or multisamples it
    bool softwareGl = false;  // a software rasteriser draws: each quality index costs a class less
    GLuint patterns[4] = {0, 0, 0, 0};
    GLuint particleVao = 0, particleVbo = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const ParticleSystem*, ParticleState> particles;
    std::minstd_rand rng{12345};
    int drawn = 0;
    uint64_t frame = 0;
    uint64_t draws = 0;  // frames drawn, screenshots' redraws included
    uint64_t sweptAtLoad = 0;  // the scene load count when meshes nobody holds were last let go
    std::vector<uint8_t> shotPng;  // the last screenshot as written
    std::vector<uint8_t> shot;     // its pixels, top row first, decoded once a pixel is asked for
    int shotW = 0, shotH = 0;
};

Renderer* Renderer::current() { return gCurrent; }

Renderer::Renderer(Window& window) : s_(std::make_unique<State>()), window_(window) {}

namespace {

/// Interleaved float attributes 0, 1, 2 ... of the bound buffer, `sizes` floats each.
void FloatAttributes(std::initializer_list<int> sizes) {
    int total = 0;
    for (int n : sizes) total += n;
    const GLsizei stride = total * static_cast<GLsizei>(sizeof(float));
    GLuint index = 0;
    size_t offset = 0;
    for (int n : sizes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
        ++index;
        offset += static_cast<size_t>(n);
    }
}

/// A mesh vertex as the GPU keeps it: a world holds hundreds of thousands, and llvmpipe keeps
/// them in the process's memory. The position is three floats, the normal packed to 10 bits an
/// axis; the colour is 8 bits a channel, or half floats for a mesh with glowing colours (above
/// 1); the uv (two floats) is left out of a mesh without one, whose uv reads (0, 0).
struct MeshLayout {
    bool halfColour = false;  // colours above 1 somewhere in the mesh
    bool uv = false;          // the mesh has uvs
    GLsizei colourBytes() const { return halfColour ? 8 : 4; }
    GLsizei stride() const { return 16 + colourBytes() + (uv ? 8 : 0); }
};

MeshLayout LayoutOf(const Mesh& m) {
    MeshLayout l;
    l.uv = !m.uvs.empty();
    l.halfColour = std::any_of(m.colors.begin(), m.colors.end(), [](const Color& c) {
        return c.r > 1.0f || c.g > 1.0f || c.b > 1.0f || c.a > 1.0f || c.r < 0.0f || c.g < 0.0f || c.b < 0.0f || c.a < 0.0f;
    });
    return l;
}

/// The vertices of `m` in layout `l`, one after another.
std::vector<uint8_t> PackVertices(const Mesh& m, const MeshLayout& l) {
    const size_t stride = static_cast<size_t>(l.stride());
    std::vector<uint8_t> v(m.positions.size() * stride);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        uint8_t* at = &v[i * stride];
        const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
        const Color c = i < m.colors.size() ? m.colors[i] : Color::White();
        const uint32_t normal = glm::packSnorm3x10_1x2(glm::vec4(n, 0.0f));
        std::memcpy(at, &m.positions[i], 12);
        std::memcpy(at + 12, &normal, 4);
        if (l.halfColour) {
            const uint16_t h[4] = {glm::packHalf1x16(c.r), glm::packHalf1x16(c.g), glm::packHalf1x16(c.b),
                                   glm::packHalf1x16(c.a)};
            std::memcpy(at + 16, h, 8);
        } else {
            const uint32_t b = glm::packUnorm4x8(glm::vec4(c.r, c.g, c.b, c.a));
            std::memcpy(at + 16, &b, 4);
        }
        if (l.uv) {
            const Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0.0f);
            std::memcpy(at + 16 + l.colourBytes(), &uv, 8);
        }
    }
    return v;
}

/// Attributes 0 to 3 of the bound buffer: position, normal, colour, uv, as layout `l` holds them.
void MeshAttributes(const MeshLayout& l) {
    const GLsizei stride = l.stride();
    auto at = [](GLsizei offset) { return reinterpret_cast<void*>(static_cast<uintptr_t>(offset)); };
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, at(12));
    if (l.halfColour)
        glVertexAttribPointer(2, 4, GL_HALF_FLOAT, GL_FALSE, stride, at(16));
    else
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(16));
    if (l.uv) {
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(16 + l.colourBytes()));
    } else {
        // A disabled array reads the current value, which nothing else of ours sets: (0, 0).
        glDisableVertexAttribArray(3);
    }
}

/// The mesh program of feature set `bits`, built now if this is its first use; id 0 if it failed.
MeshProgram& MeshProgramFor(Renderer::State& s, int bits) {
    MeshProgram& m = s.mesh[bits];
    if (m.tried) return m;
    m.tried = true;
    std::string fs = kMeshFs;
    std::string defines;
    if (bits & kLitBit) defines += "#define LIT\n";
    if (bits & kPatternBit) defines += "#define PATTERN\n";
    if (bits & kReceiveBit) defines += "#define RECEIVE\n";
    fs.insert(fs.find('\n') + 1, defines);
    m.id = s.programs->Build("mesh" + std::to_string(bits), kMeshVs, fs);
    const GLuint p = m.id;
    auto L = [p](const char* n) { return p ? glGetUniformLocation(p, n) : -1; };
    m.model = L("uModel"), m.normalMat = L("uNormalMat"), m.viewProj = L("uViewProj"), m.lightVP = L("uLightVP");
    m.color = L("uColor"), m.patternTex = L("uPatternTex"), m.patA = L("uPatA"), m.patB = L("uPatB");
    m.patScale = L("uPatScale"), m.patOffset = L("uPatOffset"), m.sunDir = L("uSunDir"), m.sunColor = L("uSunColor");
    m.ambient = L("uAmbient"), m.fogColor = L("uFogColor"), m.fog = L("uFog"), m.camPos = L("uCamPos");
    m.shadow = L("uShadow"), m.shadowTexel = L("uShadowTexel");
    return m;
}

/// `p`, built now if this is its first use, with the locations of `uniforms`; id 0 if it failed.
LazyProgram& Ensure(Renderer::State& s, LazyProgram& p, const char* name, const char* vs, const char* fs,
                    std::initializer_list<const char*> uniforms) {
    if (p.tried) return p;
    p.tried = true;
    p.id = s.programs->Build(name, vs, fs);
    int i = 0;
    for (const char* u : uniforms) p.loc[i++] = p.id ? glGetUniformLocation(p.id, u) : -1;
    return p;
}

LazyProgram& ShadowProgram(Renderer::State& s) {
    return Ensure(s, s.shadowProg, "shadow", kShadowVs, kShadowFs, {"uModel", "uLightVP"});
}
LazyProgram& SkyProgram(Renderer::State& s) {
    return Ensure(s, s.skyProg, "sky", kSkyVs, kSkyFs, {"uRayBasis", "uTop", "uHorizon", "uSunDir", "uSunColor"});
}
LazyProgram& ParticleProgram(Renderer::State& s) {
    return Ensure(s, s.particleProg, "particle", kParticleVs, kParticleFs, {"uViewProj", "uCamPos", "uFogColor", "uFog"});
}

/// The mask texture of pattern `kind`, made the first time a frame draws with it. Its mipmaps are
/// box-filtered here: llvmpipe's glGenerateMipmap compiles blit shaders, 30 ms a texture.
GLuint PatternTexture(Renderer::State& s, int kind) {
    GLuint& t = s.patterns[kind];
    if (t) return t;
    std::vector<uint8_t> px = PatternPixels(kind);
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int n = kPatternSize, level = 0;
    for (;;) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_R8, n, n, 0, GL_RED, GL_UNSIGNED_BYTE, px.data());
        if (n == 1) break;
        px = HalvePixels(px, n);
        n /= 2;
        ++level;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    // One level of the chain per sample, not a blend of two: these faint masks look the same
    // either way, and llvmpipe then reads one level, not two, for every patterned pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

}  // namespace

Renderer* Renderer::Create(Window& window) {
    if (gCurrent) return gCurrent;
    auto* r = new Renderer(window);
    State& s = *r->s_;
    const std::filesystem::path cache = Application::cachePath();
    s.programs = std::make_unique<ProgramCache>(cache.empty() ? cache : cache / "gl-programs");
    glGenVertexArrays(1, &s.emptyVao);
    s.softwareGl = IsSoftwareRasteriser(window.glRenderer());

    glGenVertexArrays(1, &s.particleVao);
    glGenBuffers(1, &s.particleVbo);
    glBindVertexArray(s.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.particleVbo);
    FloatAttributes({3, 4, 2});  // position, colour, uv
    glBindVertexArray(0);

    gCurrent = r;
    return r;
}

Renderer::~Renderer() {
    if (gCurrent == this) gCurrent = nullptr;
    State& s = *s_;
    for (auto& [k, g] : s.meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    for (GLuint& t : s.patterns)
        if (t) glDeleteTextures(1, &t);
    if (s.shadowTex) glDeleteTextures(1, &s.shadowTex);
    if (s.shadowFbo) glDeleteFramebuffers(1, &s.shadowFbo);
    s.target.Release();
    glDeleteVertexArrays(1, &s.particleVao);
    glDeleteBuffers(1, &s.particleVbo);
    glDeleteVertexArrays(1, &s.emptyVao);
    for (const MeshProgram& m : s.mesh)
        if (m.id) glDeleteProgram(m.id);
    for (const LazyProgram* p : {&s.shadowProg, &s.skyProg, &s.particleProg})
        if (p->id) glDeleteProgram(p->id);
    const ProgramCache::Counts& n = s.programs->counts();
    if (n.loaded + n.compiled + n.refused > 0)
        log::Info("GL programs: {} from the cache, {} compiled, {} cached files refused", n.loaded, n.compiled, n.refused);
}

bool Renderer::ScreenshotPixel(int x, int y, uint8_t rgb[3]) const {
    if (x < 0 || y < 0 || x >= s_->shotW || y >= s_->shotH) return false;
    if (s_->shot.empty()) {
        int w = 0, h = 0;
        s_->shot = DecodePngRgb(s_->shotPng, w, h);
        if (w != s_->shotW || h != s_->shotH) {
            s_->shot.clear();
            return false;
        }
    }
    std::copy_n(&s_->shot[(static_cast<size_t>(y) * s_->shotW + x) * 3], 3, rgb);
    return true;
}

int Renderer::lastDrawCount() const { return s_->drawn; }
int Renderer::shadowMapSize() const { return s_->shadowSize; }
int Renderer::gpuMeshCount() const { return static_cast<int>(s_->meshes.size()); }
int Renderer::programCount() const {
    int n = 0;
    for (const MeshProgram& m : s_->mesh) n += m.id != 0;
    for (const LazyProgram* p : {&s_->shadowProg, &s_->skyProg, &s_->particleProg}) n += p->id != 0;
    return n;
}

namespace {

GpuMesh* Upload(Renderer::State& s, const std::shared_ptr<Mesh>& mesh);

}  // namespace

void Renderer::Render() {
    State& s = *s_;
    ++s.frame;
    // Particles move on by this frame's game time; drawing a screenshot does not move them.
    const float dt = Time::deltaTime();
    for (auto& [k, st] : s.particles) st.seen = false;
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (!go.activeInHierarchy()) return true;
        auto* ps = go.GetComponent<ParticleSystem>();
        if (!ps || !ps->enabled()) return true;
        ParticleState& st = s.particles[ps];
        st.seen = true;
        st.color = ps->startColor;
        float t = ps->time();
        bool restarted = t < st.lastTime || (st.lastTime < 0.0f && ps->isPlaying());
        st.lastTime = t;
        std::uniform_real_distribution<float> U(-1.0f, 1.0f);
        const Transform& tr = go.transform();
        // Carried along: the cloud moves with its emitter, so a burst on a moving body stays
        // round it instead of being left in the air between the body and a following camera.
        if (!ps->simulateInWorld)
            for (Particle& p : st.particles) p.pos += tr.position() - st.emitterAt;
        st.emitterAt = tr.position();
        auto emit = [&](int count) {
            for (int i = 0; i < count && st.particles.size() < 2000; ++i) {
                Vec3 spread(U(s.rng), U(s.rng), U(s.rng));
                Vec3 dir = glm::normalize(tr.up() + spread * 0.6f);
                st.particles.push_back({tr.position() + spread * 0.05f, dir * ps->startSpeed * (0.7f + 0.3f * U(s.rng)),
                                        0.0f, ps->startLifetime * (0.8f + 0.2f * U(s.rng)), ps->startSize});
            }
        };
        if (restarted && ps->burstCount > 0) emit(ps->burstCount);
        if (ps->isEmitting()) {
            st.pending += ps->rateOverTime * dt;
            int n = static_cast<int>(st.pending);
            st.pending -= static_cast<float>(n);
            emit(n);
        }
        for (Particle& p : st.particles) {
            p.age += dt;
            p.vel += Vec3(0.0f, -2.0f, 0.0f) * dt;
            p.vel *= std::max(0.0f, 1.0f - 1.5f * dt);
            p.pos += p.vel * dt;
        }
        std::erase_if(st.particles, [](const Particle& p) { return p.age >= p.life; });
        return true;
    });
    std::erase_if(s.particles, [](const auto& kv) { return !kv.second.seen; });
    DrawFrame();
}

namespace {

GpuMesh* Upload(Renderer::State& s, const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& g = s.meshes[mesh.get()];
    if (g.vao && g.source.lock() == mesh && g.version == mesh->version()) return &g;
    if (mesh->released()) {
        // Its arrays went with an earlier upload (to a renderer since closed): nothing to draw.
        g.source = mesh;
        g.version = mesh->version();
        g.count = 0;
        return &g;
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    g.source = mesh;
    g.version = mesh->version();
    const Mesh& m = *mesh;
    const Vec3 lo = m.boundsMin(), hi = m.boundsMax();
    g.centre = 0.5f * (lo + hi);
    g.radius = 0.5f * glm::length(hi - lo);
    const MeshLayout layout = LayoutOf(m);
    const std::vector<uint8_t> v = PackVertices(m, layout);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size()), v.data(), GL_STATIC_DRAW);
    MeshAttributes(layout);  // again at every upload: a mesh rebuilt may change its layout
    // Indices past the vertices would read garbage on some drivers: leave such a mesh out.
    bool sane = std::all_of(m.indices.begin(), m.indices.end(), [&](uint32_t i) { return i < m.positions.size(); });
    g.count = sane ? static_cast<GLsizei>(m.indices.size()) : 0;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    if (m.positions.size() <= 0xffff) {
        const std::vector<uint16_t> shortIndices(m.indices.begin(), m.indices.end());
        g.indexType = GL_UNSIGNED_SHORT;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortIndices.size() * sizeof(uint16_t)),
                     shortIndices.data(), GL_STATIC_DRAW);
    } else {
        g.indexType = GL_UNSIGNED_INT;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                     m.indices.data(), GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
    if (m.releaseAfterUpload) mesh->ReleaseArrays();
    return &g;
}

void EnsureShadowMap(Renderer::State& s, int size) {
    if (s.shadowSize == size) return;
    if (!s.shadowTex) glGenTextures(1, &s.shadowTex);
    if (!s.shadowFbo) glGenFramebuffers(1, &s.shadowFbo);
    glBindTexture(GL_TEXTURE_2D, s.shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowTex, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    s.shadowSize = size;
}

/// A quality without a shadow map gives its memory back (16 MiB at 2048 texels a side).
void ReleaseShadowMap(Renderer::State& s) {
    if (s.shadowTex) glDeleteTextures(1, &s.shadowTex);
    if (s.shadowFbo) glDeleteFramebuffers(1, &s.shadowFbo);
    s.shadowTex = s.shadowFbo = 0;
    s.shadowSize = 0;
}

/// Soft discs as the particle program draws them: nine floats a vertex (position, colour, uv).
void DrawSoftQuads(Renderer::State& s, const LazyProgram& prog, const std::vector<float>& v, const glm::mat4& viewProj,
                   const Vec3& camPos) {
    glUseProgram(prog.id);
    glUniformMatrix4fv(prog.loc[0], 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(prog.loc[1], 1, glm::value_ptr(camPos));
    glUniform3fv(prog.loc[2], 1, glm::value_ptr(Rgb(RenderSettings::fogColor)));
    glUniform2f(prog.loc[3], RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
    glBindVertexArray(s.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.particleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 9));
}

/// The vertices of a blob: a disc flat on the ground under its object, lifted clear of it.
void AppendBlob(std::vector<float>& v, const BlobShadow& blob, const RaycastHit& hit) {
    const Vec3 n = glm::normalize(hit.normal);
    const Vec3 a = glm::normalize(glm::cross(n, std::abs(n.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1)));
    const Vec3 b = glm::cross(n, a);
    const Vec3 centre = hit.point + n * 0.03f;
    // The particle program's disc is 1.6 times its colour's alpha at the centre.
    const float alpha = std::clamp(blob.darkness, 0.0f, 1.0f) / 1.6f;
    const Vec2 corners[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (Vec2 k : corners) {
        const Vec3 q = centre + (a * (k.x * 2 - 1) + b * (k.y * 2 - 1)) * blob.radius;
        v.insert(v.end(), {q.x, q.y, q.z, 0.0f, 0.0f, 0.0f, alpha, k.x, k.y});
    }
}

}  // namespace

void Renderer::Draw() {
    State& s = *s_;
    const int w = window_.width(), h = window_.height();
    s.drawn = 0;
    ++s.draws;
    // Forget meshes nobody holds any more: now and then, and at once after a scene load, before
    // the new scene's meshes go up beside the old ones (the menu draws no mesh to trigger it).
    const uint64_t loads = Engine::Get().sceneLoadCount();
    if (s.frame % 120 == 0 || loads != s.sweptAtLoad) {
        s.sweptAtLoad = loads;
        std::erase_if(s.meshes, [](auto& kv) {
            if (!kv.second.source.expired()) return false;
            glDeleteVertexArrays(1, &kv.second.vao);
            glDeleteBuffers(1, &kv.second.vbo);
            glDeleteBuffers(1, &kv.second.ibo);
            return true;
        });
    }
    Camera* cam = Camera::main();
    // A held frame (the first of a run) is the interface over the horizon colour, on the window.
    const bool scene = scenefade::BeginFrame() && cam && w > 0 && h > 0;
    const RenderQuality quality = RenderQualityFor(QualitySettings::GetQualityLevel(), s.softwareGl);
    // A smaller or multisampled 3D goes to a target of its own, put on the window at the end.
    int vw = w, vh = h;
    bool offscreen = false;
    if (scene && (quality.renderScale < 1.0f || quality.msaaSamples > 0)) {
        const int tw = std::max(1, static_cast<int>(std::lround(w * quality.renderScale)));
        const int th = std::max(1, static_cast<int>(std::lround(h * quality.renderScale)));
        offscreen = s.target.Bind(tw, th, quality.msaaSamples);
        if (offscreen) vw = tw, vh = th;
    } else {
        s.target.Release();  // up to 30 MiB multisampled at 1280 x 720
    }
    auto bindScene = [&] {
        if (!offscreen || !s.target.Bind(vw, vh, quality.msaaSamples)) glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, vw, vh);
    };
    bindScene();
    const Color horizon = RenderSettings::skyHorizonColor;
    glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!scene) return;

    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    const glm::mat4 view = cam->viewMatrix();
    const glm::mat4 proj = cam->projectionMatrix(aspect);
    const glm::mat4 viewProj = proj * view;
    const Vec3 camPos = cam->transform().position();
    const Vec3 camFwd = cam->transform().forward();
    const Vec3 sunDir = RenderSettings::sunDirection();
    Light* light = Light::main();
    const Vec3 sunColor = light ? Rgb(light->color) * light->intensity : Vec3(0.0f);

    // Gather what to draw.
    std::vector<DrawItem> opaque, transparent;
    std::vector<float> blobs;  // soft quads' vertices
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (!go.activeInHierarchy()) return true;
        if (quality.blobShadows)
            if (const auto* blob = go.GetComponent<BlobShadow>()) {
                RaycastHit hit;
                QueryFilter filter;
                filter.ignoreUnder = &go.transform();
                const Vec3 from = go.transform().position() + Vec3(0.0f, 0.5f, 0.0f);
                if (Physics::Raycast(from, Vec3(0.0f, -1.0f, 0.0f), blob->reach + 0.5f, hit, filter))
                    AppendBlob(blobs, *blob, hit);
            }
        auto* mr = go.GetComponent<MeshRenderer>();
        if (!mr || !mr->enabled() || !mr->material) return true;
        auto* mf = go.GetComponent<MeshFilter>();
        if (!mf || !mf->mesh || (mf->mesh->indices.empty() && !mf->mesh->released())) return true;
        GpuMesh* g = Upload(s, mf->mesh);
        if (!g->count) return true;
        glm::mat4 model = go.transform().localToWorldMatrix();
        float dist = glm::length(Vec3(model[3]) - camPos);
        if (mr->drawDistance > 0.0f && dist > mr->drawDistance) return true;
        const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        const Vec3 centre(model * glm::vec4(g->centre, 1.0f));
        (mr->material->transparent() ? transparent : opaque).push_back({mr, g, model, dist, centre, g->radius * scale});
        return true;
    });
    // A world holds far more than the camera sees: what cannot show is neither shaded nor drawn.
    // Shadow casters are kept until the shadow pass, which culls them against the sun's box.
    const Frustum seen(viewProj);
    std::vector<DrawItem> casters;
    std::erase_if(transparent, [&](const DrawItem& d) { return !seen.Sees(d.centre, d.radius); });
    std::erase_if(opaque, [&](const DrawItem& d) {
        if (seen.Sees(d.centre, d.radius)) return false;
        if (d.renderer->castShadows && d.renderer->material->lit()) casters.push_back(d);
        return true;
    });

    // The sun's shadow map covers the ground around what the camera looks at, snapped to
    // whole texels so the edges do not crawl as the camera moves.
    const LazyProgram* shadowProg = light && light->shadows && quality.shadowMapSize > 0 ? &ShadowProgram(s) : nullptr;
    const bool shadows = shadowProg && shadowProg->id;
    if (quality.shadowMapSize == 0) ReleaseShadowMap(s);
    glm::mat4 lightVP(1.0f);
    std::optional<Frustum> sunBox;  // what the shadow map covers; nothing outside it is shaded for shadow
    if (shadows) {
        EnsureShadowMap(s, quality.shadowMapSize);
        const float radius = quality.shadowRadius;
        Vec3 centre = camPos + camFwd * radius * 0.8f;
        Vec3 up = std::abs(sunDir.y) > 0.95f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        glm::mat4 lightView = glm::lookAtLH(Vec3(0.0f), sunDir, up);
        Vec3 c = Vec3(lightView * glm::vec4(centre, 1.0f));
        float texel = 2.0f * radius / static_cast<float>(s.shadowSize);
        c.x = std::floor(c.x / texel) * texel;
        c.y = std::floor(c.y / texel) * texel;
        glm::mat4 lightProj = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - 80.0f, c.z + 80.0f);
        lightVP = lightProj * lightView;

        glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
        glViewport(0, 0, s.shadowSize, s.shadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);  // thin spokes and open shapes cast from both sides
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        glUseProgram(shadowProg->id);
        const GLint shadowModel = shadowProg->loc[0];
        glUniformMatrix4fv(shadowProg->loc[1], 1, GL_FALSE, glm::value_ptr(lightVP));
        sunBox.emplace(lightVP);
        auto cast = [&](const DrawItem& d) {
            if (!d.renderer->castShadows || !d.renderer->material->lit()) return;
            if (!sunBox->Sees(d.centre, d.radius)) return;
            glUniformMatrix4fv(shadowModel, 1, GL_FALSE, glm::value_ptr(d.model));
            glBindVertexArray(d.mesh->vao);
            glDrawElements(GL_TRIANGLES, d.mesh->count, d.mesh->indexType, nullptr);
        };
        for (const DrawItem& d : opaque) cast(d);
        for (const DrawItem& d : casters) cast(d);
        glDisable(GL_POLYGON_OFFSET_FILL);
        bindScene();
    }

    // Meshes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our triangles wind clockwise seen from outside
    // A mesh program's uniforms of the frame go in when the frame first binds it.
    auto frameUniforms = [&](MeshProgram& u) {
        u.drawSet = s.draws;
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniformMatrix4fv(u.lightVP, 1, GL_FALSE, glm::value_ptr(lightVP));
        glUniform3fv(u.sunDir, 1, glm::value_ptr(sunDir));
        glUniform3fv(u.sunColor, 1, glm::value_ptr(sunColor));
        glUniform3fv(u.ambient, 1, glm::value_ptr(Rgb(RenderSettings::ambientLight)));
        glUniform3fv(u.fogColor, 1, glm::value_ptr(Rgb(RenderSettings::fogColor)));
        glUniform2f(u.fog, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
        glUniform3fv(u.camPos, 1, glm::value_ptr(camPos));
        glUniform1i(u.patternTex, 0);
        glUniform1i(u.shadow, 1);
        glUniform1f(u.shadowTexel, s.shadowSize ? 1.0f / static_cast<float>(s.shadowSize) : 0.0f);
    };
    const MeshProgram* bound = nullptr;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadowTex);
    glActiveTexture(GL_TEXTURE0);

    auto drawItem = [&](const DrawItem& d) {
        const Material& m = *d.renderer->material;
        const int kind = PatternKind(m.texture);
        int bits = kind ? kPatternBit : 0;
        if (m.lit()) bits |= kLitBit;
        if (m.lit() && sunBox && d.renderer->receiveShadows && sunBox->Sees(d.centre, d.radius)) bits |= kReceiveBit;
        MeshProgram& u = MeshProgramFor(s, bits);
        if (!u.id) return;
        if (bound != &u) {
            glUseProgram(u.id);
            if (u.drawSet != s.draws) frameUniforms(u);
        }
        bound = &u;
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(d.model)));
        glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, glm::value_ptr(nm));
        glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
        if (kind) {
            glBindTexture(GL_TEXTURE_2D, PatternTexture(s, kind));
            glUniform4f(u.patA, m.textureColorA.r, m.textureColorA.g, m.textureColorA.b, m.textureColorA.a);
            glUniform4f(u.patB, m.textureColorB.r, m.textureColorB.g, m.textureColorB.b, m.textureColorB.a);
            glUniform1f(u.patScale, m.textureScale);
            glUniform2f(u.patOffset, m.textureOffset.x, m.textureOffset.y);
        }
        glBindVertexArray(d.mesh->vao);
        glDrawElements(GL_TRIANGLES, d.mesh->count, d.mesh->indexType, nullptr);
        ++s.drawn;
    };
    // Near to far: the depth test then skips most hidden pixels, which is what llvmpipe needs.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        const int ao = a.renderer->drawOrder, bo = b.renderer->drawOrder;
        return ao != bo ? ao < bo : a.distance < b.distance;
    });
    for (const DrawItem& d : opaque) drawItem(d);

    // The sky goes where no opaque mesh did, so llvmpipe shades each of those pixels once.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (const LazyProgram& sky = SkyProgram(s); sky.id) {
        glUseProgram(sky.id);
        const float ty = std::tan(glm::radians(cam->fieldOfView) * 0.5f), tx = ty * aspect;
        const Transform& ct = cam->transform();
        glm::mat3 basis(ct.right() * tx, ct.up() * ty, camFwd);
        glUniformMatrix3fv(sky.loc[0], 1, GL_FALSE, glm::value_ptr(basis));
        glUniform3fv(sky.loc[1], 1, glm::value_ptr(Rgb(RenderSettings::skyTopColor)));
        glUniform3fv(sky.loc[2], 1, glm::value_ptr(Rgb(horizon)));
        glUniform3fv(sky.loc[3], 1, glm::value_ptr(sunDir));
        Vec3 sunGlow = light ? Rgb(light->color) : Vec3(1.0f);
        glUniform3fv(sky.loc[4], 1, glm::value_ptr(sunGlow));
        glBindVertexArray(s.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glDepthFunc(GL_LESS);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (!blobs.empty())
        if (const LazyProgram& soft = ParticleProgram(s); soft.id) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -2.0f);
            DrawSoftQuads(s, soft, blobs, viewProj, camPos);
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
    std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    // Back to a mesh program: the sky's was left bound, and drew these as sky behind everything.
    bound = nullptr;
    for (const DrawItem& d : transparent) drawItem(d);

    // Particles: camera-facing quads, all systems in one buffer, far ones first.
    std::vector<std::pair<float, const Particle*>> order;
    std::vector<Color> colors;
    for (auto& [ps, st] : s.particles)
        for (const Particle& p : st.particles) {
            order.push_back({glm::dot(p.pos - camPos, camFwd), &p});
            colors.push_back(st.color);
        }
    const LazyProgram* particles = order.empty() ? nullptr : &ParticleProgram(s);
    if (particles && particles->id) {
        std::vector<size_t> idx(order.size());
        for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
        std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return order[a].first > order[b].first; });
        const Vec3 right = cam->transform().right(), up = cam->transform().up();
        std::vector<float> v;
        v.reserve(idx.size() * 6 * 9);
        for (size_t i : idx) {
            const Particle& p = *order[i].second;
            Color c = colors[i];
            float t = p.age / std::max(p.life, 1e-3f);
            float a = c.a * (1.0f - t);
            float half = p.size * (0.5f + 0.5f * t);
            const Vec2 corners[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
            for (Vec2 k : corners) {
                Vec3 q = p.pos + (right * (k.x * 2 - 1) + up * (k.y * 2 - 1)) * half;
                v.insert(v.end(), {q.x, q.y, q.z, c.r, c.g, c.b, a, k.x, k.y});
            }
        }
        DrawSoftQuads(s, *particles, v, viewProj, camPos);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    // Stretched nearest or resolved, on the GPU: nothing waits on a copy through memory.
    if (offscreen) s.target.Present(w, h);
    glViewport(0, 0, w, h);
}

void Renderer::DrawFrame() {
    Draw();
    if (overlay_) overlay_();
}

bool Renderer::Screenshot(const std::filesystem::path& path) {
    // Between frames the back buffer is undefined once shown: draw the same frame again.
    DrawFrame();
    const int w = window_.width(), h = window_.height();
    // Read a row at a time into the rows the encoder filters in place, top row first: one
    // buffer the size of the frame, and the PNG is what is kept of it.
    const size_t stride = PngRowBytes(w);
    std::vector<uint8_t> rows(stride * static_cast<size_t>(std::max(h, 0)));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    for (int y = 0; y < h; ++y)
        glReadPixels(0, h - 1 - y, w, 1, GL_RGB, GL_UNSIGNED_BYTE, &rows[static_cast<size_t>(y) * stride + 1]);
    s_->shotPng = EncodePngRgb(std::move(rows), w, h);
    const bool encoded = !s_->shotPng.empty();
    s_->shot.clear();
    s_->shot.shrink_to_fit();
    s_->shotW = encoded ? w : 0;
    s_->shotH = encoded ? h : 0;
    // Written through our own file so that a short write or a failing close (a full disk shows
    // only there) is an error; a missing folder is one too rather than made on the quiet.
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) {
        log::Error("cannot write the screenshot {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    const bool written = !encoded || std::fwrite(s_->shotPng.data(), 1, s_->shotPng.size(), f) == s_->shotPng.size();
    const int writeErrno = written ? 0 : errno;
    const bool closed = std::fclose(f) == 0;
    if (!encoded || !written || !closed) {
        const int err = writeErrno ? writeErrno : errno;
        log::Error("cannot write the screenshot {}: {}", path.string(),
                   !encoded ? "the picture could not be encoded" : std::strerror(err));
        return false;
    }
    log::Info("screenshot {} ({}x{})", path.string(), w, h);
    return true;
}

}  // namespace fw
