#pragma once
// Standard input, output and error, whatever the program was started with.

// Opens /dev/null as each of descriptors 0, 1 and 2 that is closed: otherwise the next file or
// connection opened would become "standard error", and a message would be written into it. On
// Windows a missing stream goes to the starter's console where there is one, else to NUL.
void openClosedStandardStreams();
