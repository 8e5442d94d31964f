// Bad input of every kind, from outside: each case is one run of the mill binary, answered by its exit code
// and a message naming the file, the line or object, and the field.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int code = -1;
    std::string output;
};

// Runs the binary through the shell and waits for it. Both strings are pasted in without quoting,
// so the shell splits them into words: that is how a case passes an empty argument as ''. `env` is
// a NAME=value prefix that holds for this one command.
RunResult RunMill(const std::string& args, const std::string& env = "") {
    // The process id keeps test processes running side by side from writing to the same log. Runs
    // within one process follow each other, so they can share the name.
    std::string log =
        (fs::temp_directory_path() / ("mill-bad-" + std::to_string(::getpid()) + ".txt")).string();
    // The order of the redirections matters: error output is joined to standard output after that
    // has been sent to the log, so messages of both end up there.
    std::string cmd =
        env + " " + std::string(MILL_BINARY_DIR) + "/src/app/mill " + args + " > " + log + " 2>&1";
    int rc = std::system(cmd.c_str());
    RunResult r;
    r.output = ReadBytes(log);
    fs::remove(log);
    // std::system gives a wait status, not an exit code. An exit with 2 is reported as 2, while an
    // end by signal 11 gives 128 + 11 = 139, which cannot pass for the 0, 2 or 3 the cases expect.
    r.code = WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc);
    return r;
}

// Gives each test its own copy of the game's content, so that cases can damage it without touching
// the source tree, and a data folder for what the runs save. Tests hand a table of cases to Check.
class BadInputTest : public ::testing::Test {
  public:
    void SetUp() override {
        content = folder.File("content");
        fs::copy(fs::path(MILL_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        // Only a path: the folder is not made here, and a setup that puts files into it has to
        // create it first.
        data = folder.File("data");
    }
    // Replaces the first `from` in a content file by `to`.
    void Patch(const std::string& rel, const std::string& from, const std::string& to) {
        std::string path = content + "/" + rel;
        std::string text = ReadBytes(path);
        auto at = text.find(from);
        // Without this a patch whose text has gone from the content would change nothing, and the
        // case would run on sound content. A fatal assertion only leaves this function, so Check
        // looks for the failure afterwards.
        ASSERT_NE(at, std::string::npos) << rel << " has no " << from;
        text.replace(at, from.size(), to);
        WriteBytes(path, text);
    }
    // A few frames are enough for errors found at the start; cases that need the map to open ask
    // for more.
    std::string Headless(int frames = 3) const {
        return "--headless --frames " + std::to_string(frames) + " --content " + content + " --data-dir " +
               data;
    }
    // Files in the data folder kept aside as damaged.
    int KeptFiles() const {
        int n = 0;
        std::error_code ec;
        // With an error code given, a missing folder yields an empty range instead of an
        // exception, so the count is 0. Each comparison adds 0 or 1.
        for (auto& e : fs::directory_iterator(data, ec))
            n += e.path().filename().string().find(".damaged-") != std::string::npos;
        return n;
    }

    // The tables fill this by position, so the order of the fields is fixed, and a case that needs
    // `after` has to give `env` as well, if only as "". `setup` and `after` may be null; `args`
    // may not, as Check calls it untested.
    struct Case {
        const char* what;
        std::function<void(BadInputTest&)> setup;
        // A function rather than a string because the paths it mentions differ from test to test
        // and are known only once the fixture is set up.
        std::function<std::string(BadInputTest&)> args;
        int code;
        // Each must appear somewhere in the output, in any order; the rest of the output is not
        // compared.
        std::vector<std::string> fragments;
        std::string env = "";
        // What the run left behind, checked after it.
        std::function<void(BadInputTest&)> after = nullptr;
    };
    // Runs the cases one after another, each from fresh content and without a data folder, so
    // nothing carries over. The data folder of the last case stays in place for the test to look
    // at.
    void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // An earlier case may have patched the copy, so it is made again from the source.
            fs::remove_all(content);
            fs::copy(fs::path(MILL_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
            fs::remove_all(data);
            if (c.setup) c.setup(*this);
            // HasFailure covers the whole test so far, including failed expectations of earlier
            // cases. A failed setup therefore ends the table before its run, and after a case with
            // a wrong answer the next one stops here too.
            if (HasFailure()) return;
            RunResult r = RunMill(c.args(*this), c.env);
            EXPECT_EQ(r.code, c.code) << r.output;
            for (const auto& f : c.fragments)
                EXPECT_NE(r.output.find(f), std::string::npos) << "wanted: " << f << "\n" << r.output;
            // Called even when the expectations above failed, and before the next case removes the
            // data folder.
            if (c.after) c.after(*this);
        }
    }
    // The rows a query finds in a file of the data folder, one line each, as sqlite3 prints them.
    std::string Query(const std::string& file, const std::string& sql) const {
        // Needs the sqlite3 command on the path. The statement stands in double quotes for the
        // shell, so it may hold single quotes but no double quotes, dollar signs or backquotes.
        std::string cmd = "sqlite3 " + data + "/" + file + " \"" + sql + "\"";
        std::string out;
        if (FILE* pipe = ::popen(cmd.c_str(), "r")) {
            // The buffer size does not limit a row: a longer one arrives in pieces that are joined
            // again.
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
            ::pclose(pipe);
        }
        // Empty when the pipe could not be opened or no row matched, so a comparison with an
        // expected value fails in both cases.
        return out;
    }
    // The value comes with the newline sqlite3 prints after a row: a saved 36 reads as "36\n", and
    // a key that is not there as "".
    std::string Saved(const std::string& key) const {
        return Query("Save_0.data", "select value from save_store where key = '" + key + "'");
    }

    TempFolder folder;
    std::string content, data;
};

// For cases whose arguments hold no paths. The text is captured by copy because the parameter is
// gone by the time Check calls the function.
auto Args(std::string args) {
    return [args](BadInputTest&) { return args; };
}

// Each case must end with exit code 2 and a message that names the option. The odd numbers each
// get past a simple test: nan compares false with any bound, inf is above 0, and 1e400 is well
// formed but beyond the largest double, about 1.8e308. The step of 1e-300 is a proper double, only
// far below the 0.0001 allowed.
TEST_F(BadInputTest, Arguments) {
    // The device /dev/full can be opened but refuses every write for lack of space, which tests
    // the writing of the log apart from its opening. The data folder case puts a plain file where
    // the folder should be.
    Check({
        {"nan seconds",
         nullptr,
         Args("--headless --seconds nan"),
         2,
         {"--seconds: expected seconds above 0"}},
        {"infinite seconds", nullptr, Args("--headless --seconds inf"), 2, {"--seconds", "'inf'"}},
        {"seconds beyond a double", nullptr, Args("--headless --seconds 1e400"), 2, {"--seconds", "'1e400'"}},
        {"nan step",
         nullptr,
         Args("--headless --fixed-dt nan"),
         2,
         {"--fixed-dt: expected seconds from 0.0001 to 1"}},
        {"tiny step", nullptr, Args("--headless --fixed-dt 1e-300"), 2, {"--fixed-dt", "'1e-300'"}},
        {"empty content folder",
         nullptr,
         Args("--headless --content ''"),
         2,
         {"--content: expected a folder name, got ''"}},
        {"empty data folder",
         nullptr,
         Args("--headless --data-dir ''"),
         2,
         {"--data-dir: expected a folder name"}},
        {"empty timeline name", nullptr, Args("--headless --input ''"), 2, {"--input: expected a file name"}},
        {"screenshot without frames",
         nullptr,
         Args("--screenshot shot.png"),
         2,
         {"--screenshot needs --frames N"}},
        {"validate with a play option",
         nullptr,
         Args("validate --x"),
         2,
         {"mill: validate does not take '--x' (it takes --content DIR and --log FILE)"}},
        {"a log that takes no writes",
         nullptr,
         [](BadInputTest& t) { return t.Headless() + " --log /dev/full"; },
         2,
         {"--log: cannot write '/dev/full' (No space left on device)"}},
        {"no content there",
         nullptr,
         [](BadInputTest& t) { return "validate --content " + t.folder.File("none"); },
         2,
         {"project.json: cannot be opened (No such file or directory)"}},
        {"data folder is a file",
         [](BadInputTest& t) { WriteBytes(t.data, "x"); },
         [](BadInputTest& t) { return t.Headless(); },
         2,
         {"--data-dir: cannot use"}},
    });
}

// Timelines that cannot be read must stop the run with code 2, and goals that fail during play
// with code 3. The messages name the file and the line.
TEST_F(BadInputTest, InputTimelines) {
    auto timeline = [](std::string text) {
        return [text](BadInputTest& t) {
            WriteBytes(t.folder.File("in.jsonl"), "{\"t\": 0, \"key\": \"S\"}\n" + text);
        };
    };
    // The path is put together when the case runs, from the fixture it is given, so the same
    // function serves all the cases that write in.jsonl.
    auto run = [](BadInputTest& t) { return t.Headless() + " --input " + t.folder.File("in.jsonl"); };
    // Columns count from 1 as well: in {"t": 1e400 the brace is column 1 and the number begins at
    // column 7. The endless device delivers bytes for ever, so that case only ends if reading
    // stops at the size limit.
    Check({
        {"number beyond a double",
         timeline(R"({"t": 1e400, "key": "S"})"),
         run,
         2,
         {"in.jsonl:2: not valid JSON at column 7: the number '1e400' is out of range"}},
        {"syntax error",
         timeline(R"({"t": 1, "key": "S")"),
         run,
         2,
         {"in.jsonl:2: not valid JSON at column", "unexpected end"}},
        {"unknown field",
         timeline(R"({"t": 1, "key": "S", "hold": 2})"),
         run,
         2,
         {"in.jsonl:2: unknown field 'hold' for a 'key' line (it takes t, key, down)"}},
        {"two kinds on a line",
         timeline(R"({"t": 1, "key": "S", "stick": [0, 1]})"),
         run,
         2,
         {"in.jsonl:2: holds both 'stick' and 'key': one event a line"}},
        {"quit as text",
         timeline(R"({"t": 1, "quit": "no"})"),
         run,
         2,
         {"in.jsonl:2: field 'quit': expected true"}},
        {"negative time",
         timeline(R"({"t": -1, "key": "S"})"),
         run,
         2,
         {"in.jsonl:2: field 't': expected seconds"}},
        {"stick out of range",
         timeline(R"({"t": 1, "stick": [0, 1e30]})"),
         run,
         2,
         {"in.jsonl:2: field 'stick'"}},
        {"a goal with a condition nobody knows",
         timeline(R"({"t": 1, "wait_until": "sold pad_saw"})"),
         run,
         2,
         {"in.jsonl:2: field 'wait_until': unknown condition 'sold'"}},
        // Goals whose names are checked in the running scene: what was played is kept, the run says why.
        {"a goal naming an object the scene lacks",
         timeline(R"({"t": 0.01, "walk_to": "pad_sw"})"),
         [](BadInputTest& t) {
             // Starts in scene 1, where the goal is looked up, instead of playing through the
             // loading scene first. The goal is due at 0.01 s, well inside the 2 s of play.
             return "--headless --seconds 2 --scene 1 --content " + t.content + " --data-dir " + t.data +
                    " --input " + t.folder.File("in.jsonl");
         },
         3,
         {"in.jsonl:2: walk_to 'pad_sw': no object 'pad_sw' in scene 'Lumber 1' (build index 1)"}},
        {"a goal not met in time",
         timeline(R"({"t": 0.01, "wait_until": "balance >= 100000", "timeout": 1})"),
         [](BadInputTest& t) {
             // Five seconds of play outlast the goal's timeout of 1 s, so the timeout ends the
             // wait and not the end of the run. Check removed the data folder, so there is no
             // saved balance and the message can say it stands at 0.
             return "--headless --seconds 5 --scene 1 --content " + t.content + " --data-dir " + t.data +
                    " --input " + t.folder.File("in.jsonl");
         },
         3,
         {"in.jsonl:2: wait_until 'balance >= 100000': not met within 1 s (it stands at 0)"}},
        {"a folder",
         nullptr,
         [](BadInputTest& t) { return t.Headless() + " --input " + t.folder.Path(); },
         2,
         {"is a folder, not a file"}},
        {"an endless device",
         nullptr,
         [](BadInputTest& t) { return t.Headless() + " --input /dev/zero"; },
         2,
         {"/dev/zero: is larger than 16 MiB"}},
        {"a missing file",
         nullptr,
         [](BadInputTest& t) { return t.Headless() + " --input " + t.folder.File("nope"); },
         2,
         {"nope: cannot be opened (No such file or directory)"}},
    });
}

// Each case damages the copied content in one place and must end with code 2 and a message that
// leads to the file, and where there is one to the object and field. All but the last use the
// validate command; the last shows that a game run refuses bad content as well.
TEST_F(BadInputTest, Content) {
    auto validate = [](BadInputTest& t) { return "validate --content " + t.content; };
    auto scene = [](std::string from, std::string to) {
        // The cases that insert an object put it right after the opening bracket of the list and
        // end it with a comma, so that the scene's own objects still follow as valid JSON and the
        // inserted part is the only thing wrong.
        return [from, to](BadInputTest& t) { t.Patch("scenes/Loading.json", from, to); };
    };
    std::string deep;
    // Each round opens two levels, an object and its list of children, so 100 rounds nest 200
    // deep, well past the limit of 64. The loop after it closes them again, which leaves depth as
    // the only error.
    for (int i = 0; i < 100; ++i) deep += R"({"name": "n", "children": [)";
    deep += "{}";
    for (int i = 0; i < 100; ++i) deep += "]}";
    std::string many;
    // Makes 300 children named p0 to p299, more than the 256 allowed. The comma goes before each
    // one but the first, so the list has none at its end.
    for (int i = 0; i < 300; ++i)
        many += std::string(i ? ", " : "") + R"({"name": "p)" + std::to_string(i) + "\"}";
    // The large scene is 17 << 20 bytes, 17 MiB of spaces, just over the limit of 16. In
    // prefabs/../../secret.json the first .. leads back to the content folder and the second one
    // out of it, so the path must be refused by its form, whether or not such a file exists. The
    // count of 1e12 is a whole number, but far above the 2147483647 an int holds.
    Check({
        {"number beyond a double",
         scene(R"("objects": [)", R"("objects": [{"name": "X", "position": [1e400, 0, 0]}, )"),
         validate,
         2,
         {"scenes/Loading.json: invalid JSON at line", "the number '1e400' is out of range"}},
        {"a name that is a list",
         scene(R"("objects": [)", R"("objects": [{"name": []}, )"),
         validate,
         2,
         {"scenes/Loading.json", "field 'name': expected text"}},
        {"nesting without end",
         scene(R"("objects": [)", R"("objects": [)" + deep + ", "),
         validate,
         2,
         {"scenes/Loading.json: invalid JSON at line", "nested deeper than 64 levels"}},
        {"a step that never ends a frame",
         [](BadInputTest& t) { t.Patch("project.json", "0.02", "1e-9"); },
         validate,
         2,
         {"project.json: field 'fixedTimestep': expected seconds from 0.001 to 0.1, got 1e-09"}},
        {"a step that never comes",
         [](BadInputTest& t) { t.Patch("project.json", "0.02", "1e308"); },
         validate,
         2,
         {"field 'fixedTimestep'"}},
        {"a prefab outside the folder",
         scene(R"("objects": [)", R"("objects": [{"name": "X", "prefab": "/etc/passwd"}, )"),
         validate,
         2,
         {"object 'X': field 'prefab': '/etc/passwd' is outside the content folder"}},
        {"a prefab above the folder",
         scene(R"("objects": [)", R"("objects": [{"name": "X", "prefab": "prefabs/../../secret.json"}, )"),
         validate,
         2,
         {"object 'X': field 'prefab'", "leaves the content folder"}},
        {"a missing prefab",
         scene(R"("objects": [)", R"("objects": [{"name": "X", "prefab": "prefabs/Nope.json"}, )"),
         validate,
         2,
         {"scenes/Loading.json: object 'X': field 'prefab': 'prefabs/Nope.json' cannot be opened (No such "
          "file"}},
        {"a missing asset",
         scene(
             R"("objects": [)",
             R"("objects": [{"name": "X", "components": [{"type": "AudioSource", "clip": "assets/audio/nope.json"}]}, )"),
         validate,
         2,
         {"object 'X': field 'AudioSource.clip': 'assets/audio/nope.json' cannot be opened"}},
        {"a font size below 0",
         scene(R"("objects": [)",
               R"("objects": [{"name": "X", "components": [{"type": "Text", "fontSize": -5}]}, )"),
         validate,
         2,
         {"object 'X': field 'Text.fontSize': expected a number from 0 to 1000, got -5"}},
        {"a count beyond an int",
         scene(
             R"("objects": [)",
             R"("objects": [{"name": "X", "components": [{"type": "ParticleSystem", "maxParticles": 1e12}]}, )"),
         validate,
         2,
         {"field 'ParticleSystem.maxParticles': expected a whole number from 0 to 100000, got "
          "1000000000000.0"}},
        {"a layer beyond an int",
         scene(R"("objects": [)", R"("objects": [{"name": "X", "layer": 100000000000}, )"),
         validate,
         2,
         {"object 'X': field 'layer': layer numbers run from 0 to 31"}},
        {"too many children",
         scene(R"("objects": [)", R"("objects": [{"name": "X", "children": [)" + many + "]}, "),
         validate,
         2,
         {"object 'X': field 'children': more than 256 children"}},
        {"a scene file too large",
         [](BadInputTest& t) { WriteBytes(t.content + "/scenes/Loading.json", std::string(17 << 20, ' ')); },
         validate,
         2,
         {"scenes/Loading.json: is larger than 16 MiB"}},
        {"a scene outside the folder",
         [](BadInputTest& t) { t.Patch("project.json", "scenes/Loading.json", "/etc/hostname"); },
         validate,
         2,
         {"project.json: field 'scenes[0]': '/etc/hostname' is outside the content folder"}},
        {"a zone that pays the player to open it",
         [](BadInputTest& t) { t.Patch("scenes/Map0.json", R"("price": 100)", R"("price": -100)"); },
         validate,
         2,
         {"scenes/Map0.json: object ",
          "field 'ZoneOpener.openZone.price': expected a whole number from 0 to 1000000000, got -100"}},
        {"a cycle that never waits",
         [](BadInputTest& t) {
             // The prefab is patched here and not a scene, so the message has to name the prefab's
             // own file.
             t.Patch("prefabs/Register.json", R"("cycleTime": 1.5)", R"("cycleTime": 0)");
         },
         validate,
         2,
         {"prefabs/Register.json",
          "field 'CashRegisterScenario.cycleTime': expected a number from 0.01 to 3600, "
          "got 0"}},
        {"a sound louder than full",
         [](BadInputTest& t) { t.Patch("scenes/Map0.json", R"("Volume": 0.5)", R"("Volume": 3)"); },
         validate,
         2,
         {"scenes/Map0.json", "field 'SoundSystem._sounds[0].Volume': expected a number from 0 to 1, got 3"}},
        {"a game run stops on bad content too",
         [](BadInputTest& t) { t.Patch("project.json", "0.02", "0"); },
         [](BadInputTest& t) { return t.Headless(); },
         2,
         {"field 'fixedTimestep'"}},
    });
}

// Damaged saves are treated unlike bad arguments and content: the run goes on and ends with code
// 0, while the output says what could not be read and that the file was kept.
TEST_F(BadInputTest, Saves) {
    auto save = [](std::string bytes) {
        return [bytes](BadInputTest& t) {
            // Check has just removed the data folder, so the setup has to make it before it can
            // write.
            fs::create_directories(t.data);
            WriteBytes(t.data + "/Save_0.data", bytes);
        };
    };
    // Builds a real database with the sqlite3 command, for cases where the file can be opened and
    // only a row in it is wrong. The statements stand in double quotes for the shell, so their
    // text values use single quotes.
    auto sqlite = [](std::string sql) {
        return [sql](BadInputTest& t) {
            fs::create_directories(t.data);
            std::string cmd = "sqlite3 " + t.data + "/Save_0.data \"" + sql + "\"";
            // A failure here stops the table through HasFailure in Check. Otherwise a missing
            // sqlite3 command would leave no save at all, and the run would be judged on a fresh
            // game.
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        };
    };
    // The type is stored as a word beside the value, so a case can file a balance under 'text' or
    // 'bool' and test the reading of the type apart from that of the value.
    const std::string table =
        "CREATE TABLE save_store(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL);";
    // The map, which reads the balance, opens once the loading scene is done.
    auto play = [](BadInputTest& t) { return t.Headless(150); };
    // The first two saves are no databases at all, one far too short and one of 4096 equal bytes.
    // The next two are sound databases whose balance has the wrong type, where only that key falls
    // back to its default.
    Check({
        {"a one-byte save",
         save("x"),
         play,
         0,
         {"Save_0.data cannot be read (not a database (1 bytes", "it was kept as",
          "and the game starts fresh"}},
        {"garbage", save(std::string(4096, '\x07')), play, 0, {"Save_0.data cannot be read", "kept as"}},
        {"a balance stored as text",
         sqlite(table + "INSERT INTO save_store VALUES('CurrencySoft', 'text', 'lots');"),
         play,
         0,
         {"key \"CurrencySoft\" holds a text, not an int; it reads as the default, and the file was kept "
          "as"}},
        {"a balance stored as a flag",
         sqlite(table + "INSERT INTO save_store VALUES('CurrencySoft', 'bool', '1');"),
         play,
         0,
         {"key \"CurrencySoft\" holds a bool, not an int"}},
        {"damaged preferences",
         [](BadInputTest& t) {
             fs::create_directories(t.data);
             WriteBytes(t.data + "/Preferences.db", "not a database at all, this one");
         },
         play,
         0,
         {"Preference file", "Preferences.db cannot be read", "kept as"}},
    });
    // Each case above left its damaged file beside the fresh one; check the last run's folder.
    EXPECT_EQ(KeptFiles(), 1);
}

// Saved numbers the game cannot hold: each reads as the nearest value it holds, with one warning naming the
// key, the file kept aside, and the held value saved in its place.
TEST_F(BadInputTest, SavedValuesTheGameCannotHold) {
    // Takes the file name as well, because upgrade levels are kept in Preferences.db and not in
    // the save.
    auto sqlite = [](std::string file, std::string sql) {
        return [file, sql](BadInputTest& t) {
            fs::create_directories(t.data);
            std::string cmd = "sqlite3 " + t.data + "/" + file + " \"" + sql + "\"";
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        };
    };
    // Puts the table before the rows, so a case only lists what it stores.
    auto save = [sqlite](std::string rows) {
        return sqlite(
            "Save_0.data",
            "CREATE TABLE save_store(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL);" + rows);
    };
    auto saved = [](std::string key, std::string value) {
        // Query returns the row with its newline, hence the one added here. A key that was never
        // written back gives an empty text and fails.
        return [key, value](BadInputTest& t) { EXPECT_EQ(t.Saved(key), value + "\n") << key; };
    };
    // The log yard bought, so its pile loads its logs.
    const std::string yard = "INSERT INTO save_store VALUES('0SaveZONE1', 'bool', '1');";
    auto play = [](BadInputTest& t) { return t.Headless(150); };
    // Each run ends with code 0. Most cases look twice: at the warning in the output, and through
    // `after` at the value in the database once the run is over. A pile of 1000000 with room for
    // 36 must warn, read as 36 and be saved as 36, and a balance of -500 becomes 0. The "" before
    // `after` is the empty environment.
    Check({
        {"a pile of a million logs",
         save(yard + "INSERT INTO save_store VALUES('0SaveResourcesProduction_Logs0Log', 'int', '1000000');"),
         play,
         0,
         {"Save_0.data: key \"0SaveResourcesProduction_Logs0Log\" holds 1000000, outside 0 to 36; it reads "
          "as 36, and the file was kept as"},
         "",
         saved("0SaveResourcesProduction_Logs0Log", "36")},
        {"a negative balance",
         save("INSERT INTO save_store VALUES('CurrencySoft', 'int', '-500');"),
         play,
         0,
         {"key \"CurrencySoft\" holds -500, outside 0 to 2147483647; it reads as 0"},
         "",
         saved("CurrencySoft", "0")},
        {"a level at the end of an int, negative points",
         save("INSERT INTO save_store VALUES('0SaveLevel', 'int', '2147483647');"
              "INSERT INTO save_store VALUES('0SaveLevelProgress', 'int', '-3');"),
         play,
         0,
         {"key \"0SaveLevel\" holds 2147483647, outside 1 to 11; it reads as 11",
          "key \"0SaveLevelProgress\" holds -3, outside 0 to 1000000000; it reads as 0"},
         "",
         [](BadInputTest& t) {
             // Two keys are wrong in the one save, and both must be put right: the level comes
             // down to the top of its range, 11, and the points go up to the bottom of theirs, 0.
             EXPECT_EQ(t.Saved("0SaveLevel"), "11\n");
             EXPECT_EQ(t.Saved("0SaveLevelProgress"), "0\n");
         }},
        {"a zone paid beyond its price",
         save("INSERT INTO save_store VALUES('0SaveZONE PRICE1', 'int', '-50');"),
         play,
         0,
         {"key \"0SaveZONE PRICE1\" holds -50, outside 0 to 100; it reads as 0"},
         "",
         saved("0SaveZONE PRICE1", "0")},
        {"a zone owing more than its price",
         save("INSERT INTO save_store VALUES('0SaveZONE PRICE1', 'int', '5000');"),
         play,
         0,
         {"key \"0SaveZONE PRICE1\" holds 5000, outside 0 to 100; it reads as 100"},
         "",
         saved("0SaveZONE PRICE1", "100")},
        {"a map past the last",
         save("INSERT INTO save_store VALUES('CurrentMap', 'int', '7');"),
         play,
         0,
         {"key \"CurrentMap\" holds 7, outside 1 to ", "loading scene 1"},
         "",
         saved("CurrentMap", "1")},
        {"the loading scene as the map",
         save("INSERT INTO save_store VALUES('CurrentMap', 'int', '0');"),
         play,
         0,
         {"key \"CurrentMap\" holds 0, outside 1 to ", "loading scene 1"}},
        {"a map before the first",
         save("INSERT INTO save_store VALUES('CurrentMap', 'int', '-1');"),
         play,
         0,
         {"key \"CurrentMap\" holds -1, outside 1 to ", "loading scene 1"}},
        {"an upgrade level at the end of an int",
         [save, sqlite](BadInputTest& t) {
             // Joins two setups by calling each with the fixture: one writes a save in which the
             // zone is bought, the other the preferences with the upgrade level. Creating the
             // folder a second time does no harm.
             save(std::string("INSERT INTO save_store VALUES('0SaveZONE1', 'bool', '1');"))(t);
             sqlite("Preferences.db",
                    "CREATE TABLE preferences(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                    "INSERT INTO preferences VALUES('0LogPileSizeProductionCapacity', 2147483647);")(t);
         },
         play,
         0,
         {"Preferences.db: key \"0LogPileSizeProductionCapacity\" holds 2147483647, outside 0 to 4; it reads "
          "as "
          "4, and the file was kept as"},
         "",
         [](BadInputTest& t) {
             // The preferences table has its own name and no type column, so Saved cannot read it.
             // The level must have come down to 4, the top of its range.
             EXPECT_EQ(t.Query("Preferences.db",
                               "select value from preferences where key = '0LogPileSizeProductionCapacity'"),
                       "4\n");
         }},
        // A damaged save starts fresh, and a fresh game lays out the start money even though the
        // preferences remember it was laid out before.
        {"a damaged save after the start money",
         [sqlite](BadInputTest& t) {
             // The folder is needed before the raw save is written; the setup that would otherwise
             // make it only runs after that.
             fs::create_directories(t.data);
             WriteBytes(t.data + "/Save_0.data", std::string(4096, '\x07'));
             // firstMoney0 is set to 1 beforehand, which marks the money as laid out, so the run
             // has to notice that the save itself started fresh.
             sqlite("Preferences.db",
                    "CREATE TABLE preferences(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                    "INSERT INTO preferences VALUES('firstMoney0', 1);"
                    "INSERT INTO preferences VALUES('GDRP', 1);")(t);
         },
         [](BadInputTest& t) { return t.Headless(400); },
         0,
         {"Save_0.data cannot be read", "the start money of 1 map is laid out again"},
         "",
         [](BadInputTest& t) {
             // The money must be in the new save, and the preference must hold 1 at the end as it
             // did at the start.
             EXPECT_EQ(t.Saved("0SaveResourcesMoney100Money"), "180\n");
             EXPECT_EQ(t.Query("Preferences.db", "select value from preferences where key = 'firstMoney0'"),
                       "1\n");
         }},
    });
}

// A font that cannot be read must not stop a run: headless runs do not mention it, and a windowed
// run goes on without text.
TEST_F(BadInputTest, Fonts) {
    // Lies beside the content and data folders, not in them, so it outlasts the clearing Check
    // does before each case.
    WriteBytes(folder.File("bad.ttf"), "not a font, only some bytes");
    std::string env = "MILL_FONT=" + folder.File("bad.ttf");
    Check({{"headless runs never read a font",
            nullptr,
            [](BadInputTest& t) { return t.Headless(); },
            0,
            {"mill: ran 3 frames"},
            env}});
    // Check can only ask for text that is there. That the output does not speak of a font has to
    // be tested on a run of its own.
    RunResult headless = RunMill(Headless(), env);
    EXPECT_EQ(headless.output.find("font"), std::string::npos) << headless.output;
    // Comes after the headless part, so that a machine without a display still runs that much
    // before the test is marked as skipped.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for the windowed case";
    std::string shot = folder.File("shot.png");
    Check({{"a window with a damaged font runs without text",
            nullptr,
            [shot](BadInputTest& t) {
                // Leaves out --headless so that a window opens; --frames ends the run by itself
                // and is required with --screenshot.
                return "--frames 3 --screenshot " + shot + " --content " + t.content + " --data-dir " +
                       t.data;
            },
            0,
            {"interface font " + folder.File("bad.ttf") + " is not a font that can be read",
             "text will not be drawn"},
            env}});
    // The picture lies outside the folders that are cleared. Its presence shows that the run got
    // as far as writing a frame despite the bad font.
    EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
