#pragma once

#include "forms/programwindows.h"

#include <functional>

// The program's start, as main() runs it and the start-up benchmark measures
// it: the window system chosen, the application made, the figure window shown
// and the event loop run until the program ends. started, if given, runs once
// the figure window has been shown, before the event loop. Returns the exit code.
int runProgram(int &argc, char **argv, const std::function<void(ProgramWindows &)> &started = {});
