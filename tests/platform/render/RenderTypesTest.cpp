/*
 * Checks that the render components can be described, copied and looked up through the engine. One
 * test registers the types and compares a table of component fields with what the type registry
 * reports, then looks up a plain record and an enum. The other builds a scene holding a mesh and a
 * camera, instantiates a copy, and follows the set of enabled renderers as objects are copied,
 * switched off and destroyed. Both register the types first, because lookup and copying rely on
 * the registry.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"

using namespace eng;

namespace {

TEST(RenderTypes, DesignerFieldsAndShapeNamesAreRegistered) {
    RegisterRenderTypes();
    RegisterRenderTypes();  // again is harmless
    auto& registry = TypeRegistry::Instance();
    struct Expect {
        const char* type;
        const char* field;
        FieldKind kind;
    };
    const Expect fields[] = {
        {"MeshRenderer", "mesh", FieldKind::Enum},
        {"MeshRenderer", "color", FieldKind::Color},
        {"MeshRenderer", "size", FieldKind::Vec3},
        {"MeshRenderer", "castShadow", FieldKind::Bool},
        {"MeshRenderer", "highlight", FieldKind::Bool},
        {"Camera", "size", FieldKind::Float},
        {"Camera", "priority", FieldKind::Int},
        {"Camera", "clearColor", FieldKind::Color},
        {"Light", "ambient", FieldKind::Color},
        {"Light", "intensity", FieldKind::Float},
        {"PoseRig", "leftArm", FieldKind::ObjectRef},
        {"PoseRig", "rightLeg", FieldKind::ObjectRef},
        {"PoseRig", "head", FieldKind::ObjectRef},
        {"PoseRig", "animator", FieldKind::ComponentRef},
        {"PoseRig", "rigWeights", FieldKind::ComponentRef},
        {"PoseRig", "carryLayer", FieldKind::String},
        {"PoseRig", "settings", FieldKind::Record},
    };
    // A missing type or field ends the test, since its pointer is read on the next line. A wrong
    // kind fails just its own row and the loop goes on.
    for (const Expect& e : fields) {
        SCOPED_TRACE(std::string(e.type) + "." + e.field);
        const TypeInfo* t = registry.FindByName(e.type);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isComponent);
        const FieldInfo* f = t->FindField(e.field);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->kind, e.kind);
    }
    const TypeInfo* settings = registry.FindByName("PoseSettings");
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->FindField("carryAngle"), nullptr);
    EXPECT_EQ(settings->FindField("carryAngle")->kind, FieldKind::Float);
    const EnumInfo* kinds = Enums::Get<MeshKind>();
    ASSERT_NE(kinds, nullptr);
    int value = -1;
    ASSERT_TRUE(kinds->ValueOf("Capsule", value));
    EXPECT_EQ(value, static_cast<int>(MeshKind::Capsule));
    EXPECT_STREQ(Enums::Name(MeshKind::Plane), "Plane");
}

TEST(RenderTypes, CopiesCarryDesignValuesAndJoinTheDrawnSetOnTheirOwn) {
    RegisterRenderTypes();  // copying goes through the registry
    Engine engine;
    engine.SetActiveScene(std::make_unique<Scene>("copies", 1));
    Scene& s = *engine.ActiveScene();
    GameObject* source = s.CreateObject("Log");
    auto* r = source->AddComponent<MeshRenderer>();
    r->mesh = MeshKind::Cylinder;
    r->color = {0.5f, 0.3f, 0.1f, 1};
    r->size = {0.4f, 1.5f, 0.4f};
    source->AddComponent<Camera>()->priority = 3;
    ASSERT_EQ(MeshRenderer::Enabled(engine).size(), 1u);

    GameObject* copy = s.Instantiate(*source);
    auto* rc = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->mesh, MeshKind::Cylinder);
    EXPECT_EQ(rc->size, Vec3(0.4f, 1.5f, 0.4f));
    EXPECT_EQ(copy->GetComponent<Camera>()->priority, 3);
    EXPECT_EQ(MeshRenderer::Enabled(engine).size(), 2u);

    // Switching the object off takes its renderer out of the set though the component still
    // exists, so the entry left must be the copy's. Both cameras have priority 3, so the main
    // camera moves to the copy because the source is inactive.
    source->SetActive(false);
    ASSERT_EQ(MeshRenderer::Enabled(engine).size(), 1u);
    EXPECT_EQ(MeshRenderer::Enabled(engine)[0], rc);
    EXPECT_EQ(Camera::Main(engine), copy->GetComponent<Camera>());
    // The set is read after a frame has run, which gives the engine its chance to finish the
    // destruction. The source is still switched off, so nothing remains.
    copy->Destroy();
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(MeshRenderer::Enabled(engine).empty());
}

}  // namespace
