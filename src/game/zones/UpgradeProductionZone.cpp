/*
 * Sells the levels of a list of records one at a time, with _upgradeNumber pointing at the record
 * on offer. Init restores that index, the custom step and the amount left to pay; PriceChanged
 * saves each partial payment; Open raises the level, uses up the allowance and moves to the next
 * offer. Index, step and price are saved under _zoneID, while the allowance counters start afresh
 * with the scene.
 */
#include "zones/UpgradeProductionZone.h"

#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "economy/Upgradable.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "zones/ZoneOpener.h"

namespace {

// Looks the icon up by name. An unknown name clears the image, so the icon of the previous record
// cannot remain.
void ShowSprite(eng::Image* image, const std::string& name) {
    if (!image) return;
    const eng::EnumInfo* sprites = eng::Enums::Get<eng::SpriteId>();
    int value = 0;
    image->sprite =
        sprites && sprites->ValueOf(name, value) ? static_cast<eng::SpriteId>(value) : eng::SpriteId::None;
}

}  // namespace

void UpgradeProductionZone::Describe(eng::TypeBuilder<UpgradeProductionZone>& b) {
    b.Inherit<BaseMoneyDrawZone>()
        .Field("zoneToUnlock", &UpgradeProductionZone::zoneToUnlock)
        .Field("openZone", &UpgradeProductionZone::openZone)
        .Field("upgradeItems", &UpgradeProductionZone::upgradeItems)
        .Field("mainImage", &UpgradeProductionZone::mainImage)
        .Field("bonusImage", &UpgradeProductionZone::bonusImage)
        .Field("customUpgrade", &UpgradeProductionZone::customUpgrade)
        .Field("saveZoneID", &UpgradeProductionZone::saveZoneID)
        .Range(0, 1000000);
}

// Null both for an index outside the list and for an empty slot in it, so callers have to check.
Upgradable* UpgradeProductionZone::Offered() const {
    if (_upgradeNumber < 0 || static_cast<std::size_t>(_upgradeNumber) >= upgradeItems.size()) return nullptr;
    return upgradeItems[static_cast<std::size_t>(_upgradeNumber)];
}

int UpgradeProductionZone::OfferedPrice() const {
    const Upgradable* offered = Offered();
    return offered ? offered->Price() : 0;
}

// Leaves the purchase allowance out: UpgradeController asks this first and adds to the allowance
// afterwards.
bool UpgradeProductionZone::IsCanUpgrade() const {
    const Upgradable* offered = Offered();
    if (!offered || !offered->CanUpgrade()) return false;
    return !openZone || openZone->openZone.bought;
}

void UpgradeProductionZone::Init() {
    // The key is settled first because every load below uses it. An opener's id must therefore be
    // final by now, including one written by CleaningZoneController.
    _zoneID = kDefaultZoneID;
    if (openZone) _zoneID = openZone->openZone.zoneID;
    if (saveZoneID != 0) _zoneID = saveZoneID;
    // The further pad is shown once the first record was ever raised; a bought opener keeps itself hidden.
    if (zoneToUnlock) {
        auto* opener = dynamic_cast<ZoneOpener*>(zoneToUnlock);
        if (!opener || !opener->openZone.bought) {
            const bool raised =
                !upgradeItems.empty() && upgradeItems.front() && upgradeItems.front()->Level > 0;
            SetShown(&zoneToUnlock->gameObject(), raised);
        }
    }

    // An index the records no longer reach (the designer shortened the list) starts the order again.
    _upgradeNumber = GameSave::Of(*this).LoadUpgradeKey(_zoneID, static_cast<int>(upgradeItems.size()));
    if (!Offered()) _upgradeNumber = 0;
    _customStep = GameSave::Of(*this).LoadUpgradeCount(_zoneID);
    // A saved 0 means nothing paid yet: the full price.
    const int saved = GameSave::Of(*this).LoadUpgradePrice(_zoneID, OfferedPrice());
    // With a full price of 400, a saved 150 leaves 150 to pay and a saved 0 leaves 400. The full
    // price belongs to the record on offer, so the index has to be restored before this.
    currentPrice = saved == 0 ? OfferedPrice() : saved;

    ShowIcons();
    FillAmount = PaidShare(OfferedPrice(), currentPrice);
    BaseMoneyDrawZone::Init();
    if (!Offered() || !Offered()->CanUpgrade()) SetShown(&gameObject(), false);
}

void UpgradeProductionZone::PriceChanged() {
    FillAmount = PaidShare(OfferedPrice(), currentPrice);
    ShowFill(FillAmount);
    GameSave::Of(*this).SaveUpgradePrice(_zoneID, currentPrice);
}

// The offer just paid for is handled completely before ChooseNext moves the index, since Offered()
// and the price both follow it.
void UpgradeProductionZone::Open() {
    if (customUpgrade.isUpgradeCustom && customUpgrade.isDoubleUpgrade) {
        // Every record goes up, maximum or not.
        for (Upgradable* record : upgradeItems)
            if (record) record->Upgrade();
    } else if (Upgradable* offered = Offered()) {
        offered->Upgrade();
    }
    if (auto* opener = dynamic_cast<ZoneOpener*>(zoneToUnlock); opener && !opener->openZone.bought)
        SetShown(&opener->gameObject(), true);

    ++_allUpgrades;
    // The allowance starts at 1, so the first purchase gives 1 >= 1 and hides the pad; had a
    // trigger raised it to 2 before, the pad would stay. Hiding comes before the event so that a
    // listener can show the pad again.
    if (_allUpgrades >= _shorts) SetShown(&gameObject(), false);
    Raise(OnUpgradeToProcess, this, _allUpgrades);

    ChooseNext();
    GameSave::Of(*this).SaveUpgradeKey(_zoneID, _upgradeNumber);
    PlaySound(GameSoundType::Upgrade);
    BaseMoneyDrawZone::Open();
    // Nothing paid yet of the next offer: the full price on the next start.
    GameSave::Of(*this).SaveUpgradePrice(_zoneID, 0);

    // Tests the new offer, not the one just sold, and overrides the allowance: a pad with
    // purchases left still hides when this record cannot go up.
    if (!Offered() || !Offered()->CanUpgrade())
        SetShown(&gameObject(), false);
    else
        ShowIcons();
}

void UpgradeProductionZone::ChooseNext() {
    const int count = static_cast<int>(upgradeItems.size());
    if (count == 0) return;
    if (!customUpgrade.isUpgradeCustom) {
        // Goes round the list: three records are offered as 0, 1, 2 and then 0 again.
        _upgradeNumber = (_upgradeNumber + 1) % count;
    } else if (customUpgrade.isDoubleUpgrade) {
        // All records rise together, so the first one stands for the set and gives its price.
        _upgradeNumber = 0;
    } else {
        // The step is raised before it is used, so entry 0 is not read here. With three records
        // and the order {0, 2, 1}, the first purchase leads to record 2, the second to record 1,
        // and the third runs past the end and keeps record 1.
        ++_customStep;
        GameSave::Of(*this).SaveUpgradeCount(_zoneID, _customStep);
        const auto& order = customUpgrade.customNumbers;
        if (static_cast<std::size_t>(_customStep) < order.size()) {
            const int next = order[static_cast<std::size_t>(_customStep)];
            // An entry outside the list leaves the offer unchanged, but the step has moved on, so
            // the next purchase tries the following entry.
            if (next >= 0 && next < count) _upgradeNumber = next;
        }
        // Past the end of the order the same record stays on offer, at the price of its next level.
    }
    // Read last because it depends on the index chosen above, and read even when the index stays
    // the same, since the record's level has changed.
    currentPrice = OfferedPrice();
}

void UpgradeProductionZone::ShowIcons() {
    const Upgradable* offered = Offered();
    if (!offered) return;
    ShowSprite(mainImage, offered->sprite);
    ShowSprite(bonusImage, offered->bonusSprite);
}
