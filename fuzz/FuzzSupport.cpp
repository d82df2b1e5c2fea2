#include "FuzzSupport.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fuzz {

const std::string& scratchFolder() {
    static const std::string folder = [] {
        // Memory-backed when the machine has it: every saved file is synced, and a disk would
        // hold each run up for milliseconds.
        const char* tmp = std::getenv("TMPDIR");
        std::filesystem::path root = tmp != nullptr && *tmp != '\0'              ? tmp
                                     : std::filesystem::is_directory("/dev/shm") ? "/dev/shm"
                                                                                 : "/tmp";
        root /= "mirumoko-fuzz-" + std::to_string(::getpid());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        // The folder goes with the run.
        static const std::filesystem::path made = root;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return root.string() + "/";
    }();
    return folder;
}

std::string writeScratch(std::string_view name, std::string_view bytes) {
    std::string path = scratchFolder();
    path += name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz: property broken: %s\n", what);
        std::abort();
    }
}

} // namespace fuzz

// The readers log every file they move aside; millions of lines would only slow the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    return 0;
}
