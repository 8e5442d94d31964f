#pragma once
// The rounds of saving the crash check plays: round r changes the stores the way a game does between two
// pauses (balances, levels, pile counts, a time stamp, a list, a key that comes and goes, a preference), as
// an absolute function of r and the state before it. The state after any round can therefore be worked out
// from scratch, and compared with what a restart reads.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace crash {

inline constexpr int kPiles = 300;

// One value as the save file stores it: "type|value".
using SavedRows = std::map<std::string, std::string>;

struct Round {
    std::map<std::string, int> ints;
    std::map<std::string, std::string> texts;
    std::map<std::string, std::vector<int>> lists;
    std::vector<std::string> deletes;
    int preference = 0;  // "round" in the preference store, written through before the flush
};

inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 2654435761u ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return h;
}

inline Round RoundChanges(int r) {
    Round c;
    auto u = static_cast<std::uint32_t>(r);
    c.ints["round"] = r;
    c.ints["CurrencySoft"] = r * 7;
    c.ints["0SaveLevel"] = 1 + r / 50;
    for (int k = 0; k < kPiles; ++k)
        if (Mix(u, static_cast<std::uint32_t>(k)) % 16 == 0)
            c.ints["0SaveResourcesPile" + std::to_string(k)] = r % 97;
    c.texts["0OfflineEarnings"] = "2026-12-24 20:" + std::to_string(r % 60);
    std::vector<int> maps;
    for (int i = 0; i <= r % 4; ++i) maps.push_back(i);
    c.lists["UnlockedMaps"] = maps;
    if (r % 3 == 0)
        c.deletes.push_back("0SaveTemp");
    else
        c.ints["0SaveTemp"] = r;
    c.preference = r;
    return c;
}

inline std::string JoinInts(const std::vector<int>& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s;
}

// The rows of the save file after rounds 1..r.
inline SavedRows StateAfter(int r) {
    SavedRows rows;
    for (int i = 1; i <= r; ++i) {
        Round c = RoundChanges(i);
        for (auto& [k, v] : c.ints) rows[k] = "int|" + std::to_string(v);
        for (auto& [k, v] : c.texts) rows[k] = "text|" + v;
        for (auto& [k, v] : c.lists) rows[k] = "ints|" + JoinInts(v);
        for (auto& k : c.deletes) rows.erase(k);
    }
    return rows;
}

}  // namespace crash
