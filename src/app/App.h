#pragma once
#include <string>

#include "CommandLine.h"
#include "ContentTypes.h"

// Where content lives when --content is not given: ./content, then the source tree's.
std::string DefaultContentDir();
// Validate or play as the command line says; returns the process exit code.
int RunApp(const CommandLine& cl);
