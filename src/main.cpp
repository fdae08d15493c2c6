#include "app/main_program.h"

int main() { return runMainProgram(); }
