/*
 * Brings up the scene's machines in a fixed order and then answers lookups by type. Initialize
 * fills _productions once, and the queries walk that list front to back, so its order decides
 * which production comes first. Before Initialize the list is empty and the queries find nothing.
 */
#include "production/ProductionsController.h"

#include "common/BaseView.h"
#include "platform/core/GameObject.h"
#include "production/BaseProduction.h"
#include "production/IAreaNumbering.h"

void ProductionsController::Describe(eng::TypeBuilder<ProductionsController>& b) {
    b.Field("openers", &ProductionsController::openers);
}

void ProductionsController::Initialize() {
    std::vector<IAreaNumbering*> numbering;
    gameObject().GetComponentsInChildren(numbering, true);
    for (IAreaNumbering* c : numbering) c->Init();

    // Emptied first, so a repeated Initialize keeps no pointers from the earlier one.
    _productions.clear();
    gameObject().GetComponentsInChildren(_productions, true);
    for (BaseProduction* p : _productions) p->Init();

    for (BaseView* opener : openers)
        if (opener) opener->Init();
}

BaseProduction* ProductionsController::GetClosestProduction(ProductionType type,
                                                            const eng::GameObject* target) const {
    if (!target) return nullptr;
    const eng::Vec3 from = target->transform().Position();
    BaseProduction* best = nullptr;
    float bestDistance = 0;
    for (BaseProduction* p : _productions) {
        if (p->productionType != type || !p->IsOpened) continue;
        const float d = eng::Distance(p->transform().Position(), from);
        // The first candidate is accepted at any distance, so bestDistance needs no large starting
        // value. The strict comparison keeps the earlier one on a tie: distances 5, 3, 3 give the
        // second.
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

// Builds a new list on each call, in the order of _productions; it is empty when none of that type
// is open.
std::vector<BaseProduction*> ProductionsController::OpenedProductions(ProductionType type) const {
    std::vector<BaseProduction*> out;
    for (BaseProduction* p : _productions)
        if (p->productionType == type && p->IsOpened) out.push_back(p);
    return out;
}

std::vector<BaseProduction*> ProductionsController::GetAllProductions(ProductionType type) const {
    std::vector<BaseProduction*> out;
    for (BaseProduction* p : _productions)
        if (p->productionType == type) out.push_back(p);
    return out;
}

BaseProduction* ProductionsController::GetProduction(ProductionType type) const {
    for (BaseProduction* p : _productions)
        if (p->productionType == type) return p;
    return nullptr;
}
