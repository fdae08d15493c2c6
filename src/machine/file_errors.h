#pragma once
// What a failing file operation says: its cause in German.
#include <string>

// The cause of a failing write in German ("Zugriff verweigert"); a rare one by its number.
std::string writeCause(int error);
