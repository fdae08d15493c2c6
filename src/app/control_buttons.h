#pragma once
// The control column: where its buttons answer, and the AUTOR, EINSTELLEN and stop-sign services.
#include <array>
#include <cstddef>

#include "input/input.h"

namespace pc { struct Display; }
struct GameSettings;
struct SettingsFile;

enum class Control { Quit, Settings, Author, Pause };

// Where a control answers to a left click, both bounds inclusive: between icons, and while an icon is
// up (the game loop notes those clicks and they are served after the icon).
struct ControlRegion {
    Control control;
    Rect betweenIcons;
    Rect whileIconUp;
};

// The stop sign answers from its top rows only while an icon is up.
inline constexpr std::array<ControlRegion, 4> kControlRegions = {{
    {.control = Control::Quit, .betweenIcons = {16, 458, 118, 468}, .whileIconUp = {16, 458, 118, 468}},
    {.control = Control::Settings, .betweenIcons = {136, 458, 238, 468}, .whileIconUp = {136, 458, 238, 468}},
    {.control = Control::Author, .betweenIcons = {256, 458, 358, 468}, .whileIconUp = {256, 458, 358, 468}},
    {.control = Control::Pause, .betweenIcons = {372, 437, 399, 473}, .whileIconUp = {372, 427, 399, 473}},
}};

// The regions of one control.
constexpr const ControlRegion& regionOf(Control c) { return kControlRegions[static_cast<size_t>(c)]; }

// Clicks on control buttons made while an icon was visible, served after it.
struct ButtonRequest {
    bool settings = false;
    bool author = false;
    bool pause = false;
};

// Serves author, settings and pause, in this order, from the requests and the loop's click.
// The settings dialog saves to settingsFile.
void serveControlButtons(pc::Display& d, MouseState& mouse, ButtonRequest& requests, GameSettings& settings,
                         SettingsFile& settingsFile);
