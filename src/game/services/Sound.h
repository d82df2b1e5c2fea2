#pragma once

#include <string>

namespace game {

// The music and effects every screen plays. The music follows the sound switch ("soundFlag")
// and keeps playing across screens; the track is the one stored under "bgm".
namespace sound {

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
