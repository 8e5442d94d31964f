/*
 * Runs the tutorial as a list of configs, each paired by index with a target from the list sorted
 * by ID. StartTutorial reads the kept step and listens to the targets still ahead; a target's
 * action leads through NextStep to RunNextStep, which finishes the tutorial, waits for a manual
 * start, or lets ShowStep set up camera, spawn point, arrow and prompt. The current step is held
 * in the session for this run and in the preferences for the next one.
 */
#include "tutorial/TutorialMain.h"

#include <algorithm>

#include "common/GameSession.h"
#include "economy/GameSave.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/stores/GameStores.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/CameraController.h"
#include "services/AnalyticsEvents.h"
#include "tutorial/ArrowRotater.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialTarget.h"
#include "world/Container.h"

void TutorialMain::Describe(eng::TypeBuilder<TutorialMain>& b) {
    b.Field("root", &TutorialMain::root)
        .Field("tutorialObject", &TutorialMain::tutorialObject)
        .Field("tutorialText", &TutorialMain::tutorialText)
        .Field("spriteImage", &TutorialMain::spriteImage)
        .Field("arrow", &TutorialMain::arrow)
        .Field("cameraController", &TutorialMain::cameraController)
        .Field("arrowRotater", &TutorialMain::arrowRotater)
        .Field("configs", &TutorialMain::configs)
        .MaxItems(1000)
        .Field("spawnPoint", &TutorialMain::spawnPoint)
        .Field("newSpawnPoint", &TutorialMain::newSpawnPoint)
        .Field("lastSpawnPoint", &TutorialMain::lastSpawnPoint);
}

int TutorialMain::Step() const {
    return GameSession::Of(*this).tutorialStep;
}

bool TutorialMain::Finished() const {
    return Step() >= StepCount();
}

// A negative step must not get through, because StartTutorial and RunNextStep cast the step to
// std::size_t and would index far outside the lists. A value of StepCount or more passes unchanged
// and means finished.
int TutorialMain::KeptStep() const {
    auto& preferences = eng::GameStores::Of(RunningEngine()).preferences();
    const int step = preferences.GetInt(TutorialName, 0);
    if (step >= 0) return step;
    eng::Log::Warning(std::string("preference ") + TutorialName + " holds " + std::to_string(step) +
                      ", below the first step: the tutorial starts from its first step");
    return 0;
}

void TutorialMain::ResumeStep() {
    auto& preferences = eng::GameStores::Of(RunningEngine()).preferences();
    // Without a tutorial key, a non-zero first-money entry for the current map counts as having
    // finished the tutorial. An existing key, even one holding 0, is left alone.
    if (!preferences.HasKey(TutorialName) &&
        preferences.GetInt(GameSave::FirstMoneyKey(GameSave::Of(*this).GetMapId()), 0) != 0)
        preferences.SetInt(TutorialName, StepCount());
    GameSession::Of(*this).tutorialStep = KeptStep();
}

void TutorialMain::StartTutorial() {
    _started = true;
    RememberLayout();
    const int step = KeptStep();
    GameSession::Of(*this).tutorialStep = step;
    _waiting = false;
    _actions.clear();
    _manualStarts.clear();
    // A finished tutorial only hides its parts here. Going on to RunNextStep would send the
    // finishing event again at each start.
    if (step >= StepCount()) {
        ShowPanel(false);
        ShowArrow(false);
        return;
    }

    _targets.clear();
    if (root) root->GetComponentsInChildren(_targets, true);
    // Steps find their target by position in this sorted list, while NextStep and ManualStart go
    // by the id the target reports. The two must agree: the target at index 3 has to report 3.
    // Equal IDs keep the order in which they were collected.
    std::stable_sort(_targets.begin(), _targets.end(),
                     [](const TutorialTarget* a, const TutorialTarget* b) { return a->ID < b->ID; });
    if (static_cast<int>(_targets.size()) < StepCount())
        eng::Log::Error("TutorialMain: " + std::to_string(StepCount()) + " steps but " +
                        std::to_string(_targets.size()) + " tutorial targets under '" +
                        (root ? root->Name() : std::string("(no root)")) +
                        "': the steps without a target never complete");

    // Only the targets from the resumed step on listen; the earlier ones are done.
    _actions.resize(_targets.size());
    _manualStarts.resize(_targets.size());
    // Slots keep the index of their target: resuming at step 2 with 5 targets connects 2, 3 and 4
    // and leaves 0 and 1 unconnected.
    for (std::size_t k = static_cast<std::size_t>(step); k < _targets.size(); ++k) {
        TutorialTarget* target = _targets[k];
        target->SetupAction();
        // The connection cuts itself before moving on, so a target that fires its action again
        // does not advance the tutorial twice.
        _actions[k] = target->OnTutorialAction.Add([this, k](TutorialTarget* t, int id) {
            _actions[k].Disconnect();
            NextStep(t, id);
        });
        _manualStarts[k] = target->OnManualStart.Add([this, k](TutorialTarget* t, int id) {
            _manualStarts[k].Disconnect();
            ManualStart(t, id);
        });
    }
    ShowArrow(true);
    RunNextStep(step);
}

void TutorialMain::RunNextStep(int i) {
    // This check has to come first, since the code below indexes configs with i.
    if (i >= StepCount()) {
        // Written directly and not through RecordStep, so leaving the last step sends the
        // FinishedName event without that step's own name as well.
        eng::GameStores::Of(RunningEngine()).preferences().SetInt(TutorialName, i);
        // Past the last step nothing is current any more: no stack highlights its arrivals.
        GameSession::Of(*this).tutorialStep = i;
        AnalyticsEvents::TutorialSteps(RunningEngine(), FinishedName);
        ShowArrow(false);
        ShowPanel(false);
        _waiting = false;
        return;
    }
    GameSession::Of(*this).tutorialStep = i;
    // Recorded before the wait below, so a player who quits while waiting resumes at this step.
    RecordStep(i);

    if (configs[static_cast<std::size_t>(i)].manualStart) {
        TutorialTarget* target = TargetOf(i);
        Container* stack = target ? target->WatchedContainer() : nullptr;
        if (stack && target->WaitsForManualStart() && !stack->IsEmpty()) {
            // What the step waits for is already there: point at it now.
            target->DropManualStart();
            stack->HighLight();
        } else {
            // Prompt and arrow stay hidden until the target's OnManualStart reaches ShowStep,
            // which clears this flag.
            _waiting = true;
            ShowPanel(false);
            ShowArrow(false);
            return;
        }
    }
    ShowStep(i);
}

// Reached straight from RunNextStep or later through ManualStart with an id from the target, hence
// the range check. Recording the step again is harmless: RecordStep returns early when the step is
// already held.
void TutorialMain::ShowStep(int i) {
    if (i < 0 || i >= StepCount()) return;
    _waiting = false;
    GameSession::Of(*this).tutorialStep = i;
    RecordStep(i);
    const TutorialConfig& config = configs[static_cast<std::size_t>(i)];
    TutorialTarget* target = TargetOf(i);

    if (config.cameraMove && cameraController && arrow)
        cameraController->FollowTarget(&arrow->gameObject(), kCameraReturn, {}, kCameraDelay);
    if (config.customEvent.needCustom && spawnPoint) {
        eng::GameObject* place = config.customEvent.id == 1 ? newSpawnPoint : lastSpawnPoint;
        if (place) spawnPoint->transform().SetPosition(place->transform().Position());
    }
    ShowArrow(config.needArrow && target);

    if (tutorialText) tutorialText->SetText(config.text);
    ShowPanel(!config.text.empty());
    const bool withPicture = spriteImage && config.sprite != eng::SpriteId::None;
    if (spriteImage) {
        if (withPicture) spriteImage->sprite = config.sprite;
        spriteImage->gameObject().SetActive(withPicture);
    }
    // Has to follow the new text, because the fit measures the label's preferred size.
    FitPanel(withPicture);

    if (arrow) arrow->SetTarget(target);
    if (target && target->needActivateOnStep) target->gameObject().SetActive(true);
}

void TutorialMain::NextStep(TutorialTarget* /*target*/, int i) {
    // The id names the step just completed: an action reporting 2 starts step 3.
    RunNextStep(i + 1);
}

void TutorialMain::ManualStart(TutorialTarget* /*target*/, int i) {
    ShowStep(i);
}

// Reports the step being left, not the one being entered: with 2 held and i = 3, the event carries
// the name of step 2 and 3 is stored. A missing key reads as -1, so the first step recorded is
// stored without an event.
void TutorialMain::RecordStep(int i) {
    auto& preferences = eng::GameStores::Of(RunningEngine()).preferences();
    const int held = preferences.HasKey(TutorialName) ? preferences.GetInt(TutorialName, 0) : -1;
    if (held == i) return;
    if (held >= 0 && held < StepCount())
        AnalyticsEvents::TutorialSteps(RunningEngine(), configs[static_cast<std::size_t>(held)].tutorialText);
    preferences.SetInt(TutorialName, i);
}

TutorialTarget* TutorialMain::TargetOf(int step) const {
    // Null when there are fewer targets than steps; callers have to allow for it.
    if (step < 0 || step >= static_cast<int>(_targets.size())) return nullptr;
    return _targets[static_cast<std::size_t>(step)];
}

void TutorialMain::ShowPanel(bool shown) {
    if (tutorialObject) tutorialObject->SetActive(shown);
}

void TutorialMain::ShowArrow(bool shown) {
    if (arrow) arrow->gameObject().SetActive(shown);
    if (arrowRotater) arrowRotater->gameObject().SetActive(shown);
}

void TutorialMain::RememberLayout() {
    // The layout is read only once, because FitPanel overwrites these sizes and a second reading
    // would take a fitted panel for the designed one.
    if (_layoutKnown) return;
    _layoutKnown = true;
    _panelRect = tutorialObject ? tutorialObject->GetComponent<eng::RectTransform>() : nullptr;
    _labelRect = tutorialText ? tutorialText->gameObject().GetComponent<eng::RectTransform>() : nullptr;
    if (!_panelRect || !_labelRect) return;
    // The label stretches over the panel: its size delta holds the insets (negative).
    _panelSize = _panelRect->sizeDelta;
    _labelInset = {-_labelRect->sizeDelta.x, -_labelRect->sizeDelta.y};
    _labelOffset = _labelRect->AnchoredPosition();
    // The room is the picture's width plus its x position: 80 wide at 10 gives 90.
    if (spriteImage) {
        if (auto* picture = spriteImage->gameObject().GetComponent<eng::RectTransform>())
            _pictureRoom = picture->sizeDelta.x + picture->AnchoredPosition().x;
    }
}

void TutorialMain::FitPanel(bool withPicture) {
    if (!_panelRect || !_labelRect || !tutorialText) return;
    const float room = withPicture ? _pictureRoom : 0;
    const float widest = std::max(0.0f, _panelSize.x - _labelInset.x - room);
    // One line when it fits; otherwise the widest panel, wrapping the prompt.
    float width = tutorialText->PreferredWidth();
    // With a panel of 400, an inset of 40 and a room of 90, widest is 270. A prompt of 200 gets
    // 202 and a panel of 332; one of 500 is held to 270, which gives the designed 400 again.
    width = width <= 0 ? widest : std::min(widest, width + 2);
    _labelRect->sizeDelta = {-(_labelInset.x + room), -_labelInset.y};
    // With a centered pivot, narrowing by the room and shifting by half of it frees the space on
    // the left side alone.
    _labelRect->SetAnchoredPosition({_labelOffset.x + room / 2, _labelOffset.y});
    _panelRect->sizeDelta = {width + _labelInset.x + room, _panelSize.y};
    // Asked only after the widths are set, since the wrapped height depends on them. The panel
    // grows for tall text but keeps at least its designed height: with 60 designed and an inset of
    // 20, text 70 high gives 90 and text 30 high gives 60.
    const float height = tutorialText->PreferredHeight();
    if (height > 0) _panelRect->sizeDelta.y = std::max(_panelSize.y, height + _labelInset.y);
}
