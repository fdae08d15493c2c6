#pragma once
// The names of the temporary files a save fills before it puts one in the place of the file it
// replaces: ".NAME.XXXXXX" beside it, drawn at random, so that two saves at once never share one.
#include <string>
#include <string_view>

// Names drawn before a save gives up making its temporary file (each one taken by another save).
inline constexpr int kTemporaryNameAttempts = 100;
// A temporary file left unchanged this long belongs to no save in progress (a killed save left it).
inline constexpr int kStaleTemporarySeconds = 60;

// A new name for a temporary file of the name.
std::string drawTemporaryName(const std::string& name);
// True when the folder entry is a name drawTemporaryName can give for the name.
bool isTemporaryOf(std::string_view entry, const std::string& name);
