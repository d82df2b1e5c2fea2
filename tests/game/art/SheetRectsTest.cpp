// The puzzle and the stroll cut their pictures from two sprite sheets by rectangle. These tests
// check the built sheets against the rectangle list the art generator draws from: each rectangle
// lies inside its sheet and holds a picture, and every table row has its pictures.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

const std::string kSource = MIRUMOKO_SOURCE_DIR;
const std::string kResources = MIRUMOKO_RESOURCES_DIR;

// A missing file is recorded as a failure and gives an empty object, so callers must check for a
// key before using it. Text that is not valid JSON throws out of parse() and fails the running
// test.
nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        ADD_FAILURE() << "cannot open " << path;
        return nlohmann::json::object();
    }
    return nlohmann::json::parse(in);
}

// The default value has ok false, so every early "return {}" in the reader means "not a readable
// PNG".
struct PngSize {
    bool ok = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Width and height from the PNG signature and IHDR chunk that open every PNG file.
PngSize readPngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // 8 bytes of signature, 4 of chunk length, 4 of chunk type, then 4 each for width and height:
    // 24 in all. A shorter file fails the read.
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        return {};
    }
    const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (size_t i = 0; i < signature.size(); ++i) {
        if (head[i] != signature[i]) {
            return {};
        }
    }
    // The chunk type sits at 12 to 15, after the signature and the length at 8 to 11, which is not
    // checked.
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') {
        return {};
    }
    // PNG stores numbers with the highest byte first: 0, 0, 2, 128 gives 2 * 256 + 128 = 640. Each
    // byte is widened to 32 unsigned bits before the shift, since shifting a promoted int by 24
    // could run into its sign bit.
    auto be32 = [&head](size_t at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    return {true, be32(16), be32(20)};
}

std::set<std::string> readManifest() {
    std::ifstream in(kResources + "/art-manifest.txt");
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. Without the file the set is empty and each table row is then reported too.
    EXPECT_TRUE(in) << "no art-manifest.txt in " << kResources;
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            names.insert(line);
        }
    }
    return names;
}

TEST(SheetRects, SheetsHaveTheirListedSize) {
    const auto layout = readJson(kSource + "/art/sheets.json");
    ASSERT_TRUE(layout.contains("sheets"));
    ASSERT_EQ(layout["sheets"].size(), 2u);
    for (const auto& [name, info] : layout["sheets"].items()) {
        SCOPED_TRACE(name);
        const PngSize size = readPngSize(kResources + "/" + name);
        ASSERT_TRUE(size.ok) << "not a PNG picture";
        EXPECT_EQ(size.width, info["width"].get<std::uint32_t>());
        EXPECT_EQ(size.height, info["height"].get<std::uint32_t>());
    }
}

TEST(SheetRects, EveryRectangleIsInsideItsSheetAndHoldsAPicture) {
    const auto layout = readJson(kSource + "/art/sheets.json");
    const auto report = readJson(kResources + "/art-report.json");
    ASSERT_TRUE(report.contains("rects"));

    std::map<std::pair<std::string, std::string>, nlohmann::json> drawn;
    for (const auto& r : report["rects"]) {
        // Keyed by sheet and name together, so the same name may appear on both sheets. A repeated
        // pair keeps the last entry.
        drawn[{r["sheet"].get<std::string>(), r["name"].get<std::string>()}] = r;
    }
    std::map<std::string, PngSize> sizes;
    for (const auto& [name, info] : layout["sheets"].items()) {
        sizes[name] = readPngSize(kResources + "/" + name);
    }

    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(layout["rects"].empty());
    for (const auto& r : layout["rects"]) {
        const std::string sheet = r["sheet"].get<std::string>();
        const std::string name = r["name"].get<std::string>();
        SCOPED_TRACE(sheet + " " + name);
        // Read as signed numbers, so a negative position stays negative and fails the checks below
        // instead of wrapping to a huge value.
        const long x = r["x"].get<long>();
        const long y = r["y"].get<long>();
        const long w = r["w"].get<long>();
        const long h = r["h"].get<long>();
        // Has to come before sizes[sheet], which would quietly insert an empty entry for an
        // unknown sheet.
        ASSERT_TRUE(sizes.count(sheet)) << "rectangle on an unlisted sheet";
        const PngSize& size = sizes[sheet];
        ASSERT_TRUE(size.ok);
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        // Touching the edge is allowed: x 600 with w 40 ends exactly at the border of a sheet 640
        // wide.
        EXPECT_LE(x + w, static_cast<long>(size.width));
        EXPECT_LE(y + h, static_cast<long>(size.height));

        const auto found = drawn.find({sheet, name});
        ASSERT_NE(found, drawn.end()) << "not in art-report.json";
        // The report must be of this very rectangle, not of an older list.
        EXPECT_EQ(found->second["x"].get<long>(), x);
        EXPECT_EQ(found->second["y"].get<long>(), y);
        EXPECT_EQ(found->second["w"].get<long>(), w);
        EXPECT_EQ(found->second["h"].get<long>(), h);
        EXPECT_TRUE(found->second["inside"].get<bool>());
        // A picture, not a stray pixel: at least a twentieth of the rectangle is covered.
        const long covered = found->second["opaquePixels"].get<long>();
        // Multiplied instead of divided to avoid rounding: a 40 by 50 rectangle has 2000 pixels
        // and passes from 100 covered ones, as 100 * 20 = 2000.
        EXPECT_GE(covered * 20, w * h) << covered << " covered pixels of " << w * h;
    }
}

TEST(SheetRects, EveryTableRowHasItsPictures) {
    const auto manifest = readManifest();
    struct Table {
        const char* file;
        const char* pattern;
    };
    // Each pattern takes exactly one int, the row's id; anything else would break the snprintf
    // call below.
    const std::array<Table, 4> tables{{{"game_chara.json", "ja/images/chara/chara%d.png"},
                                       {"game_gomi.json", "ja/images/tenngai/gomi%d.png"},
                                       {"game_item.json", "ja/images/shop/item%d.png"},
                                       {"game_goods.json", "ja/images/goods/goods%d.png"}}};
    for (const auto& table : tables) {
        SCOPED_TRACE(table.file);
        std::ifstream in(kSource + "/resources/csv/" + table.file);
        if (!in) {
            continue; // the table is not written yet; the generator then draws the default ids
        }
        const auto rows = nlohmann::json::parse(in);
        for (const auto& row : rows) {
            // Rows without a number in the first cell have no id to build a picture name from, so
            // they are passed over and not reported.
            if (!row.is_array() || row.empty() || !row[0].is_number()) {
                continue;
            }
            const int id = row[0].get<int>();
            if (id < 1) {
                continue;
            }
            char name[128];
            // Id 7 in game_item.json gives "ja/images/shop/item7.png", which must match a manifest
            // line exactly. The buffer is far longer than any of the four patterns.
            std::snprintf(name, sizeof name, table.pattern, id);
            EXPECT_TRUE(manifest.count(name)) << name << " missing";
        }
    }
}

} // namespace
