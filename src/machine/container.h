#pragma once
// Picture and font container files: a 7-byte header, then the payload.
#include <cstdint>
#include <span>
#include <string>

namespace pc { struct Display; }

// Copies the file's payload to the start of the buffer, no more than the buffer or the file holds.
// Returns the bytes copied; a missing file ends the program with "Datei nicht gefunden: NAME".
size_t loadContainer(const std::string& name, std::span<uint8_t> buffer);
// The same for a file that must fill at least the first `needed` bytes of the buffer: one that
// holds fewer ends with "Lesefehler: NAME (zu kurz: 10 von 4103 Bytes)", counting its header.
void loadWholeContainer(const std::string& name, std::span<uint8_t> buffer, size_t needed);
// A picture file's block into the buffer: the file must hold the whole block, or as much of it as
// the buffer takes, and the block at least one pixel ("Lesefehler: NAME (leeres Bild)").
void loadPicture(const std::string& name, std::span<uint8_t> buffer);
// Shows the picture in the file with its top-left corner at (x, y), hiding the pointer meanwhile.
void loadImageFile(pc::Display& d, const std::string& name, int x, int y);

constexpr size_t kPictureBufferBytes = 19208 * 2;
