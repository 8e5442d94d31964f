/*
 * Pairs the object helpers with templates that take a component and act on the object it sits on.
 * The templates return the caller's own component type, so calls can be chained without a cast,
 * and null comes back as null. For a plain GameObject pointer the non-template overload wins.
 */
#pragma once
// Show, hide, copy and destroy helpers for scene objects, with the messages the game logs on misuse.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

struct ObjectExtensionMethods {
    static eng::GameObject* Activate(eng::GameObject* object);
    static eng::GameObject* Deactivate(eng::GameObject* object);
    template <class C>
    static C* Activate(C* component) {
        return SetActive(component, true);
    }
    template <class C>
    static C* Deactivate(C* component) {
        return SetActive(component, false);
    }
    template <class C>
    static C* SetActive(C* component, bool active) {
        if (component) component->gameObject().SetActive(active);
        return component;
    }
    // Null counts as inactive, so callers need no check of their own.
    static bool IsActivate(const eng::Component* component) {
        return component && component->gameObject().ActiveInHierarchy();
    }
    template <class C>
    static C* SetParent(C* component, eng::GameObject* parent, bool worldPositionStays) {
        if (component) component->gameObject().SetParent(parent, worldPositionStays);
        return component;
    }

    // A copy under `parent` (beside the source when null), active as asked, renamed unless `name` is empty.
    static eng::GameObject* Copy(const eng::GameObject* source, eng::GameObject* parent,
                                 const std::string& name, bool activate);
    template <class C>
    static C* Copy(const C* source, eng::GameObject* parent, const std::string& name, bool activate) {
        if (!source) {
            // The null is handed on so that the object form logs the error; the cast names that
            // overload.
            Copy(static_cast<const eng::GameObject*>(nullptr), parent, name, activate);
            return nullptr;
        }
        // The unit copied is the component's object, and the result is the C found on the copy, or
        // null when it has none.
        eng::GameObject* copy = Copy(&source->gameObject(), parent, name, activate);
        return copy ? copy->GetComponent<C>() : nullptr;
    }

    static void Destroy(eng::GameObject* object, float delay = 0);
    static void DestroyComponent(eng::Component* component, float delay = 0);
    static void DestroyGO(eng::Component* component, float delay = 0);

    static std::vector<eng::GameObject*> GetChildren(const eng::GameObject* object);
    // The null test comes first, so the string is read only when there is one.
    static bool IsNullOrEmpty(const std::string* s) { return !s || s->empty(); }
};
