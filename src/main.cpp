#include "app/launch.h"
#include "machine/console.h"
#include "machine/failure.h"
#include "machine/standard_streams.h"

int main(int argc, char* argv[]) {
    openClosedStandardStreams();
    // What escapes before the game runs (finding the folders, say) ends with a message too.
    try {
        return runFromCommandLine(argc, argv);
    } catch (...) {
        writeErrorLine(messageOfCurrentException());
        return 1;
    }
}
