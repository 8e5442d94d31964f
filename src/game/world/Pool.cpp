/*
 * Makes copies of the template, lends them out and takes them back through the idle list. A copy
 * leaves that list when lent and is appended again on return, after its Reset. GetItem makes
 * another batch when the list is empty, and returns null if that batch adds nothing.
 */
#include "world/Pool.h"

#include <typeinfo>
#include <vector>

#include "common/BaseView.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Figure.h"

void Pool::Describe(eng::TypeBuilder<Pool>& b) {
    b.Field("itemCount", &Pool::itemCount).Range(0, 100000).Field("baseView", &Pool::baseView);
}

BaseView* Pool::CreateCopy() {
    if (!baseView) {
        eng::Log::Error("Null prefab");
        return nullptr;
    }
    eng::GameObject* copy = gameObject().GetScene()->Instantiate(baseView->gameObject(), &gameObject());
    BaseView* view = nullptr;
    // The exact type is compared, so a component of a derived or base class on the same object is
    // not taken for the template's view.
    for (auto& c : copy->Components())
        if (typeid(*c) == typeid(*baseView)) {
            view = static_cast<BaseView*>(c.get());
            break;
        }
    ++_created;
    if (!view) return nullptr;
    BuildBodies(*copy);
    view->Init();
    copy->SetActive(false);
    listOfItems.push_back(view);
    return view;
}

void Pool::BuildBodies(eng::GameObject& copy) {
    std::vector<eng::Figure*> figures;
    copy.GetComponentsInChildren(figures, true);
    for (eng::Figure* figure : figures) figure->Build();
    std::vector<eng::Animator*> animators;
    copy.GetComponentsInChildren(animators, true);
    for (eng::Animator* animator : animators) animator->Prepare();
}

void Pool::Init(int itemsCount) {
    if (itemsCount <= 0) return;
    // Room is for all copies, lent ones included: with 50 made and 100 to come it reserves 150, so
    // later returns fit without growing.
    listOfItems.reserve(static_cast<std::size_t>(_created + itemsCount));
    for (int i = 0; i < itemsCount; ++i) CreateCopy();
}

BaseView* Pool::GetItem() {
    if (listOfItems.empty()) Init(100);
    BaseView* item = listOfItems.pop_front();
    if (item) item->gameObject().SetActive(true);
    return item;
}

void Pool::DeSpawn(BaseView* item) {
    if (!item) return;
    item->Reset();
    listOfItems.push_back(item);
    item->gameObject().SetActive(false);
}
