// The program's entry: a console on the terminal, the graphics window on the display.
#include "shell/program.h"

int main() { return kaldervine::runProgram(); }
