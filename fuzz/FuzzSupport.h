#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// The input as text.
inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own (under $TMPDIR, else /dev/shm or /tmp), ending with '/', made at
// the first call and emptied of what earlier inputs left.
const std::string& scratchFolder();

// Writes bytes as a file of the scratch folder and returns its full path.
std::string writeScratch(std::string_view name, std::string_view bytes);

// Stops the run with the message when a property that must hold does not: libFuzzer keeps the
// input that broke it.
void require(bool condition, const char* what);

} // namespace fuzz
