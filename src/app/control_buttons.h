#pragma once
// The AUTOR, EINSTELLEN and stop-sign buttons of the control panel.
#include <cstdint>
#include <string>

struct Display;
struct MouseState;
struct GameSettings;

// Clicks on control buttons made while an icon was visible, served after it.
struct ButtonRequest {
    int16_t settings = 0;
    int16_t author = 0;
    int16_t pause = 0;
};

// Serves author, settings and pause, in this order, from the requests and the loop's click.
// The settings dialog saves to settingsFile.
void serveControlButtons(Display& d, MouseState& mouse, ButtonRequest& requests, GameSettings& settings,
                         const std::string& settingsFile);
