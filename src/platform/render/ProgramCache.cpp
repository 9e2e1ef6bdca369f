/*
 * Hands out linked GL programs, from disk when it can and from source otherwise. Build derives a
 * file name from the two sources, reads and checks the file, and offers its binary to the driver;
 * if that fails it compiles, links, stores the driver's binary and removes the program's older
 * files. A file that cannot be read or written does not cost the caller a program, while sources
 * that fail to compile or link yield 0. A GL context must be current from construction on.
 */
#include "platform/render/ProgramCache.h"

#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/ProgramFile.h"

namespace fw {
namespace {

// A file past this is none of ours; it is not read.
constexpr std::uintmax_t kLargestFile = 64u << 20;

GLuint CompileShader(GLenum kind, const std::string& name, const std::string& source) {
    GLuint s = glCreateShader(kind);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {};
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log::Error("shader of the {} program does not compile: {}", name, buf);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Also the test for a binary handed to glProgramBinary, since GL reports a refused one through the
// link status.
bool Linked(GLuint p) {
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    return ok != 0;
}

GLuint CompileProgram(const std::string& name, const std::string& vs, const std::string& fs, bool retrievable) {
    // Both halves are compiled before either is checked, so one run logs the errors of both.
    GLuint v = CompileShader(GL_VERTEX_SHADER, name, vs), f = CompileShader(GL_FRAGMENT_SHADER, name, fs);
    if (!v || !f) {
        if (v) glDeleteShader(v);  // the half that did compile
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    // The hint takes effect at the next link, so it has to come before glLinkProgram.
    if (retrievable) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL keeps a deleted shader alive while it is attached; detaching first lets the deletes free
    // both.
    glDetachShader(p, v);
    glDetachShader(p, f);
    glDeleteShader(v);
    glDeleteShader(f);
    if (!Linked(p)) {
        char buf[2048] = {};
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        log::Error("the {} program does not link: {}", name, buf);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

std::string GlString(GLenum what) {
    const GLubyte* s = glGetString(what);
    return s ? reinterpret_cast<const char*>(s) : "";
}

std::optional<std::vector<uint8_t>> ReadWhole(const std::filesystem::path& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kLargestFile) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    return bytes;
}

/// Written beside it and renamed over it: a run killed half-way leaves the old file or none.
bool WriteWhole(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path part = path;
    // The process id keeps two running copies from writing into the same part file.
    part += ".part-" + std::to_string(::getpid());
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may leave the process only at fclose, so a full disk can show up here after
    // fwrite succeeded.
    if (std::fclose(f) != 0 || !written) {
        std::filesystem::remove(part, ec);
        return false;
    }
    std::filesystem::rename(part, path, ec);
    if (ec) std::filesystem::remove(part, ec);
    return !ec;
}

}  // namespace

ProgramCache::ProgramCache(std::filesystem::path folder) : folder_(std::move(folder)) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // A driver may offer no binary format; Build then compiles each time and leaves the disk
    // alone.
    enabled_ = !folder_.empty() && formats > 0;
    driver_ = GlString(GL_VENDOR) + "\n" + GlString(GL_RENDERER) + "\n" + GlString(GL_VERSION);
}

unsigned ProgramCache::Build(const std::string& name, const std::string& vs, const std::string& fs) {
    if (!enabled_) {
        const GLuint p = CompileProgram(name, vs, fs, false);
        if (p) ++counts_.compiled;
        return p;
    }
    // The first hash seeds the second, which gives the hash of vs followed by fs: one number for
    // both sources.
    const uint64_t sources = Fnv1a64(fs, Fnv1a64(vs));
    char hex[17];
    // Zero padding keeps the hash at 16 digits, and the clean-up at the end of Build counts on
    // names of equal length.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(sources));
    const std::filesystem::path file = folder_ / (name + "-" + hex + ".bin");

    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::string why;
        std::optional<ProgramBinary> binary;
        if (auto bytes = ReadWhole(file))
            binary = ReadProgramFile(*bytes, driver_, sources, why);
        else
            why = "unreadable";
        if (binary) {
            GLuint p = glCreateProgram();
            glProgramBinary(p, binary->format, binary->bytes.data(), static_cast<GLsizei>(binary->bytes.size()));
            if (Linked(p)) {
                ++counts_.loaded;
                return p;
            }
            glDeleteProgram(p);
            why = "refused by the driver";
        }
        ++counts_.refused;
        log::Warning("GL program cache: {} is {}; building the {} program from its sources", file.string(), why, name);
    }

    const GLuint p = CompileProgram(name, vs, fs, true);
    if (!p) return 0;
    ++counts_.compiled;
    GLint length = 0;
    glGetProgramiv(p, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return p;
    ProgramBinary binary;
    binary.bytes.resize(static_cast<size_t>(length));
    GLsizei got = 0;
    GLenum format = 0;
    glGetProgramBinary(p, length, &got, &format, binary.bytes.data());
    if (got <= 0) return p;
    // The driver may write fewer bytes than it announced; the rest must not get into the file or
    // its hash.
    binary.bytes.resize(static_cast<size_t>(got));
    binary.format = format;
    if (!WriteWhole(file, WriteProgramFile(driver_, sources, binary))) {
        if (!warnedWrite_)
            log::Warning("GL program cache: cannot write {}; programs are built again next run", file.string());
        warnedWrite_ = true;
        return p;
    }
    // The files this program had from sources since changed are of no more use.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string other = entry.path().filename().string();
        // The length test spares programs whose names merely start alike: a file of "sky-fog"
        // passes the prefix test for "sky" but is four characters longer.
        if (entry.path() != file && other.rfind(name + "-", 0) == 0 && other.size() == file.filename().string().size())
            std::filesystem::remove(entry.path(), ec);
    }
    return p;
}

}  // namespace fw
