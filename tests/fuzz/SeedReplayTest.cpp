// Every fuzz target over its seeds and over what earlier campaigns found, in the ordinary (and sanitizer)
// build: a fault the fuzzer once found stays found.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "FuzzTargets.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A missing folder gives an empty list instead of an exception, which is why the tests also demand
// a minimum count. Sorting is needed because directory order is unspecified, and it keeps replays
// in the same order.
std::vector<fs::path> Files(const fs::path& dir, const std::string& extension = "") {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && (extension.empty() || e.path().extension() == extension))
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

int Feed(int (*target)(const std::uint8_t*, std::size_t), const std::string& bytes) {
    return target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

const fs::path kSeeds = MILL_FUZZ_SEEDS;
const fs::path kContent = fs::path(MILL_SOURCE_DIR) / "content";

}  // namespace

TEST(FuzzSeeds, Content) {
    std::size_t fed = 0;
    for (auto& f : Files(kContent / "scenes", ".json")) fed += Feed(FuzzContent, ReadBytes(f.string())) == 0;
    // Prefabs are objects; as a scene they are the one object of its list.
    for (auto& f : Files(kContent / "prefabs", ".json"))
        fed += Feed(FuzzContent, "{\"objects\": [" + ReadBytes(f.string()) + "]}") == 0;
    for (auto& f : Files(kSeeds / "content")) fed += Feed(FuzzContent, ReadBytes(f.string())) == 0;
    // Without this minimum, a wrong path or an empty folder would pass with nothing replayed.
    EXPECT_GE(fed, 9u);
}

TEST(FuzzSeeds, Saves) {
    TempFolder folder;
    std::size_t fed = 0;
    // These seeds are SQL scripts: each is run into a new database, and the bytes of that database
    // file are the input.
    for (auto& f : Files(kSeeds / "save", ".sql")) {
        std::string db = folder.File(f.stem().string() + ".db");
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(handle, ReadBytes(f.string()).c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << f;
        // Closed before the file is read back, so no connection still holds it.
        sqlite3_close(handle);
        fed += Feed(FuzzSave, ReadBytes(db)) == 0;
    }
    for (auto& f : Files(kSeeds / "save")) {
        if (f.extension() != ".sql") fed += Feed(FuzzSave, ReadBytes(f.string())) == 0;
    }
    // Empty, one byte, and a bare SQLite header. A literal ends at its terminator, so the zero is
    // appended by hand: 15 characters plus one make 16 bytes.
    for (std::string bytes : {std::string(), std::string("x"), std::string("SQLite format 3") + '\0'})
        fed += Feed(FuzzSave, bytes) == 0;
    // Three inputs come from the list above, so the seed folder must supply at least three more.
    EXPECT_GE(fed, 6u);
}

TEST(FuzzSeeds, Timelines) {
    std::size_t fed = 0;
    for (auto& f : Files(kSeeds / "timeline")) fed += Feed(FuzzTimeline, ReadBytes(f.string())) == 0;
    EXPECT_GE(fed, 1u);
}
