#pragma once

namespace engine {

// ALSA writes its complaints (no sound card, a missing plug-in) straight to the terminal while
// SDL looks for a device. This sends them to the log at debug level instead, so a player without
// a sound card sees one line saying so, not a screenful. Safe to call more than once; does
// nothing where ALSA is not there.
void routeAlsaMessagesToLog();

} // namespace engine
