// The preferences file: any bytes load (or are moved aside) without a fault; the values read
// from it flush and load again the same, and a value set is the value read.
#include "FuzzSupport.h"

#include "engine/storage/Preferences.h"
#include "engine/storage/PropertyList.h"
#include "game/data/PreferenceKeys.h"

#include <array>
#include <filesystem>
#include <string>

namespace {

// Keys the game reads, and one that is never written.
const std::array<std::string, 6> kKeys = {game::keys::kViewMode,  game::keys::kPause,
                                          game::keys::kHaveMedal, game::keys::kSetFoodId,
                                          game::keys::kTutorial1, "nothing"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path =
        fuzz::writeScratch(engine::Preferences::kFileName, fuzz::asText(data, size));
    std::filesystem::remove(path + ".corrupt");
    engine::Preferences prefs(path);
    std::array<int, kKeys.size()> integers{};
    std::array<bool, kKeys.size()> switches{};
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        integers[k] = prefs.getIntegerForKey(kKeys[k], -7);
        switches[k] = prefs.getBoolForKey(kKeys[k], true);
    }
    fuzz::require(prefs.flush(), "preferences flush");
    engine::Preferences again(path);
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        fuzz::require(again.getIntegerForKey(kKeys[k], -7) == integers[k],
                      "an integer survives a flush");
        fuzz::require(again.getBoolForKey(kKeys[k], true) == switches[k],
                      "a switch survives a flush");
    }
    const int set = size > 0 ? static_cast<int>(data[0]) * 1000003 : 0;
    again.setIntegerForKey(kKeys[0], set);
    fuzz::require(again.getIntegerForKey(kKeys[0]) == set, "a value set reads back");
    return 0;
}
