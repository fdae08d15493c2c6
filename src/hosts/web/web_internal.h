#pragma once
// What the files of the web host share among themselves and with the browser's program; nothing
// else includes it.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/game_time.h"

namespace pc { struct Display; }

namespace webhost {

// --- web_pacing.cpp: the real clock of the page
// Game time 0 is now.
void startClock();
// Real time since the start, less the time the page was away (hidden tab, suspended machine), so
// that the game resumes where it was instead of racing to catch up.
Micros realMicros();
// An event's timeStamp (milliseconds on the page's clock) as real time, never later than now.
Micros realMicrosOfStamp(double eventMillis);

// --- web_canvas.cpp: the picture
// The surface the canvas shows (nullptr: none, the window is closed).
void attachSurface(pc::Display* d);
// Shows the surface on the canvas if it changed since the last present, and the pointer's
// visibility; t is the game time the shown picture belongs to.
void present(Micros t);
// Sizes the canvas to the page: whole multiples where they fill the screen, else the largest 4:3 box.
void fitCanvas();

// --- web_input.cpp: input, stamped and held back until the game's time reaches it
// Registers the page's mouse, touch and key handlers.
void installInput();
// Hands the game all input stamped at or before game time t.
void deliverUntil(Micros t);
// The stamp of the first queued input that is no pointer move; none when only moves wait.
std::optional<Micros> firstAwaitedInputAt();
// Hands the game the pointer moves stamped up to t, ahead of the rest of the queue.
void deliverMovesUntil(Micros t);

// --- web_storage.cpp: the settings and the learning record in the browser's storage
// Enters the game's folder, puts back the record an earlier visit stored, and keeps every version
// of the settings and the record the game writes from now on.
void startStorage();
// The settings an earlier visit stored, as they were kept; nothing when none are kept.
std::optional<std::string> storedSettings();
// Tells the player on the page that the stored settings were unusable and the default plays.
void reportUnusableSettings();
// The learning record's file in the game's folder: the page's class has its own.
std::string recordFileName();
// Opens the report page (UTF-8 HTML) beside the game, or offers it as a download.
void showReport(const std::string& page);
// Tells on the page why there is no report (UTF-8).
void reportFailed(const std::string& message);

// --- web_audio.cpp: Web Audio
// Starts the sound on the page's first click, tap or key (browsers allow it only then), and wakes a
// context that is still waiting for one.
void startAudio();
// Synthesises the stream a little ahead of the context's clock while a tone sounds; idle costs nothing.
void feedAudio();
// Feeds the stream if the last feed is a while ago: for passes that run without a rest.
void keepAudioFed();
// True while a tone or its echo in the filters is still to be rendered.
bool audioSounding();

}  // namespace webhost
