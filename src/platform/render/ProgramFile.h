#pragma once
// The file a linked GL program is kept in between runs: the driver's binary of it, with what it
// was made from and by, so a file is trusted only by the driver and for the sources that made it.
//
//   "FWGLPRG1"               8 bytes
//   driver length, driver    u32, bytes (the GL vendor, renderer and version strings)
//   source hash              u64 (of the shader sources)
//   binary format            u32 (the driver's, from glGetProgramBinary)
//   binary length            u32
//   binary hash              u64 (of the binary's bytes)
//   binary                   bytes
//
// Numbers are little-endian. Reading checks every length against what is there.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

struct ProgramBinary {
    uint32_t format = 0;          // the driver's binary format
    std::vector<uint8_t> bytes;   // the driver's binary
};

/// FNV-1a, 64 bits: a file's fingerprint, not a defence against anyone.
uint64_t Fnv1a64(std::string_view bytes, uint64_t seed = 0xcbf29ce484222325ull);

std::vector<uint8_t> WriteProgramFile(std::string_view driver, uint64_t sourceHash, const ProgramBinary& binary);

/// The binary in `file` when it is whole and was made by `driver` from sources of `sourceHash`;
/// otherwise nothing, with `why` saying what was wrong.
std::optional<ProgramBinary> ReadProgramFile(const std::vector<uint8_t>& file, std::string_view driver,
                                             uint64_t sourceHash, std::string& why);

}  // namespace fw
