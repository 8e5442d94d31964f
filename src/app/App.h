#pragma once
#include <functional>
#include <string>

#include "CommandLine.h"
#include "ContentTypes.h"

// Where content lives when --content is not given: ./content, then the source tree's.
std::string DefaultContentDir();
namespace eng {
class Engine;
}

// Validate or play as the command line says; returns the process exit code. `started` is told the engine
// of the run once it has started (the browser's page reads the running game through it); the engine lives
// until the run is over.
int RunApp(const CommandLine& cl, std::function<void(eng::Engine&)> started = {});
