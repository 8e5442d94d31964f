// Copies of a template object are made from the type registry: a copy gets every designer field of every
// kind its original has (references into the copied tree pointing at the copy, others kept), and nothing
// else unless its type keeps some runtime state on purpose.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

using namespace eng;

namespace {

enum class Shade : std::int32_t { Pale = 0, Dark = 1 };

// Assets are shared, not copied: a copy must hold the same address as its original.
struct Stock : Asset {};

struct Entry {
    int count = 0;
    std::string label;
    int notes = 0;  // not a designer field: a copied entry starts without
    static void Describe(TypeBuilder<Entry>& b) {
        b.Field("count", &Entry::count).Field("label", &Entry::label);
    }
};

// Sits inside the copied tree, so that a reference to a component, and not just to an object, has
// to be redirected to the copy.
struct Marker : Component {
    int id = 0;
    static void Describe(TypeBuilder<Marker>& b) { b.Field("id", &Marker::id); }
};

// Holds one member for each kind of field a copy must handle: plain values, an enumeration,
// references, a record and lists. Only members named in Describe are copied, so a new kind of
// field needs a member, a line there and a check in the test.
struct Everything : Component {
    int number = 0;
    float ratio = 0;
    bool flag = false;
    std::string text;
    Shade shade = Shade::Pale;
    Vec2 flat;
    Vec3 place;
    Quat turn;
    Color tint;
    GameObject* object = nullptr;
    Marker* marker = nullptr;
    Stock* stock = nullptr;
    Entry entry;
    std::vector<int> numbers;
    std::vector<Entry> entries;
    std::vector<GameObject*> objects;
    int runtime = 0;  // not a designer field
    static void Describe(TypeBuilder<Everything>& b) {
        b.Field("number", &Everything::number)
            .Field("ratio", &Everything::ratio)
            .Field("flag", &Everything::flag)
            .Field("text", &Everything::text)
            .Field("shade", &Everything::shade)
            .Field("flat", &Everything::flat)
            .Field("place", &Everything::place)
            .Field("turn", &Everything::turn)
            .Field("tint", &Everything::tint)
            .Field("object", &Everything::object)
            .Field("marker", &Everything::marker)
            .Field("stock", &Everything::stock)
            .Field("entry", &Everything::entry)
            .Field("numbers", &Everything::numbers)
            .Field("entries", &Everything::entries)
            .Field("objects", &Everything::objects);
    }
};

// The fields of a base class come along with Inherit.
struct Kind : Everything {
    int extra = 0;
    // Inherit brings in the fields that Everything describes, so only the extra one is named here.
    // Without it a copy of this type would lose all the base fields.
    static void Describe(TypeBuilder<Kind>& b) { b.Inherit<Everything>().Field("extra", &Kind::extra); }
};

// Keeps one piece of runtime state in its copies, on purpose.
struct Remembering : Component {
    int seen = 0;
    int copies = 0;
    // Runs on the new copy with the object it was made from. This type describes no fields, so
    // both values can reach a copy only through here. The counter grows by one per generation: 0
    // in the template, 1 in its copy, 2 in a copy of that copy.
    void CopyRuntimeFrom(const Remembering& original) {
        seen = original.seen;
        copies = original.copies + 1;
    }
};

class CopyTest : public ::testing::Test {
  protected:
    // The types have to be registered before anything is instantiated, as copies are made from the
    // registry. The registry is shared by the whole process, so this runs on it again for each
    // test, and the prefix keeps these names apart from those of other types.
    void SetUp() override {
        Enums::Register<Shade>("Shade", {{"Pale", 0}, {"Dark", 1}});
        auto& r = TypeRegistry::Instance();
        r.AddComponent<Marker>("CopyTest.Marker");
        r.AddComponent<Everything>("CopyTest.Everything");
        r.AddComponent<Kind>("CopyTest.Kind");
        r.AddComponent<Remembering>("CopyTest.Remembering");
        engine.SetActiveScene(std::make_unique<Scene>("t", 1));
        scene = engine.ActiveScene();
    }
    Engine engine;
    Scene* scene = nullptr;
};

TEST_F(CopyTest, ACopyHasEveryDesignerFieldOfEveryKindAndNothingElse) {
    Stock stock;
    // Created beside the template and not under it, so references to it must stay unchanged in the
    // copy.
    GameObject* outside = scene->CreateObject("outside");
    GameObject* tmpl = scene->CreateObject("template");
    GameObject* child = scene->CreateObject("child", tmpl);
    Marker* inner = child->AddComponent<Marker>();
    inner->id = 4;
    Kind* k = tmpl->AddComponent<Kind>();
    k->number = 7;
    k->ratio = 2.5f;
    k->flag = true;
    k->text = "seven";
    k->shade = Shade::Dark;
    k->flat = {1, 2};
    k->place = {3, 4, 5};
    k->turn = Quat::Euler({0, 90, 0});
    k->tint = {0.1f, 0.2f, 0.3f, 0.4f};
    k->object = outside;
    k->marker = inner;
    k->stock = &stock;
    // The last value, 9, goes into notes, which is not described. Setting it to something other
    // than 0 lets the test tell a copy made field by field from one of the whole record; the 8s in
    // the list below do the same for list elements.
    k->entry = {5, "five", 9};
    k->numbers = {1, 2, 3};
    k->entries = {{1, "one", 8}, {2, "two", 8}};
    // One object inside the template and one outside, so each element has to be judged by itself:
    // in the copy the first becomes the copy's child and the second stays the same.
    k->objects = {child, outside};
    k->runtime = 11;
    k->extra = 12;
    // Enabled is not described by the type, so this checks that the copy takes the flag from the
    // component itself.
    k->SetEnabled(false);

    GameObject* copy = scene->Instantiate(*tmpl);
    Kind* c = copy->GetComponent<Kind>();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c, k);
    EXPECT_EQ(c->number, 7);
    EXPECT_EQ(c->ratio, 2.5f);
    EXPECT_TRUE(c->flag);
    EXPECT_EQ(c->text, "seven");
    EXPECT_EQ(c->shade, Shade::Dark);
    EXPECT_EQ(c->flat, (Vec2{1, 2}));
    EXPECT_EQ(c->place, (Vec3{3, 4, 5}));
    // Compared with a tolerance because the angle is worked out from a quaternion, which rounds.
    EXPECT_NEAR(c->turn.EulerAngles().y, 90, 1e-3);
    EXPECT_EQ(c->tint.a, 0.4f);
    EXPECT_EQ(c->object, outside) << "a reference outside the copied tree is kept";
    EXPECT_EQ(c->marker, copy->Child(0)->GetComponent<Marker>()) << "one inside points into the copy";
    EXPECT_EQ(c->marker->id, 4);
    EXPECT_EQ(c->stock, &stock);
    EXPECT_EQ(c->entry.count, 5);
    EXPECT_EQ(c->entry.label, "five");
    EXPECT_EQ(c->entry.notes, 0) << "a record is copied field by field";
    EXPECT_EQ(c->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(c->entries.size(), 2u);
    EXPECT_EQ(c->entries[1].label, "two");
    EXPECT_EQ(c->entries[1].notes, 0);
    EXPECT_EQ(c->objects, (std::vector<GameObject*>{copy->Child(0), outside}));
    EXPECT_EQ(c->extra, 12) << "the kind's own field";
    EXPECT_EQ(c->runtime, 0) << "runtime state starts afresh";
    EXPECT_FALSE(c->Enabled()) << "the enabled flag is a designer value too";
}

TEST_F(CopyTest, ATypeMayKeepSomeRuntimeStateInItsCopies) {
    GameObject* tmpl = scene->CreateObject("template");
    tmpl->AddComponent<Remembering>()->seen = 3;
    GameObject* first = scene->Instantiate(*tmpl);
    // Made from the first copy, not from the template, so the count reaches 2; a second copy of
    // the template would show 1.
    GameObject* second = scene->Instantiate(*first);
    EXPECT_EQ(first->GetComponent<Remembering>()->seen, 3);
    EXPECT_EQ(second->GetComponent<Remembering>()->copies, 2);
}

}  // namespace
