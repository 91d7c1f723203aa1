#pragma once

#include <string>

// The screens' one door to sound. Effects are gated by the stored "isSoundMute", music by
// "isMuteOnOff"; both are read at every call.
class Music {
  public:
    // Plays an effect once, unless effects are muted. Returns its id, 0 when nothing plays.
    static unsigned playSound(const std::string& file);
    // Plays "Sounds/click.mp3" once, unless effects are muted.
    static void buttonClickSound();
    // Plays an effect, looped when `loop` is true; not gated. Returns the effect's id.
    static unsigned playEffectInLoop(const std::string& file, bool loop);
    static void stopEffect(unsigned id);
    static void stopAllEffect();
    // Starts the file as looping background music from its start, unless music is muted.
    static void playBackgrongInGameMusic(const std::string& file);
    static void playBackgroundMusicWithFile(const std::string& file);
    // Stops the background music (keeping its data), unless music is muted.
    static void stopBackgrongInGameMusic();
    // Stops the background music, whatever the switch says.
    static void stopBackgroundMusic();
};
