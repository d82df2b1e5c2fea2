#include "engine/render/NullRenderer.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using testing_support::LogCapture;

namespace {

// A renderer whose pictures are sizes in a table (by full path; others cannot be loaded), with
// nothing drawn: what the two renderers below share.
class TableRenderer : public engine::Renderer {
public:
    std::map<std::string, engine::Size> sizes;

    void unloadTexture(std::uint32_t) override {}
    void setDesignSize(engine::Size) override {}
    void restoreGraphicsState() override {}
    float measureText(std::string_view, float size) override { return size; }
    float lineHeight(float size) override { return size; }
    void render(const engine::DrawList&) override {}
    bool renderToFile(const engine::DrawList&, const engine::Rect&, const std::string&,
                      engine::ImageFormat) override {
        return false;
    }

protected:
    // A texture of the table's size for path, if the table has it.
    bool loadFromTable(const std::string& path, LoadedTexture& loaded) {
        auto found = sizes.find(path);
        if (found == sizes.end()) {
            return false;
        }
        loaded = {next_++, static_cast<int>(found->second.width),
                  static_cast<int>(found->second.height)};
        return true;
    }
    std::uint32_t next_ = 1;
};

// A renderer that decodes on any thread: a picture's "pixels" are its size from a table, the
// decoding of one path can be held back, and every call is counted.
class DecodingRenderer final : public TableRenderer {
public:
    std::string heldPath; // decoding it waits for `release`
    std::shared_future<void> release;

    bool decodesOnAnyThread() const override { return true; }
    std::unique_ptr<engine::DecodedPicture> decodePicture(const std::string& path) const override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            decoded_.push_back(path);
            onMainThread_ = onMainThread_ || std::this_thread::get_id() == mainThread_;
        }
        if (path == heldPath) {
            release.wait();
        }
        auto found = sizes.find(path);
        if (found == sizes.end()) {
            return nullptr;
        }
        return std::make_unique<engine::DecodedPicture>(static_cast<int>(found->second.width),
                                                        static_cast<int>(found->second.height));
    }
    bool loadDecodedTexture(const std::string&, engine::DecodedPicture& picture,
                            LoadedTexture& loaded) override {
        ++fromDecoded;
        loaded = {next_++, picture.width(), picture.height()};
        return true;
    }
    bool loadTexture(const std::string& path, LoadedTexture& loaded) override {
        ++fromFile;
        return loadFromTable(path, loaded);
    }

    std::vector<std::string> decoded() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return decoded_;
    }
    bool decodedOnMainThread() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return onMainThread_;
    }

    int fromDecoded = 0;
    int fromFile = 0;

private:
    mutable std::mutex mutex_;
    mutable std::vector<std::string> decoded_;
    mutable bool onMainThread_ = false;
    std::thread::id mainThread_ = std::this_thread::get_id();
};

class DecodeAhead : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder_.file(name); }
    void addPicture(const std::string& name, engine::Size size) {
        // Two things are needed: a file on disk for the path to be found, and an entry in the size
        // table for the renderer to decode it. The file's content does not matter.
        folder_.write(name, "pixels");
        renderer_.sizes[path(name)] = size;
    }
    // Frames go by until everything asked for ahead is loaded (a few seconds at most).
    void loadAll(std::size_t bytesPerFrame) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (cache_.decodingAhead() && std::chrono::steady_clock::now() < until) {
            cache_.loadDecodedAhead(bytesPerFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failure here ends only this helper; the calling test goes on.
        ASSERT_FALSE(cache_.decodingAhead());
    }

    // The order matters: the folder must exist before the file utilities are built from it, and
    // the cache, which is given the renderer and the files, is declared last so that it is
    // destroyed first.
    TempFolder folder_;
    DecodingRenderer renderer_;
    engine::FileUtils files_{{folder_.folder()}, folder_.folder()};
    engine::TextureCache cache_{renderer_, files_};
};

TEST_F(DecodeAhead, PicturesDecodeOffTheMainThreadAndAreLoadedWithinTheFrameBudget) {
    addPicture("room.png", {64, 32});  // 8,192 bytes
    addPicture("pot.png", {16, 16});   // 1,024 bytes
    addPicture("steam.png", {16, 16}); // 1,024 bytes
    // If an assertion ends the test early, destroying the promise also makes the future ready, so
    // a decoder held on it does not wait for good.
    std::promise<void> gate;
    renderer_.heldPath = path("steam.png");
    renderer_.release = gate.get_future().share();
    // The room is named twice but must be decoded only once, as the list of decoded paths shows
    // below.
    cache_.decodeAhead({"room.png", "pot.png", "steam.png", "room.png"});

    // A frame loads about its budget: the room alone fills one of 8,192 bytes; the pot is
    // loaded by the next, and the steam only once it is decoded.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Calls made before the room is decoded load nothing. The one that loads it uses up its 8,192
    // bytes, so the pot cannot come in with it.
    while (!cache_.isLoaded("room.png") && std::chrono::steady_clock::now() < until) {
        cache_.loadDecodedAhead(8192);
    }
    ASSERT_TRUE(cache_.isLoaded("room.png"));
    EXPECT_FALSE(cache_.isLoaded("pot.png"));
    gate.set_value();
    loadAll(8192);

    EXPECT_EQ(renderer_.decoded(),
              (std::vector<std::string>{path("room.png"), path("pot.png"), path("steam.png")}));
    EXPECT_FALSE(renderer_.decodedOnMainThread());
    EXPECT_EQ(renderer_.fromDecoded, 3);
    EXPECT_EQ(renderer_.fromFile, 0);
    // Asked for by a screen afterwards: already loaded, with the decoded size.
    const std::size_t loaded = cache_.size();
    EXPECT_EQ(cache_.addImage("room.png")->size(), engine::Size(64, 32));
    EXPECT_EQ(cache_.size(), loaded);
    EXPECT_EQ(renderer_.fromFile, 0);
}

TEST_F(DecodeAhead, APictureAskedForBeforeItsTurnIsLoadedAtOnceAndOnlyOnce) {
    addPicture("first.png", {8, 8});
    addPicture("later.png", {10, 20});
    std::promise<void> gate;
    renderer_.heldPath = path("first.png");
    renderer_.release = gate.get_future().share();
    cache_.decodeAhead({"first.png", "later.png"});

    // "later.png" still waits behind "first.png": the screen loads it itself.
    EXPECT_EQ(cache_.addImage("later.png")->size(), engine::Size(10, 20));
    EXPECT_EQ(renderer_.fromFile, 1);
    gate.set_value();
    loadAll(1 << 20);
    // Once the screen had loaded it, "later.png" was dropped from the queue and never decoded.
    EXPECT_EQ(renderer_.decoded(), std::vector<std::string>{path("first.png")});
    EXPECT_EQ(renderer_.fromDecoded, 1);

    // Asked for while being decoded: the screen waits for that one picture.
    addPicture("slow.png", {4, 4});
    std::promise<void> slowGate;
    renderer_.heldPath = path("slow.png");
    renderer_.release = slowGate.get_future().share();
    cache_.decodeAhead({"slow.png"});
    // Waits until the decoding of "slow.png" has begun, the second entry after "first.png".
    // Without this, addImage could come before its turn and load it from the file, as above.
    while (renderer_.decoded().size() < 2) {
        std::this_thread::yield();
    }
    // The addImage call below blocks the test's thread, so another thread has to open the gate.
    // The delay gives that call time to start waiting.
    std::thread releaser([&slowGate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        slowGate.set_value();
    });
    EXPECT_EQ(cache_.addImage("slow.png")->size(), engine::Size(4, 4));
    releaser.join();
    EXPECT_EQ(renderer_.fromDecoded, 2);
    EXPECT_EQ(renderer_.fromFile, 1);
    EXPECT_FALSE(cache_.decodingAhead());
}

TEST_F(DecodeAhead, APictureThatCannotBeDecodedIsMissingAsWhenLoadedAtTheBuild) {
    LogCapture log;
    // The name has neither a file nor a size. It still ends up as loaded, holding the missing
    // texture, so asking for it again adds no second log entry.
    cache_.decodeAhead({"gone.png"});
    loadAll(1 << 20);
    ASSERT_TRUE(cache_.isLoaded("gone.png"));
    EXPECT_TRUE(cache_.addImage("gone.png")->isMissing());
    EXPECT_EQ(log.count("texture", "gone.png"), 1);
}

// A renderer whose pictures are decoded elsewhere, as a browser decodes them: a picture is
// decoded once `decoded` holds it; every ask and every texture made is recorded.
class BrowserRenderer final : public TableRenderer {
public:
    std::vector<std::string> decoded;
    std::vector<std::string> asked;  // pictureDecoded's questions, in order
    std::vector<std::string> loaded; // loadTexture's, in order

    bool decodesInBackground() const override { return true; }
    bool pictureDecoded(const std::string& path) override {
        asked.push_back(path);
        return std::find(decoded.begin(), decoded.end(), path) != decoded.end();
    }
    bool loadTexture(const std::string& path, LoadedTexture& texture) override {
        loaded.push_back(path);
        return loadFromTable(path, texture);
    }
};

TEST(DecodeAheadElsewhere, PicturesAreAskedForFirstAndLoadedAsTheyAreDecodedWithinTheBudget) {
    TempFolder folder;
    BrowserRenderer renderer;
    engine::FileUtils files{{folder.folder()}, folder.folder()};
    engine::TextureCache cache(renderer, files);
    const auto path = [&folder](const char* name) { return folder.file(name); };
    renderer.sizes = {{path("room.png"), {64, 32}}, // 8,192 bytes
                      {path("pot.png"), {16, 16}},
                      {path("steam.png"), {16, 16}}};
    cache.decodeAhead({"room.png", "pot.png", "steam.png", "room.png"});
    // Each asked for once, in order, so that their decodes go before the others.
    EXPECT_EQ(renderer.asked,
              (std::vector<std::string>{path("room.png"), path("pot.png"), path("steam.png")}));
    EXPECT_TRUE(cache.decodingAhead());

    // Nothing decoded yet: no texture is made, and no frame waits for one.
    cache.loadDecodedAhead(8192);
    EXPECT_TRUE(renderer.loaded.empty());

    // The pot and the room decoded: the room fills a frame's budget, the pot goes next frame.
    renderer.decoded = {path("pot.png"), path("room.png")};
    cache.loadDecodedAhead(8192);
    EXPECT_EQ(renderer.loaded, std::vector<std::string>{path("room.png")});
    cache.loadDecodedAhead(8192);
    EXPECT_EQ(renderer.loaded, (std::vector<std::string>{path("room.png"), path("pot.png")}));
    EXPECT_TRUE(cache.decodingAhead());

    // The steam, asked for by a screen before its decode: loaded then (the renderer draws it
    // once decoded), and not a second time.
    EXPECT_EQ(cache.addImage("steam.png")->size(), engine::Size(16, 16));
    cache.loadDecodedAhead(8192);
    EXPECT_FALSE(cache.decodingAhead());
    EXPECT_EQ(renderer.loaded,
              (std::vector<std::string>{path("room.png"), path("pot.png"), path("steam.png")}));
    // Asked for by the screen now: the textures made ahead.
    EXPECT_EQ(cache.addImage("room.png")->size(), engine::Size(64, 32));
    EXPECT_EQ(renderer.loaded.size(), 3u);
}

TEST(DecodeAheadWithout, ARendererThatDecodesOnlyInLoadTextureLoadsAtTheBuild) {
    TempFolder folder;
    engine::NullRenderer renderer;
    engine::FileUtils files{{folder.folder()}, folder.folder()};
    engine::TextureCache cache(renderer, files);
    // This renderer does not decode on other threads, so the request queues nothing and the
    // picture is left for addImage.
    cache.decodeAhead({"room.png"});
    cache.loadDecodedAhead(1 << 20);
    EXPECT_FALSE(cache.decodingAhead());
    EXPECT_FALSE(cache.isLoaded("room.png"));
}

} // namespace

// The decoder starts no next picture while those decoded and not taken yet hold its budget of
// pixels: pictures decoded far ahead of the screen that takes them would all wait at once.
TEST(PictureDecoderBudget, StartsNoNextPictureWhileThoseNotTakenHoldItsBudget) {
    // Pictures of 1 MiB of pixels: two fill the budget.
    static constexpr int kSide = 512;
    static_assert(2u * kSide * kSide * 4 == engine::PictureDecoder::kReadyBytes);
    std::atomic<int> decoded{0};
    engine::PictureDecoder decoder([&decoded](const std::string&) {
        ++decoded;
        return std::make_unique<engine::DecodedPicture>(kSide, kSide);
    });
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        decoder.add(name, name);
    }
    // The count the decoder stays at once it has reached `least` (or after two seconds).
    auto settled = [&decoded](int least) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (decoded.load() < least && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return decoded.load();
    };
    EXPECT_EQ(settled(2), 2);
    ASSERT_TRUE(decoder.takeReady().has_value());
    EXPECT_EQ(settled(3), 3);
    // One waiting its turn is handed back to the caller, which decodes it itself.
    EXPECT_FALSE(decoder.take("e").has_value());
    ASSERT_TRUE(decoder.take("b").has_value());
    ASSERT_TRUE(decoder.take("c").has_value());
    EXPECT_EQ(settled(4), 4);
    ASSERT_TRUE(decoder.take("d").has_value());
    EXPECT_FALSE(decoder.busy());
}
