/*
 * Checks how text from outside is turned into a run of the game: command line arguments into a
 * CommandLine, and JSON lines into timed input events. Both parsers return an optional error, so
 * an empty result means success, and the tests match fragments of the message rather than its full
 * text. A timeline is loaded first, then given something to run its goals, then applied once per
 * frame with a rising time, after which its failure can be read. The last test starts the built
 * program through a shell and judges it by its exit code and captured output, so that binary must
 * exist beforehand.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "CommandLine.h"
#include "InputTimeline.h"
#include "platform/core/Engine.h"

namespace fs = std::filesystem;

TEST(CommandLineTest, GoodAndBadArguments) {
    // One argument list and its expected outcome. args must hold at least one entry, because
    // args[0] labels a failed check.
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* fragment;  // in the error, when bad
    };
    // Options are tied to their mode in both directions: 'sim' refuses --headless, and --maps is
    // refused without 'sim'. A map list fails as a whole on a repeat (0,0), a trailing comma (0,)
    // or a negative id, all with the same message. An empty --report value counts as given but
    // invalid.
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
        {{"sim", "--maps", "0,1", "--videos", "accept", "--report", "r", "--seed", "3"}, true, ""},
        {{"sim", "--maps", "0,0"}, false, "--maps: expected map ids"},
        {{"sim", "--maps", "0,"}, false, "--maps: expected map ids"},
        {{"sim", "--maps", "-1"}, false, "--maps: expected map ids"},
        {{"sim", "--videos", "maybe"}, false, "--videos: expected accept or decline, got 'maybe'"},
        {{"sim", "--report", ""}, false, "--report: expected a folder name"},
        {{"sim", "--headless"}, false, "sim does not take '--headless'"},
        {{"sim", "--input", "t.jsonl"}, false, "sim does not take '--input'"},
        {{"--maps", "0"}, false, "--maps belongs to 'mill sim'"},
        {{"--dev", "--headless"}, true, ""},
    };
    for (const auto& c : cases) {
        // A fresh object per case keeps values parsed by one case from leaking into the next.
        CommandLine cl;
        auto error = ParseCommandLine(c.args, cl);
        EXPECT_EQ(!error.has_value(), c.ok) << c.args[0];
        // Runs for an unexpected error too. A good case has an empty fragment, which is found in
        // any text, so only the check above fails there.
        if (error) {
            EXPECT_NE(error->find(c.fragment), std::string::npos) << *error;
        }
    }
    CommandLine cl;
    // Stops the test on a parse error, since the optionals dereferenced below would then be empty.
    ASSERT_FALSE(ParseCommandLine({"--headless", "--seconds", "2.5", "--seed", "9", "--scene", "1"}, cl));
    EXPECT_TRUE(cl.headless);
    EXPECT_DOUBLE_EQ(*cl.seconds, 2.5);
    EXPECT_EQ(*cl.seed, 9u);
    EXPECT_EQ(*cl.scene, 1);

    // A sim run is headless and bounded unless told otherwise.
    CommandLine sim;
    ASSERT_FALSE(ParseCommandLine({"sim", "--maps", "0,1"}, sim));
    EXPECT_EQ(sim.mode, CommandLine::Mode::Sim);
    EXPECT_TRUE(sim.headless);
    EXPECT_EQ(sim.maps, (std::vector<int>{0, 1}));
    EXPECT_DOUBLE_EQ(*sim.seconds, 3600);
    EXPECT_FALSE(sim.acceptVideos);
    // --window overrides the headless default, 60 replaces the 3600 seconds, and leaving out
    // --maps gives map 0 alone.
    CommandLine watched;
    ASSERT_FALSE(ParseCommandLine({"sim", "--window", "--seconds", "60"}, watched));
    EXPECT_FALSE(watched.headless);
    EXPECT_EQ(watched.maps, std::vector<int>{0});
    EXPECT_DOUBLE_EQ(*watched.seconds, 60);
}

TEST(InputTimelineTest, EveryEventKindAndErrorsNameTheLine) {
    InputTimeline t;
    // The text has nine lines, one of them blank, and yields eight events. The first line has t 2
    // and the second 0.5, so file order and time order differ. The stick value 0.6, 0.8 has a
    // length of exactly 1.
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
    // After sorting, index 6 is the event at t 6. A key line with "down": true becomes KeyDown,
    // while the one without it at t 2 is a KeyTap.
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

TEST(InputTimelineTest, GoalLinesAndTheirErrors) {
    InputTimeline t;
    ASSERT_FALSE(t.LoadText(R"({"t": 1, "walk_to": "pad_saw"}
{"t": 2, "tap_button": "consent_button", "timeout": 4}
{"t": 3, "wait_until": "count shelf_logs >= 4"}
{"t": 4, "wait_until": "balance <= 20", "timeout": 0.5}
{"t": 5, "wait_until": "  scene   1 "})",
                            "goals.jsonl"));
    ASSERT_EQ(t.Events().size(), 5u);
    const auto& e = t.Events();
    EXPECT_EQ(e[0].kind, TimelineEvent::Kind::WalkTo);
    EXPECT_EQ(e[0].target, "pad_saw");
    // The first goal gives no timeout and gets 60 seconds; the second sets its own 4.
    EXPECT_DOUBLE_EQ(e[0].timeout, 60);
    EXPECT_EQ(e[1].kind, TimelineEvent::Kind::TapButton);
    EXPECT_DOUBLE_EQ(e[1].timeout, 4);
    EXPECT_EQ(e[2].condition.kind, GoalCondition::Kind::Count);
    EXPECT_EQ(e[2].condition.id, "shelf_logs");
    EXPECT_EQ(e[2].condition.number, 4);
    // Both comparisons include their bound: >= 4 holds at 4 but not at 3, and <= 20 holds at 20
    // but not at 21.
    EXPECT_TRUE(e[2].condition.Holds(4));
    EXPECT_FALSE(e[2].condition.Holds(3));
    EXPECT_EQ(e[3].condition.kind, GoalCondition::Kind::Balance);
    EXPECT_TRUE(e[3].condition.Holds(20));
    EXPECT_FALSE(e[3].condition.Holds(21));
    EXPECT_EQ(e[4].condition.kind, GoalCondition::Kind::Scene);
    // Extra spaces around and inside the condition are ignored, and the event keeps its source
    // line for later failure messages.
    EXPECT_EQ(e[4].line, 5);

    struct Bad {
        const char* line;
        const char* fragment;
    };
    // Conditions have a narrow grammar: count refuses a plain >, and numbers are whole and
    // unsigned, so -5 and 1e3 both fail. A line may hold one goal, and its timeout must be above
    // 0.
    for (Bad b :
         {Bad{R"({"t": 1, "walk_to": ""})", "field 'walk_to': expected an object id"},
          Bad{R"({"t": 1, "walk_to": 3})", "field 'walk_to': expected an object id"},
          Bad{R"({"t": 1, "tap_button": "b", "at": [1, 2]})", "unknown field 'at' for a 'tap_button' line"},
          Bad{R"({"t": 1, "walk_to": "a", "tap_button": "b"})", "holds both 'walk_to' and 'tap_button'"},
          Bad{R"({"t": 1, "walk_to": "a", "timeout": 0})", "field 'timeout': expected seconds above 0"},
          Bad{R"({"t": 1, "walk_to": "a", "timeout": "soon"})", "field 'timeout'"},
          Bad{R"({"t": 1, "wait_until": "sold pad_saw"})", "unknown condition 'sold'"},
          Bad{R"({"t": 1, "wait_until": "bought"})", "'bought' takes one object id"},
          Bad{R"({"t": 1, "wait_until": "count shelf_logs > 4"})", "'count' reads"},
          Bad{R"({"t": 1, "wait_until": "balance >= -5"})", "'balance': expected a whole number"},
          Bad{R"({"t": 1, "wait_until": "level >= 1e3"})", "'level': expected a whole number"},
          Bad{R"({"t": 1, "wait_until": "scene one"})", "'scene' reads"},
          Bad{R"({"t": 1, "wait_until": ""})", "field 'wait_until'"}}) {
        InputTimeline bad;
        auto error = bad.LoadText(std::string("{\"t\": 0, \"key\": \"S\"}\n") + b.line, "in.jsonl");
        ASSERT_TRUE(error.has_value()) << b.line;
        EXPECT_NE(error->find("in.jsonl:2: "), std::string::npos) << *error;
        EXPECT_NE(error->find(b.fragment), std::string::npos) << *error;
    }
}

// Goals hold the timeline: the lines after one count their time from when it was met.
TEST(InputTimelineTest, GoalsHoldTheLinesAfterThem) {
    struct Waiting : ITimelineGoals {
        int stepsLeft = 0;
        bool cancelled = false;
        void Begin(const TimelineEvent&) override { stepsLeft = 30; }
        GoalProgress Step(eng::Engine&) override {
            return --stepsLeft <= 0 ? GoalProgress::Met() : GoalProgress::Running();
        }
        void Cancel(eng::Engine&) override { cancelled = true; }
        std::string Status() const override { return "still waiting"; }
    } goals;
    eng::Engine engine;
    InputTimeline t;
    ASSERT_FALSE(
        t.LoadText("{\"t\": 1, \"wait_until\": \"balance >= 5\"}\n{\"t\": 1.5, \"key\": \"W\", \"down\": "
                   "true}\n",
                   "g.jsonl"));
    t.SetGoals(&goals);
    double now = 0;
    // Time moves on after Apply, so the first frame runs at 0 and now already holds the next
    // frame's time when a loop ends.
    auto frame = [&] {
        engine.input().BeginFrame();
        t.Apply(now, engine);
        now += 0.1;
    };
    while (now < 3.95) frame();  // the goal begins at 1 and is met on its 30th step, at 3.9
    EXPECT_FALSE(engine.input().GetKey(eng::Key::W)) << "the next line waits half a second after the goal";
    while (now < 4.45) frame();
    // The second line is 0.5 after the first in the file, so it falls due at 3.9 + 0.5 = 4.4, the
    // last frame of this loop, instead of at 1.5.
    EXPECT_TRUE(engine.input().GetKey(eng::Key::W));
    EXPECT_TRUE(t.Finished());
    EXPECT_FALSE(t.Failure());

    // Out of time: the run fails naming the line, and the goal lets go.
    InputTimeline late;
    ASSERT_FALSE(late.LoadText("{\"t\": 0, \"walk_to\": \"pad_saw\", \"timeout\": 2}\n", "late.jsonl"));
    late.SetGoals(&goals);
    // Two seconds at 0.1 a frame allow about 20 steps, fewer than the 30 the goal needs, so the
    // timeout comes first.
    for (now = 0; now < 5; now += 0.1) late.Apply(now, engine);
    ASSERT_TRUE(late.Failure());
    // The text in brackets is what Status returned.
    EXPECT_EQ(*late.Failure(), "late.jsonl:1: walk_to 'pad_saw': not met within 2 s (still waiting)");
    EXPECT_TRUE(goals.cancelled);

    // Without a game to run them, a goal line fails the run rather than being skipped.
    InputTimeline alone;
    ASSERT_FALSE(alone.LoadText("{\"t\": 0, \"tap_button\": \"b\"}\n", "alone.jsonl"));
    // No SetGoals call was made, and at time 1 the line at t 0 is already due.
    alone.Apply(1, engine);
    ASSERT_TRUE(alone.Failure());
    EXPECT_NE(alone.Failure()->find("alone.jsonl:1: tap_button 'b': goals need the game"), std::string::npos);
}

namespace {
// Returns the program's exit code, or -1 if the shell did not exit normally. args is pasted into
// the shell command unquoted, so paths in it must hold no spaces.
int RunMill(const std::string& args, std::string* output = nullptr) {
    // The process id keeps test processes running in parallel from sharing a log.
    fs::path log = fs::temp_directory_path() / ("mill-cli-" + std::to_string(::getpid()) + ".txt");
    std::string cmd = std::string(MILL_BINARY_DIR) + "/src/app/mill " + args + " > " + log.string() + " 2>&1";
    int rc = std::system(cmd.c_str());
    // Both output streams went to the log, so error messages are captured too. It has to be read
    // before the removal below.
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
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program reads it.
    std::ofstream(dir / "bad.jsonl") << "{\"t\": 1, \"key\": \"S\"}\n{\"t\": 2, \"stik\": [0, 1]}\n";
    // A bad input file ends with 2, the same code as an unknown argument.
    EXPECT_EQ(RunMill("--headless --frames 5 --data-dir " + (dir / "d").string() + " --input " +
                          (dir / "bad.jsonl").string() + content,
                      &out),
              2);
    EXPECT_NE(out.find("bad.jsonl:2:"), std::string::npos) << out;
    EXPECT_EQ(RunMill("--headless --seconds 1 --data-dir " + (dir / "d").string() + content, &out), 0) << out;
    EXPECT_TRUE(fs::exists(dir / "d" / "Save_0.data"));
    fs::remove_all(dir);
}
