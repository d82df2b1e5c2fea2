#pragma once

#include <string>

namespace game {

// The music and effects every screen plays. The music follows the sound switch ("soundFlag")
// and keeps playing across screens; the track is the one stored under "bgm".
namespace sound {

// The effects most screens play: an ordinary tap, an accepting tap, a footer switch, a coin
// and a cat.
inline constexpr const char* kButton = "sounds/effect_button.mp3";
inline constexpr const char* kEnter = "sounds/effect_enter.mp3";
inline constexpr const char* kMenu = "sounds/effect_menu.mp3";
inline constexpr const char* kCoin = "sounds/effect_coin.mp3";
inline constexpr const char* kCat = "sounds/effect_cat.ogg";
inline constexpr const char* kGet = "sounds/effect_get.mp3";

// Effects at half volume and music at full when the switch is on, both silent when off; then,
// unless music is already playing, "sounds/bgm<track>.mp3" in a loop.
void playMusic(int track);
// The same with the stored track.
void playMusic();
// Stops the music and starts the stored track again.
void restartMusic();
// Stores the track, stops the music and starts that track.
void changeMusic(int track);
// Sets the volumes and loads the music and the common effects ahead (the splash screen).
void preload();
void playEffect(const std::string& name);

} // namespace sound

} // namespace game
