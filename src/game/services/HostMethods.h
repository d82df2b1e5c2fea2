#pragma once

namespace game {

// The host activity's methods that several places of the game call, by the names the host
// knows them by, and the one argument they share.
namespace host {

inline constexpr const char* kTracker = "tracker";     // a screen view, by its tracker name
inline constexpr const char* kLaunchUrl = "launchUrl"; // opens a page
inline constexpr const char* kIconShow = "gfIconShow"; // the icon advert strip
inline constexpr const char* kIconHide = "gfIconHide";
inline constexpr const char* kIconsCentred = "center"; // where kIconShow puts the strip
inline constexpr const char* kOfferWallAvailable = "tapjoyIsAvailable";
inline constexpr const char* kRefreshOfferWallCoins = "getCurrentTapJoyCoin";

} // namespace host

} // namespace game
