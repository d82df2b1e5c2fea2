#pragma once

#include "engine/storage/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// The nine values of "userinfo.plist". Every screen or dialog that changes one of them holds its
// own copy, read when it was built. Each writer owns some of the values: it saves those from its
// copy and takes every other one from the file as it is at that moment, so that what another
// writer saved meanwhile (a card's share over the pot screen) survives, and the copy learns it.
class UserInfo {
public:
    // One bit per value, for the values a writer owns.
    enum Field : unsigned {
        kInitTime = 1u << 0,
        kTweetTime = 1u << 1,
        kLastSubTime = 1u << 2,
        kStartTime = 1u << 3,
        kHaveCoin = 1u << 4,
        kTotalCoin = 1u << 5,
        kSelectTimeId = 1u << 6,
        kReadLetter = 1u << 7,
        kSelectItemId = 1u << 8,
    };
    using Fields = unsigned;
    static constexpr Fields kAllFields = (1u << 9) - 1;

    std::int64_t initTime = -1;    // second of the first start
    std::int64_t tweetTime = -1;   // second of the last share from a cat's card
    std::int64_t lastSubTime = -1; // second of the last food collected outside
    std::int64_t startTime = -1;   // second the running simmer started
    int haveCoin = 0;              // coins held
    int totalCoin = 0;             // coins ever earned from cats and outside; drives the level
    int selectTimeId = -1;         // simmer option running
    int readLetter = -1;           // last letter read; the level is this + 1
    int selectItemId = 0;          // food added to the running simmer

    // The values a screen holds when there is no file (all defaults above).
    static UserInfo noFile() { return UserInfo{}; }

    // The values the pot screen writes at the very first start.
    static UserInfo firstStart(std::int64_t now);

    // The values of a saved dictionary: each a saved number (SavedNumber.h) held within its
    // range (SavedRanges.h), a missing key its no-file default. nullopt when a value is there
    // but is not a saved number: the file cannot be read.
    static std::optional<UserInfo> fromSaved(const engine::plist::Value& root);
    // True when every value there is within its range, as an imported file must be.
    static bool holdsReachableValues(const engine::plist::Value& root);

    // The saved values, or nullopt when there is no readable file: missing, or unreadable and
    // without a good copy to put in its place (saved::readSavedFile; that file is moved aside
    // as ".corrupt").
    static std::optional<UserInfo> readSaved(const std::string& path);

    // readSaved, or the no-file defaults.
    static UserInfo read(const std::string& path);

    // Writes exactly the nine keys in their fixed order as decimal texts (seconds 64 bits wide);
    // false when the file could not be written (the old one then stays).
    bool write(const std::string& path) const;

    // Takes every value not in `owned` from the saved file; without a readable file the copy
    // stays as it is.
    void takeSaved(const std::string& path, Fields owned);

    // A writer's save: takeSaved, then write.
    bool save(const std::string& path, Fields owned);

    friend bool operator==(const UserInfo&, const UserInfo&) = default;
};

} // namespace game
