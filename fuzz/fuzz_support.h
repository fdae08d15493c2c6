#pragma once
// What the fuzz targets share: a folder of their own to read and write files in, and a hard stop.
#include <cstddef>
#include <cstdint>
#include <string>

// Makes a fresh temporary folder the current directory, once for the whole run.
void enterScratchFolder();
// Writes the bytes as the named file in the current directory.
void writeWholeFile(const std::string& name, const uint8_t* data, size_t size);
// A broken promise of the code under test: prints it and aborts, which libFuzzer reports with the input.
[[noreturn]] void broken(const char* what);
