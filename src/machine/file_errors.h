#pragma once
// What a failing file operation says: the cause in German, and the write that does not stop early.
#include <string>
#include <string_view>

// The cause of a failing write in German ("Zugriff verweigert"); a rare one by its number.
std::string writeCause(int error);
// Writes all the bytes to the descriptor, again where the system took only a part; 0 or the errno.
int writeWhole(int descriptor, std::string_view bytes);
