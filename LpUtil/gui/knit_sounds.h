// Sounds of a knitting run, for a knitter who watches the machine and not
// the screen: a short one when the box has taken the next row, another at
// the end of the pattern and a warning when the run failed or the link to
// the box was lost.
//
// They are the desktop's event sounds (the freedesktop sound theme, played
// through libcanberra), so the user's sound theme and mute setting apply.
// Off by default: the setting "KnitSounds" (item of the same name, 1 = on)
// switches them; knitSoundPlay does nothing while it is off.
//
// Thread safety: any thread; the sound plays without waiting.
#pragma once

struct Coll;

enum class KnitSound {
  Row,       // the box has taken the next row
  Finished,  // the last row of the pattern is knitted
  Failed,    // the run ended on an error or a lost link
};

// The theme's event id of a sound ("audio-volume-change", "complete",
// "dialog-error").
const char* knitSoundEventId(KnitSound sound);

// Plays `sound` when "KnitSounds" of `coll` is 1.
void knitSoundPlay(Coll* coll, KnitSound sound);

// Every sound that is played goes to this hook instead (tests; null: the
// desktop plays it). Returns the previous hook.
using KnitSoundHook = void (*)(void* context, KnitSound sound);
KnitSoundHook knitSoundSetHook(KnitSoundHook hook, void* context);
