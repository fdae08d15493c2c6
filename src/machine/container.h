#pragma once
// Picture and font container files: a 7-byte header, then the payload.
#include <cstdint>
#include <span>
#include <string>

struct Display;

// Copies the file's payload to the start of the buffer, no more than the buffer or the file holds.
// Returns the bytes copied; a missing file ends the program with "Datei nicht gefunden: NAME".
size_t loadContainer(const std::string& name, std::span<uint8_t> buffer);
// Shows the picture in the file with its top-left corner at (x, y), hiding the pointer meanwhile.
void loadImageFile(Display& d, const std::string& name, int x, int y);

constexpr size_t kPictureBufferBytes = 19208 * 2;
