#pragma once

#include "game/data/SavedRanges.h"

#include <string>
#include <string_view>

namespace game::saved {

// The property-list files of the player's progress, all in the writable folder.
inline constexpr std::string_view kUserInfo = "userinfo.plist";

// One owned list: the file and the key of its [id, count] array, and the counts it can hold.
struct OwnedFile {
    std::string_view file;
    std::string_view key;
    CountRange counts;
};
inline constexpr OwnedFile kHaveItem{"haveitem.plist", "item", kItemCounts};
inline constexpr OwnedFile kHaveFood{"havefood.plist", "food", kFoodCounts};
inline constexpr OwnedFile kHaveGoods{"havegoods.plist", "goods", kGoodsCounts};
inline constexpr OwnedFile kHaveChara{"havechara.plist", "chara", kCharaCounts};
inline constexpr OwnedFile kOwnedFiles[] = {kHaveItem, kHaveFood, kHaveGoods, kHaveChara};

// Cats met: [chara id, second first collected, "0"]; foods met: entries whose column 0 is a
// food id. Both lists live under the key "chara".
inline constexpr std::string_view kAlbumChara = "albch.plist";
inline constexpr std::string_view kAlbumSub = "albsub.plist";
inline constexpr std::string_view kAlbumKey = "chara";

// The cats' schedule and the schedule of foods outside: [id, appearTime, state].
inline constexpr std::string_view kTimeSchedule = "timeschedule.plist";
inline constexpr std::string_view kTimeScheduleSub = "timeschedule2.plist";
inline constexpr std::string_view kScheduleKey = "timeSchedule";

// Cats whose card was shared: an array of chara ids.
inline constexpr std::string_view kTweetChara = "tweetchara.plist";
inline constexpr std::string_view kTweetKey = "tweet";

// The share picture, beside the saved files; not a property list.
inline constexpr std::string_view kScreenshot = "screenshot.jpg";

// The full path of a saved file: the writable folder (which ends with '/') and the name.
inline std::string pathIn(const std::string& writablePath, std::string_view name) {
    std::string path = writablePath;
    path += name;
    return path;
}

} // namespace game::saved
