/*
 * Checks the object tree of a scene: the order in which searches walk it, lookup by type, copying,
 * reparenting, the revision counter and the order of component hooks. The fixture gives every test
 * a new engine with one active scene, in which the test builds a small tree and then inspects it.
 * Destruction takes effect only at the end of a frame, so tests that destroy something run a frame
 * before they look at the result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

using namespace eng;

namespace {
struct Base : Component {
    int value = 0;
    // Names the field for the type registry; the copy test relies on value arriving in the copy.
    static void Describe(TypeBuilder<Base>& b) { b.Field("value", &Base::value); }
};
struct Derived : Base {};
struct Other : Component {};

// Holds the three forms of reference a copy has to deal with: to an object, to a component and to
// a list of objects.
struct Linker : Component {
    GameObject* target = nullptr;
    Base* base = nullptr;
    std::vector<GameObject*> many;
    static void Describe(TypeBuilder<Linker>& b) {
        b.Field("target", &Linker::target).Field("base", &Linker::base).Field("many", &Linker::many);
    }
};

struct HookLog : Component {
    // Shared by all instances because Awake already runs inside AddComponent, before a caller
    // could set a member on the new component. It must point to a live vector before the first
    // HookLog is added.
    static std::vector<std::string>* log;
    std::string tag;
    static void Describe(TypeBuilder<HookLog>& b) { b.Field("tag", &HookLog::tag); }
    void Awake() override { log->push_back(tag + ":Awake"); }
    void OnEnable() override { log->push_back(tag + ":OnEnable"); }
    void Start() override { log->push_back(tag + ":Start"); }
    void OnDisable() override { log->push_back(tag + ":OnDisable"); }
    void OnEngineDestroy() override { log->push_back(tag + ":Destroy"); }
};
std::vector<std::string>* HookLog::log = nullptr;

// A kind found through a second base, so the part a search returns does not start where the component does.
struct SearchMark {
    virtual ~SearchMark() = default;
    int mark = 0;
};
// Each N makes a type of its own, so a test can have as many kinds as it wants without writing
// them out.
template <int N>
struct Marked : Component, SearchMark {};
template <int N>
struct Plain : Component {};

class HierarchyTest : public ::testing::Test {
  protected:
    // The registry is one instance shared by the tests, while the engine and scene are new for
    // each, so the same types are registered again before every test.
    void SetUp() override {
        engine.SetActiveScene(std::make_unique<Scene>("t", 1));
        scene = engine.ActiveScene();
        TypeRegistry::Instance().AddComponent<Base>("Base");
        TypeRegistry::Instance().AddComponent<Derived>("Derived");
        TypeRegistry::Instance().AddComponent<Linker>("Linker");
    }
    Engine engine;
    // Borrowed from the engine. It stays valid because no test here switches scenes.
    Scene* scene = nullptr;
};
}  // namespace

TEST_F(HierarchyTest, DiscoveryIsDepthFirstParentFirstAndHonoursInactive) {
    // root(a) -> [x(b) -> [y(c)], z(d, inactive) -> [w(e)]], v(f)
    GameObject* root = scene->CreateObject("root");
    auto tag = [](GameObject* o, int v) { o->AddComponent<Base>()->value = v; };
    tag(root, 1);
    GameObject* x = scene->CreateObject("x", root);
    tag(x, 2);
    tag(scene->CreateObject("y", x), 3);
    GameObject* z = scene->CreateObject("z", root);
    tag(z, 4);
    tag(scene->CreateObject("w", z), 5);
    tag(scene->CreateObject("v", root), 6);
    z->SetActive(false);

    auto values = [](const std::vector<Base*>& v) {
        std::vector<int> out;
        for (auto* b : v) out.push_back(b->value);
        return out;
    };
    EXPECT_EQ(values(root->GetComponentsInChildren<Base>(true)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // z (4) drops out and takes w (5) with it, although w itself was never switched off.
    EXPECT_EQ(values(root->GetComponentsInChildren<Base>(false)), (std::vector<int>{1, 2, 3, 6}));
    EXPECT_FALSE(scene->FindByPath("root/z/w")->ActiveInHierarchy());
    EXPECT_TRUE(scene->FindByPath("root/z/w")->ActiveSelf());
}

TEST_F(HierarchyTest, SearchesOverManyCopiesOfManyKindsFindEveryPartWhereItLies) {
    // More kinds than a search remembers at once, repeated over many objects, some with the marker and some
    // without: each found part is the one a cast gives, in walk order.
    GameObject* root = scene->CreateObject("root");
    std::vector<SearchMark*> expected;
    int next = 0;
    auto addKinds = [&]<int... N>(GameObject * o, std::integer_sequence<int, N...>) {
        auto add = [&]<int K>(std::integral_constant<int, K>) {
            // Of the 48 kinds, the 16 divisible by 3 carry no marker and the other 32 do, so 30
            // objects give 960 marks.
            if (K % 3 == 0) {
                o->AddComponent<Plain<K>>();
            } else {
                auto* m = o->AddComponent<Marked<K>>();
                m->mark = ++next;
                // The conversion to SearchMark shifts the pointer to that base, and the searches
                // must return this shifted address, not the start of the component.
                expected.push_back(m);
            }
        };
        (add(std::integral_constant<int, N>{}), ...);
    };
    for (int i = 0; i < 30; ++i) {
        // o0 goes under root and is its child 0 from then on, so the odd ones land under o0 and
        // the even ones beside it. Starting with an even index matters, as root has no child to
        // ask for yet.
        GameObject* o = scene->CreateObject("o" + std::to_string(i), i % 2 == 0 ? root : root->Child(0));
        addKinds(o, std::make_integer_sequence<int, 48>{});
    }
    std::vector<SearchMark*> viaObject = root->GetComponentsInChildren<SearchMark>(true);
    std::vector<SearchMark*> viaScene = scene->FindAll<SearchMark>(true);
    // The walk puts the children of o0 before the later children of root.
    std::vector<SearchMark*> byWalk;
    std::vector<const GameObject*> stack{root};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->Components())
            if (auto* m = dynamic_cast<SearchMark*>(c.get())) byWalk.push_back(m);
        // Pushed in reverse so that the first child is popped first, which gives parent first,
        // then children in sibling order.
        for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) stack.push_back(it->get());
    }
    // Only the sizes are compared, since expected is in order of creation: o2 was made before o3,
    // but the walk meets o3 first, under o0.
    ASSERT_EQ(byWalk.size(), expected.size());
    EXPECT_EQ(viaObject, byWalk);
    // The whole scene gives the same list because root is its only top-level object.
    EXPECT_EQ(viaScene, byWalk);
    for (SearchMark* m : viaObject) EXPECT_GT(m->mark, 0);
    // 1 is not divisible by 3, so no object received a Plain<1>, while each of the 30 has a
    // Plain<3>.
    EXPECT_TRUE(root->GetComponentsInChildren<Plain<1>>(true).empty());
    EXPECT_EQ(root->GetComponentsInChildren<Plain<3>>(true).size(), 30u);
}

TEST_F(HierarchyTest, RevisionCountsChangesOfShapeOnly) {
    GameObject* a = scene->CreateObject("a");
    GameObject* b = scene->CreateObject("b", a);
    GameObject* c = scene->CreateObject("c", a);
    Base* doomed = a->AddComponent<Base>();
    struct Case {
        const char* what;
        std::function<void()> act;
        bool reshapes;
    };
    // The cases run in this order on one tree and build on each other. Once d is made and c has
    // moved under b, a holds b and d, so Child(1) is d and index 0 is a real change. Destroying b
    // leaves a alone, so doomed is still there for the last case.
    const std::vector<Case> cases = {
        {"make an object", [&] { scene->CreateObject("d", a); }, true},
        {"add a component", [&] { b->AddComponent<Base>(); }, true},
        {"copy a tree", [&] { scene->Instantiate(*a); }, true},
        {"move an object", [&] { c->SetParent(b); }, true},
        {"reorder siblings", [&] { a->Child(1)->SetSiblingIndex(0); }, true},
        {"switch an object off", [&] { b->SetActive(false); }, false},
        {"move it in space",
         [&] {
             b->transform().SetLocalPosition({1, 2, 3});
         },
         false},
        {"destroy an object",
         [&] {
             // Destroy only marks the object; the frame that follows carries it out, so the
             // revision is compared after that.
             b->Destroy();
             engine.Frame(0.01f);
         },
         true},
        {"remove a component",
         [&] {
             doomed->DestroySelf();
             engine.Frame(0.01f);
         },
         true},
    };
    for (const Case& k : cases) {
        // Read anew for each case, so a change is never credited to the wrong one. Reshaping must
        // raise the number, by however much.
        std::uint64_t before = scene->Revision();
        k.act();
        if (k.reshapes)
            EXPECT_GT(scene->Revision(), before) << k.what;
        else
            EXPECT_EQ(scene->Revision(), before) << k.what;
    }
}

TEST_F(HierarchyTest, ExactKindDiffersFromSubclassLookup) {
    GameObject* o = scene->CreateObject("o");
    // The subclass goes on first on purpose: with Base first, both lookups would return the same
    // component and the test could not tell them apart.
    o->AddComponent<Derived>()->value = 7;
    o->AddComponent<Base>()->value = 8;
    ASSERT_NE(o->GetComponent<Base>(), nullptr);
    EXPECT_EQ(o->GetComponent<Base>()->value, 7);  // first that is a Base, subclass included
    ASSERT_NE(o->GetComponentExact<Base>(), nullptr);
    EXPECT_EQ(o->GetComponentExact<Base>()->value, 8);
    EXPECT_EQ(o->GetComponentExact<Derived>()->value, 7);
    EXPECT_EQ(o->GetComponent<Other>(), nullptr);
}

TEST_F(HierarchyTest, CopyRemapsReferencesInsideAndKeepsOutside) {
    GameObject* outside = scene->CreateObject("outside");
    GameObject* tmpl = scene->CreateObject("template");
    GameObject* child = scene->CreateObject("child", tmpl);
    Base* childBase = child->AddComponent<Base>();
    childBase->value = 3;
    Linker* link = tmpl->AddComponent<Linker>();
    link->target = child;
    link->base = childBase;
    // One object inside the copied tree, one outside it and the root itself, in an order the copy
    // must keep.
    link->many = {child, outside, tmpl};
    // Switched off before copying, so that the copy is seen to take over the inactive state as
    // well.
    tmpl->SetActive(false);

    GameObject* parent = scene->CreateObject("parent");
    GameObject* copy = scene->Instantiate(*tmpl, parent);
    ASSERT_NE(copy, tmpl);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_FALSE(copy->ActiveSelf());
    Linker* copied = copy->GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    GameObject* copiedChild = copy->Child(0);
    EXPECT_EQ(copied->target, copiedChild);
    EXPECT_EQ(copied->base, copiedChild->GetComponent<Base>());
    EXPECT_EQ(copied->base->value, 3);
    // The child and the root are replaced by their copies, while outside is not part of the copied
    // tree and stays the same object.
    EXPECT_EQ(copied->many, (std::vector<GameObject*>{copiedChild, outside, copy}));
    // The template is untouched.
    EXPECT_EQ(link->target, child);
}

TEST_F(HierarchyTest, HooksRunInOrderAndCopiesWaitUntilComplete) {
    std::vector<std::string> log;
    HookLog::log = &log;
    TypeRegistry::Instance().AddComponent<HookLog>("HookLog");
    GameObject* o = scene->CreateObject("o");
    o->AddComponent<HookLog>()->tag = "";  // tag set after Awake: expect ":Awake"
    EXPECT_EQ(log, (std::vector<std::string>{":Awake", ":OnEnable"}));
    // Start does not run when the component is added but waits for the first frame.
    engine.Frame(0.016f);
    EXPECT_EQ(log.back(), ":Start");
    log.clear();
    o->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{":OnDisable"}));
    log.clear();
    o->Destroy();
    EXPECT_TRUE(log.empty());  // deferred to the end of the frame
    engine.Frame(0.016f);
    // No second OnDisable: the object was already inactive when it was destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{":Destroy"}));
    EXPECT_EQ(scene->FindByPath("o"), nullptr);
}

TEST_F(HierarchyTest, ReparentKeepsWorldPlacement) {
    GameObject* a = scene->CreateObject("a");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalRotation(Quat::Euler({0, 90, 0}));
    GameObject* b = scene->CreateObject("b");
    b->transform().SetPosition({10, 0, 5});
    // With true the world position must stay, so the local one has to be worked out again from the
    // new parent's position and rotation.
    b->SetParent(a, true);
    Vec3 p = b->transform().Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    // +90 degrees about Y turns forward toward +X: the local offset (0,0,5) in world is +X 5 → local
    // (-5,0,0).
    EXPECT_NEAR(b->transform().LocalPosition().x, -5, 1e-4);
}
