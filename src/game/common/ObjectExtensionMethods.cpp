/*
 * Works on whole scene objects. Showing and hiding let null pass through quietly, while copying
 * and destroying log an error for it. Copy settles the parent, then the scene, and only then
 * instantiates. DestroyGO ends in Destroy, whereas DestroyComponent removes a single component.
 */
#include "common/ObjectExtensionMethods.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

eng::GameObject* ObjectExtensionMethods::Activate(eng::GameObject* object) {
    if (object) object->SetActive(true);
    return object;
}

eng::GameObject* ObjectExtensionMethods::Deactivate(eng::GameObject* object) {
    if (object) object->SetActive(false);
    return object;
}

eng::GameObject* ObjectExtensionMethods::Copy(const eng::GameObject* source, eng::GameObject* parent,
                                              const std::string& name, bool activate) {
    if (!source) {
        eng::Log::Error("Null prefab");
        return nullptr;
    }
    eng::GameObject* under = parent ? parent : source->Parent();
    eng::Engine* engine = source->engine();
    // The parent's scene comes first, so the copy lands where its parent lives; without a parent
    // it goes to the engine's active scene, or to the source's own scene when the source has no
    // engine.
    eng::Scene* scene = under ? under->GetScene() : engine ? engine->ActiveScene() : source->GetScene();
    eng::GameObject* copy = scene->Instantiate(*source, under);
    copy->SetActive(activate);
    if (!name.empty()) copy->SetName(name);
    return copy;
}

void ObjectExtensionMethods::Destroy(eng::GameObject* object, float delay) {
    if (!object) {
        eng::Log::Error("Can't destroy null obj");
        return;
    }
    // A negative delay counts as 0.
    object->Destroy(delay > 0 ? delay : 0);
}

void ObjectExtensionMethods::DestroyComponent(eng::Component* component, float delay) {
    if (!component) {
        eng::Log::Error("Can't destroy null obj");
        return;
    }
    if (delay > 0) {
        // Delayed removal of a single component rides on a routine of its object.
        eng::GameObject& owner = component->gameObject();
        // With an inactive owner the routine is skipped and the component goes at once, whatever
        // the delay.
        if (owner.ActiveInHierarchy()) {
            // Component and delay are parameters because a coroutine keeps those in its frame;
            // captures would die with the temporary lambda before the wait ends.
            component->StartRoutine([](eng::Component* c, float d) -> eng::Routine {
                co_await eng::Wait(d);
                c->DestroySelf();
            }(component, delay));
            return;
        }
    }
    component->DestroySelf();
}

void ObjectExtensionMethods::DestroyGO(eng::Component* component, float delay) {
    if (!component) {
        eng::Log::Error("Can't destroy null component");
        return;
    }
    Destroy(&component->gameObject(), delay);
}

std::vector<eng::GameObject*> ObjectExtensionMethods::GetChildren(const eng::GameObject* object) {
    std::vector<eng::GameObject*> out;
    if (!object) return out;
    // Direct children only, as borrowed pointers that do not keep the objects alive.
    for (auto& c : object->Children()) out.push_back(c.get());
    return out;
}
