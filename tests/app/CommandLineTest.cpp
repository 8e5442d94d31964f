#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "CommandLine.h"
#include "InputTimeline.h"

namespace fs = std::filesystem;

TEST(CommandLineTest, GoodAndBadArguments) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* fragment;  // in the error, when bad
    };
    std::vector<Case> cases = {
        {{"--headless", "--seconds", "10", "--data-dir", "/tmp/x"}, true, ""},
        {{"--frames", "0"}, false, "--frames"},
        {{"--seconds", "ten"}, false, "'ten'"},
        {{"--frames", "5", "--seconds", "1"}, false, "cannot be used together"},
        {{"--fixed-dt", "2"}, false, "--fixed-dt"},
        {{"--seed"}, false, "--seed needs a value"},
        {{"--scene", "-1"}, false, "--scene"},
        {{"--bogus"}, false, "unknown argument '--bogus'"},
        {{"validate", "--content", "c"}, true, ""},
        {{"validate", "--headless"}, false, "validate does not take '--headless'"},
        {{"--headless", "--screenshot", "a.png"}, false, "needs a window"},
    };
    for (const auto& c : cases) {
        CommandLine cl;
        auto error = ParseCommandLine(c.args, cl);
        EXPECT_EQ(!error.has_value(), c.ok) << c.args[0];
        if (error) {
            EXPECT_NE(error->find(c.fragment), std::string::npos) << *error;
        }
    }
    CommandLine cl;
    ASSERT_FALSE(ParseCommandLine({"--headless", "--seconds", "2.5", "--seed", "9", "--scene", "1"}, cl));
    EXPECT_TRUE(cl.headless);
    EXPECT_DOUBLE_EQ(*cl.seconds, 2.5);
    EXPECT_EQ(*cl.seed, 9u);
    EXPECT_EQ(*cl.scene, 1);
}

TEST(InputTimelineTest, EveryEventKindAndErrorsNameTheLine) {
    InputTimeline t;
    ASSERT_FALSE(t.LoadText(R"({"t": 2, "key": "S"}
{"t": 0.5, "stick": [0.6, 0.8]}

{"t": 1, "stick": null}
{"t": 3, "tap": [270, 480]}
{"t": 4, "pointer": "down", "at": [1, 2]}
{"t": 5, "pause": true}
{"t": 6, "key": "W", "down": true}
{"t": 9, "quit": true})",
                            "ok.jsonl"));
    ASSERT_EQ(t.Events().size(), 8u);
    EXPECT_EQ(t.Events()[0].kind, TimelineEvent::Kind::Stick);  // sorted by time
    EXPECT_EQ(t.Events()[1].kind, TimelineEvent::Kind::StickRelease);
    EXPECT_EQ(t.Events()[2].kind, TimelineEvent::Kind::KeyTap);
    EXPECT_EQ(t.Events()[6].kind, TimelineEvent::Kind::KeyDown);

    struct Bad {
        const char* line;
        const char* fragment;
    };
    for (Bad b :
         {Bad{R"({"t": 1, "key": "Q9"})", "unknown key 'Q9'"}, Bad{R"({"key": "S"})", "field 't'"},
          Bad{R"({"t": 1, "stick": [2, 0]})", "field 'stick'"}, Bad{"not json", "not valid JSON at column 2"},
          Bad{R"({"t": 1, "jump": true})", "expected one of"}}) {
        InputTimeline bad;
        auto error = bad.LoadText(std::string("{\"t\": 0, \"key\": \"S\"}\n") + b.line, "in.jsonl");
        ASSERT_TRUE(error.has_value()) << b.line;
        EXPECT_NE(error->find("in.jsonl:2: "), std::string::npos) << *error;
        EXPECT_NE(error->find(b.fragment), std::string::npos) << *error;
    }
}

namespace {
int RunMill(const std::string& args, std::string* output = nullptr) {
    fs::path log = fs::temp_directory_path() / ("mill-cli-" + std::to_string(::getpid()) + ".txt");
    std::string cmd = std::string(MILL_BINARY_DIR) + "/src/app/mill " + args + " > " + log.string() + " 2>&1";
    int rc = std::system(cmd.c_str());
    if (output) {
        std::ifstream in(log);
        *output = std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::remove(log);
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}
}  // namespace

TEST(AppRunTest, ExitCodesForGoodAndBadRuns) {
    fs::path dir = fs::temp_directory_path() / ("mill-app-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string content = std::string(" --content ") + MILL_SOURCE_DIR + "/content";
    std::string out;
    EXPECT_EQ(RunMill("validate" + content, &out), 0) << out;
    EXPECT_EQ(RunMill("--wat", &out), 2);
    EXPECT_NE(out.find("unknown argument '--wat'"), std::string::npos);
    std::ofstream(dir / "bad.jsonl") << "{\"t\": 1, \"key\": \"S\"}\n{\"t\": 2, \"stik\": [0, 1]}\n";
    EXPECT_EQ(RunMill("--headless --frames 5 --data-dir " + (dir / "d").string() + " --input " +
                          (dir / "bad.jsonl").string() + content,
                      &out),
              2);
    EXPECT_NE(out.find("bad.jsonl:2:"), std::string::npos) << out;
    EXPECT_EQ(RunMill("--headless --seconds 1 --data-dir " + (dir / "d").string() + content, &out), 0) << out;
    EXPECT_TRUE(fs::exists(dir / "d" / "Save_0.data"));
    fs::remove_all(dir);
}
