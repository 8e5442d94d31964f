// Plays rounds of saving against the real stores until it is killed: opens the data folder as the game does,
// carries on from the round the save holds, and after every flush that reports success prints
// "committed R" (unbuffered), so whoever kills it knows what must survive.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "SaveRounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/stores/GameStores.h"

namespace {
void Say(const std::string& line) {
    std::string text = line + "\n";
    if (::write(1, text.data(), text.size()) < 0) _exit(3);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: crash_writer DATA_DIR ROUNDS\n");
        return 2;
    }
    eng::Log::SetQuiet(true);
    eng::Engine engine;
    eng::GameStores& stores = eng::GameStores::Of(engine).Open(argv[1]);
    int rounds = std::stoi(argv[2]);
    int start = stores.save().GetInt("round", 0);
    Say("opened " + std::to_string(start));
    for (int r = start + 1; r <= start + rounds; ++r) {
        crash::Round c = crash::RoundChanges(r);
        stores.preferences().SetInt("round", c.preference);
        for (auto& [k, v] : c.ints) stores.save().SetInt(k, v);
        for (auto& [k, v] : c.texts) stores.save().SetString(k, v);
        for (auto& [k, v] : c.lists) stores.save().SetInts(k, v);
        for (auto& k : c.deletes) stores.save().DeleteKey(k);
        Say("flushing " + std::to_string(r));
        if (!stores.Flush()) return 4;
        Say("committed " + std::to_string(r));
    }
    return 0;
}
