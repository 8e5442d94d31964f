#pragma once
// Where the player's files live: the folder given on the command line (--data-dir), else
// $XDG_DATA_HOME/mill, else ~/.local/share/mill.
#include <string>
#include <string_view>

namespace eng {

// The folder, without touching the disk.
std::string DataFolderPath(std::string_view overridePath = {});
// The folder, created when missing. "" (and a logged message) when it cannot be had.
std::string PrepareDataFolder(std::string_view overridePath = {});

}  // namespace eng
