#pragma once

namespace game::links {

// Every web page the game opens or shares, in one place so a release can change them together.

// The game's page in the store: the review prompt and the review button open it.
inline constexpr const char* kStorePage =
    "https://play.google.com/store/apps/details?id=jp.zuvelka.mizolo";

// The game's page that shares from the pot screen and the detail cards point to.
inline constexpr const char* kSharePage = "https://zuvelka.jp/mizolo/";

// The maker's other games, behind the promotional buttons on the notice board outside.
inline constexpr const char* kPuzzlePage =
    "https://play.google.com/store/apps/details?id=jp.zuvelka.puzzle";
inline constexpr const char* kStampPage =
    "https://play.google.com/store/apps/details?id=jp.zuvelka.stamp";
inline constexpr const char* kStamp2Page =
    "https://play.google.com/store/apps/details?id=jp.zuvelka.stamp2";
inline constexpr const char* kStamp3Page =
    "https://play.google.com/store/apps/details?id=jp.zuvelka.stamp3";

} // namespace game::links
