// The browser's program: the page has no command line; the web host starts in the folder that
// holds the delivered files, where the settings of an earlier visit are put back.
#include "app/main_program.h"

int main() { return runMainProgram("wuppika.set"); }
