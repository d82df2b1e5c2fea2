// validate-content [DIR]: checks the ten content tables under DIR/csv (default: the built
// resources folder) and prints one line per broken rule. Exit status 0 when the content is
// sound, 1 when it is not, 2 on a usage error.

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"
#include "game/data/ContentValidator.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string_view(argv[1]) == "-h" ||
                                   std::string_view(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: %s [RESOURCES_DIR]\n", argv[0]);
        return 2;
    }
    const std::string dir = argc == 2 ? argv[1] : MIRUMOKO_RESOURCES_DIR;
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        std::fprintf(stderr, "validate-content: %s is not a folder\n", dir.c_str());
        return 2;
    }

    // The loader's debug lines name every table it reads; only warnings matter here.
    engine::setLogSink([](engine::LogLevel level, std::string_view tag, std::string_view text) {
        if (level != engine::LogLevel::Debug) {
            std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(),
                         static_cast<int>(text.size()), text.data());
        }
    });

    const engine::FileUtils files({dir}, dir);
    const std::vector<game::ContentViolation> violations =
        game::ContentValidator::validateFiles(files);
    for (const game::ContentViolation& violation : violations) {
        std::printf("%s\n", violation.describe().c_str());
    }
    if (!violations.empty()) {
        std::printf("%zu problem%s in the content under %s\n", violations.size(),
                    violations.size() == 1 ? "" : "s", dir.c_str());
        return 1;
    }
    std::printf("content under %s is sound\n", dir.c_str());
    return 0;
}
