/*
 * Checks that the project's content loads and that faults in it are reported precisely. Each test
 * works on its own copy of the content folder, overwrites files there and opens the copy through a
 * fresh Content. Validation tests read the returned error texts, while the prefab test builds a
 * scene and inspects its objects. The copy is deleted after each test, so the source content is
 * never changed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "App.h"
#include "platform/content/Content.h"
#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"
#include "world/PointView.h"

namespace fs = std::filesystem;

namespace {
// A copy of the real content in a temporary folder, so a test can break one file.
class ContentTest : public ::testing::Test {
  protected:
    // The folder name includes the test's name, so different tests do not share a folder. A
    // repeated run can arrive at the same name, so whatever an aborted run left there is removed
    // before copying.
    void SetUp() override {
        RegisterAllTypes();
        dir = fs::temp_directory_path() /
              ("mill-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::copy(fs::path(MILL_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Replaces the whole file if it exists. The temporary stream is closed at the end of the
    // statement, so the text is on disk before Content reads it.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }
    // A file that cannot be opened yields an empty string, not an error.
    std::string Read(const std::string& rel) {
        std::ifstream in(dir / rel);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};
}  // namespace

TEST_F(ContentTest, ShippedContentIsValid) {
    eng::Content content;
    content.Open(dir.string());
    EXPECT_EQ(content.ValidateAll(), std::vector<std::string>{});
}

TEST_F(ContentTest, FaultsNameFileObjectAndField) {
    // The objects text is the JSON array put into the broken scene. The fragments must all occur
    // in the one error message, in no particular order.
    struct Case {
        const char* what;
        std::string objects;
        std::vector<std::string> fragments;
    };
    // Each case holds a single fault, because the loop below accepts exactly one error. The names
    // in the expected texts are misspelt on purpose and must be quoted back as written.
    std::vector<Case> cases = {
        {"broken reference",
         R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "ComponentInitializer", "Root": "nowhere"}]}]}])",
         {"scenes/Broken.json", "object 'A/B'", "field 'ComponentInitializer.Root'", "nowhere"}},
        {"unknown enumeration name",
         R"([{"name": "P", "components": [{"type": "PointView", "_type": "CashQeue"}]}])",
         {"object 'P'", "field 'PointView._type'", "unknown PointType 'CashQeue'"}},
        {"unknown enumeration number",
         R"([{"name": "P", "components": [{"type": "PointView", "_type": 99}]}])",
         {"field 'PointView._type'", "number 99"}},
        {"unknown field",
         R"([{"name": "P", "components": [{"type": "PointView", "_kind": "None"}]}])",
         {"field 'PointView._kind'", "unknown field"}},
        {"unknown component",
         R"([{"name": "P", "components": [{"type": "PointViw"}]}])",
         {"object 'P'", "unknown component type 'PointViw'"}},
        {"wrong value type", R"([{"name": "P", "position": [1, 2]}])", {"object 'P'", "field 'position'"}},
        {"duplicate id",
         R"([{"name": "P", "id": "x"}, {"name": "Q", "id": "x"}])",
         {"object 'Q'", "used twice"}},
        {"component added to a missing child",
         R"([{"name": "R", "prefab": "prefabs/Saw.json", "addComponents": {"Inptu": [{"type": "PointView"}]}}])",
         {"object 'R'", "field 'addComponents.Inptu'", "no child 'Inptu'"}},
        {"unknown field of an added component",
         R"([{"name": "R", "prefab": "prefabs/Saw.json", "addComponents": {"Input": [{"type": "PointView", "_kind": 1}]}}])",
         {"object 'R/Input'", "field 'PointView._kind'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("scenes/Broken.json", R"({"name": "Broken", "objects": )" + c.objects + "}");
        std::string project = Read("project.json");
        std::string patched = project;
        // The quoted path is 18 characters long, 16 for scenes/Map0.json and two for the quotes,
        // so the entry is replaced by itself followed by the broken scene. If the entry were not
        // there, find would return npos and replace would throw, ending the test.
        patched.replace(patched.find("\"scenes/Map0.json\""), 18,
                        "\"scenes/Map0.json\", \"scenes/Broken.json\"");
        Write("project.json", patched);
        eng::Content content;
        content.Open(dir.string());
        auto errors = content.ValidateAll();
        // Restored before the assertion, which may leave the test, and before the next case reads
        // the project file again. Otherwise the broken scene would be listed once more with each
        // case.
        Write("project.json", project);
        // This has to stop the test, since the next line reads the first error and an empty list
        // has none.
        ASSERT_EQ(errors.size(), 1u);
        for (const auto& f : c.fragments) EXPECT_NE(errors[0].find(f), std::string::npos) << errors[0];
    }
}

TEST_F(ContentTest, InvalidJsonReportsTheLine) {
    // The fourth line is {"name": }, where the closing brace stands at column 10 in place of a
    // value.
    Write("scenes/Map0.json", "{\n\"name\": \"x\",\n\"objects\": [\n{\"name\": }\n]}");
    eng::Content content;
    content.Open(dir.string());
    auto errors = content.ValidateAll();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("scenes/Map0.json: invalid JSON at line 4, column 10: syntax error"),
              std::string::npos)
        << errors[0];
}

TEST_F(ContentTest, PrefabInstancesGetScopedReferencesAndOverrides) {
    // The id belongs to the template, yet two instances of it can stand in one scene without the
    // duplicate id fault that two plain objects would cause.
    Write("prefabs/Marker.json", R"({"name": "Marker", "children": [
        {"name": "Spot", "id": "spot", "components": [{"type": "PointView", "_type": "ClaimPoint"}]}]})");
    // An override key is the child's name, a colon and the component type. It changes only the
    // first instance, whose point becomes a DrawPoint while the second keeps the template's
    // ClaimPoint. The ids entry gives the second instance's child a name the whole scene can look
    // up.
    Write("scenes/Map0.json", R"({"name": "M", "objects": [
        {"name": "One", "id": "one", "prefab": "prefabs/Marker.json", "position": [1, 0, 0],
         "overrides": {"Spot:PointView": {"_type": "DrawPoint"}}},
        {"name": "Two", "prefab": "prefabs/Marker.json", "ids": {"Spot": "second_spot"},
         "addComponents": {"Spot": [{"type": "PointView", "_type": "SpawnPoint"}]}}]})");
    eng::Engine engine;
    eng::Content content;
    content.Open(dir.string());
    auto scene = content.BuildScene(1);
    auto* one = scene->FindByPath("One/Spot")->GetComponent<PointView>();
    auto* two = scene->FindByPath("Two/Spot")->GetComponent<PointView>();
    EXPECT_EQ(one->Type(), PointType::DrawPoint);
    EXPECT_EQ(two->Type(), PointType::ClaimPoint);
    EXPECT_EQ(scene->FindById("second_spot"), &two->gameObject());
    // A component added to one instance's child is that instance's alone.
    std::vector<PointView*> twoPoints, onePoints;
    scene->FindByPath("Two/Spot")->GetComponentsInChildren(twoPoints);
    scene->FindByPath("One/Spot")->GetComponentsInChildren(onePoints);
    // The template's own component comes first and the added one second, so index 1 is the
    // SpawnPoint.
    ASSERT_EQ(twoPoints.size(), 2u);
    EXPECT_EQ(twoPoints[1]->Type(), PointType::SpawnPoint);
    EXPECT_EQ(onePoints.size(), 1u);
    EXPECT_FLOAT_EQ(scene->FindByPath("One")->transform().Position().x, 1.0f);
    // The template itself is never part of the scene.
    EXPECT_NE(content.Prefab("prefabs/Marker.json")->GetScene(), scene.get());
}
