#pragma once
// The fuzz targets: each takes one input (bytes of a file of its kind) and returns 0. Any fault other than
// the loader's own clear refusal ends the process, which is what the fuzzer looks for. Built as libFuzzer
// programs in the fuzz build (FuzzMain.cpp) and replayed over their seeds by the ordinary test suite.
#include <cstddef>
#include <cstdint>

// A scene file, built against the shipped content (its prefabs and assets).
int FuzzContent(const std::uint8_t* data, std::size_t size);
// A save file (and the same bytes as a preference file), opened, read with every getter, written, reopened.
int FuzzSave(const std::uint8_t* data, std::size_t size);
// An input timeline, parsed and applied to an engine.
int FuzzTimeline(const std::uint8_t* data, std::size_t size);
