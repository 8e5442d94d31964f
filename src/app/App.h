#pragma once
#include <string>

#include "CommandLine.h"

// Where content lives when --content is not given: ./content, then the source tree's.
std::string DefaultContentDir();
// Every engine and game type content may name.
void RegisterAllTypes();
// Validate or play as the command line says; returns the process exit code.
int RunApp(const CommandLine& cl);
