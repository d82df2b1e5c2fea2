// Every picture and sound the game's code names must be produced by the build. The names are
// collected from the sources: a literal such as "popup.png" handed to the screen builders lives
// under "ja/images/", a literal with a folder ("Images/...", "sounds/...") is used as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::set<std::string> builtFiles() {
    std::set<std::string> files;
    fs::path root = MIRUMOKO_RESOURCES_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.insert(fs::relative(entry.path(), root).generic_string());
        }
    }
    return files;
}

struct NamedAsset {
    std::string name;
    std::string where; // file:line
};

// Whole asset names written as literals in the game's sources. Literals that are only a part
// of a name (".png", "_on.png") or a format ("chara%d.png") are built from tables and checked
// by the table-driven picture test.
std::vector<NamedAsset> namedInCode() {
    std::vector<NamedAsset> names;
    std::regex literal(R"re("([A-Za-z0-9_./-]+\.(png|jpg|mp3|ogg))")re");
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(MIRUMOKO_SOURCE_DIR) / "src" / "game")) {
        // The saved-state folder names files the game writes ("screenshot.jpg"), not content.
        if (!entry.is_regular_file() || entry.path().parent_path().filename() == "data") {
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) {
                std::string name = (*it)[1];
                std::string stem = fs::path(name).stem().string();
                if (stem.empty() || name.front() == '_' || name.front() == '.') {
                    continue;
                }
                names.push_back({name, fs::relative(entry.path(), MIRUMOKO_SOURCE_DIR).string() +
                                           ":" + std::to_string(number)});
            }
        }
    }
    return names;
}

} // namespace

TEST(AssetCoverage, EveryPictureAndSoundTheCodeNamesIsBuilt) {
    std::set<std::string> built = builtFiles();
    std::vector<NamedAsset> named = namedInCode();
    ASSERT_GT(named.size(), 50u) << "the scan found too few names to be looking at the game";
    std::ostringstream missing;
    for (const NamedAsset& asset : named) {
        bool found = built.count(asset.name) > 0 || built.count("ja/images/" + asset.name) > 0;
        if (!found) {
            missing << "  " << asset.name << " (" << asset.where << ")\n";
        }
    }
    EXPECT_TRUE(missing.str().empty()) << "named in code but not built:\n" << missing.str();
}
