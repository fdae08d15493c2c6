/*
 * Opens closed standard streams before the command line is acted on.
 */
#include "app/launch.h"
#include "machine/standard_streams.h"

int main(int argc, char* argv[]) {
    openClosedStandardStreams();
    return runFromCommandLine(argc, argv);
}
