// The tutorial's steps: what each shows, what completes it, what is reported and stored, and how it resumes.
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "ui/WorldSpacePanelOffset.h"

namespace {
using Names = std::vector<std::string>;
}  // namespace

// Walks a whole tutorial of three steps, pad, stack and pad, then starts it again over the same
// stores to show that a finished one stays finished.
TEST_F(TutorialFixture, StepsReportTheNameOfTheStepLeftAndTheLastReportsTheFinish) {
    Area first = MakeArea(1, 10);
    Container* shelf = MakeStack<Container>("Shelf", ContainerType::Draw_Logs);
    Area last = MakeArea(2, 10);
    controller->Initialize();
    // Listed out of order: the targets pair with the steps by their ids.
    Mark(last.opener, 2);
    Mark(first.opener, 0);
    Mark(shelf, 1);
    first.opener->gameObject().AddComponent<WorldSpacePanelOffset>();
    first.opener->gameObject().transform().SetPosition({4, 0, 2});
    AddStep("Open the first", "first");
    AddStep("Fill the shelf", "shelf");
    AddStep("Open the last", "last");

    tutorial->StartTutorial();
    EXPECT_EQ(Step(), 0);
    // A missing key reads as -1 here, so 0 proves that the first step was stored at the start.
    EXPECT_EQ(SavedStep(), 0);
    EXPECT_EQ(Reported(), Names{}) << "a fresh tutorial reports nothing for its first step";
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Prompt(), "Open the first");
    EXPECT_TRUE(ArrowShown());
    EXPECT_TRUE(PointerShown());
    EXPECT_EQ(ArrowTarget(), &first.opener->gameObject());
    // The offset component still has its default anchor, which moves nothing.
    EXPECT_EQ(arrow->transform().Position(), (eng::Vec3{4, 0, 2}));

    // The pad costs 10, so this pays for it in full. Opening it completes the step.
    Pay(first.opener, 10);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(SavedStep(), 1);
    EXPECT_EQ(Reported(), Names{"first"});
    EXPECT_EQ(Prompt(), "Fill the shelf");
    EXPECT_EQ(ArrowTarget(), &shelf->gameObject());

    // One log completes the shelf's step; the stack need not be full, although it has six places.
    Land(shelf, ItemType::Log);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(Reported(), (Names{"first", "shelf"}));
    Land(shelf, ItemType::Log);
    EXPECT_EQ(Reported(), (Names{"first", "shelf"})) << "a completed target stops listening";

    Pay(last.opener, 10);
    // The stored number equals the count of steps, and that is how a finished tutorial is
    // recognized at the next start.
    EXPECT_EQ(SavedStep(), 3);
    // The last step reports "tutorial_finished" in place of its own name.
    EXPECT_EQ(Reported(), (Names{"first", "shelf", "tutorial_finished"}));
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(PointerShown());
    EXPECT_EQ(Step(), 3) << "past the last step no stack is the current one";

    // The next start shows nothing and reports nothing.
    Restart();
    AddStep("Open the first", "first");
    AddStep("Fill the shelf", "shelf");
    AddStep("Open the last", "last");
    // The panel is built hidden. Showing it first makes the check below prove that the start hides
    // it.
    tutorial->tutorialObject->SetActive(true);
    tutorial->StartTutorial();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(PointerShown());
    // The recorded events belong to the fixture and outlast the restart, so three means that
    // nothing was added.
    EXPECT_EQ(Reported().size(), 3u);
    EXPECT_EQ(SavedStep(), 3);
}

TEST_F(TutorialFixture, AResumedTutorialShowsTheSavedStepAndLeavesEarlierTargetsAlone) {
    Area a = MakeArea(1, 10);
    Area b = MakeArea(2, 10);
    Area c = MakeArea(3, 10);
    Area d = MakeArea(4, 10);
    controller->Initialize();
    TutorialTarget* early = Mark(a.opener, 0);
    early->needDeactivate = true;
    Mark(b.opener, 1);
    Mark(c.opener, 2);
    TutorialTarget* late = Mark(d.opener, 3);
    late->needDeactivate = true;
    for (const char* name : {"a", "b", "c", "d"}) AddStep(std::string("Step ") + name, name);
    // Steps count from 0, so 2 resumes at "c", the third. Targets 0 and 3 both ask to be
    // deactivated, and the saved step decides which of them is.
    preferences().SetInt(TutorialMain::TutorialName, 2);

    tutorial->StartTutorial();
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(Prompt(), "Step c");
    EXPECT_EQ(ArrowTarget(), &c.opener->gameObject());
    EXPECT_TRUE(a.opener->gameObject().ActiveSelf()) << "targets before the saved step are not set up";
    EXPECT_FALSE(d.opener->gameObject().ActiveSelf()) << "targets from the saved step on are";
    EXPECT_EQ(Reported(), Names{});

    // The first pad can still be bought; it just no longer moves the tutorial.
    Pay(a.opener, 10);
    EXPECT_EQ(Step(), 2) << "an earlier target no longer listens";
    Pay(c.opener, 10);
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(Reported(), Names{"c"});
}

TEST_F(TutorialFixture, APadBoughtAheadOfItsStepSkipsToTheStepAfterIt) {
    Container* shelf = MakeStack<Container>("Shelf", ContainerType::Draw_Logs);
    Area b = MakeArea(1, 10);
    Area c = MakeArea(2, 10);
    Container* shelf2 = MakeStack<Container>("Shelf2", ContainerType::Draw_Boards);
    controller->Initialize();
    Mark(shelf, 0);
    Mark(b.opener, 1);
    Mark(c.opener, 2);
    Mark(shelf2, 3);
    for (const char* name : {"a", "b", "c", "d"}) AddStep(name, name);
    tutorial->StartTutorial();

    // Pays for the pad of step 2 while step 0 is current. The tutorial goes to step 3, although
    // the shelf got no log and the pad of step 1 is still unbought.
    Pay(c.opener, 10);
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(Prompt(), "d");
    EXPECT_EQ(SavedStep(), 3);
    EXPECT_EQ(Reported(), Names{"a"}) << "the step left is reported, the skipped ones are not";
}

TEST_F(TutorialFixture, AStackCountsOnlyOnceItsStepIsReached) {
    Area pad = MakeArea(1, 10);
    Container* shelf = MakeStack<Container>("Shelf", ContainerType::Draw_Saw);
    ProductionContainer* pile = MakeStack<ProductionContainer>("Pile", ContainerType::Production_Logs);
    controller->Initialize();
    Mark(pad.opener, 0);
    Mark(shelf, 1);
    Mark(pile, 2);
    for (const char* name : {"pad", "shelf", "pile"}) AddStep(name, name);
    tutorial->StartTutorial();

    Land(shelf, ItemType::Log);
    Land(pile, ItemType::Log, 3);
    // Takes one of the three logs, leaving two for the takes below.
    pile->DrawOnce(Back(), ItemType::Log);
    EXPECT_EQ(Step(), 0) << "arrivals and pick-ups before their step do not count";

    Pay(pad.opener, 10);
    EXPECT_EQ(Step(), 1);
    pile->DrawOnce(Back(), ItemType::Log);
    EXPECT_EQ(Step(), 1) << "the pile's step is not reached yet";
    // The log that landed before the step did not count, so it takes a new arrival to complete it.
    Land(shelf, ItemType::Log);
    EXPECT_EQ(Step(), 2);
    Land(pile, ItemType::Log);
    EXPECT_EQ(Step(), 2) << "a log pile completes when the worker takes from it, not when logs land";
    // This take is the same call as the two earlier ones. It counts now because the pile's step is
    // the current one.
    pile->DrawOnce(Back(), ItemType::Log);
    EXPECT_EQ(SavedStep(), 3);
}

TEST_F(TutorialFixture, AManualStepWaitsHiddenForItsFirstArrivalThenCompletesWhenTakenFrom) {
    Area pad = MakeArea(1, 10);
    ProductionContainer* pile = MakeStack<ProductionContainer>("Boards", ContainerType::Production_Saw);
    Container* shelf = MakeStack<Container>("Shelf", ContainerType::Draw_Boards);
    controller->Initialize();
    Mark(pad.opener, 0);
    Mark(pile, 1);
    Mark(shelf, 2);
    AddStep("Open", "open");
    // The last argument makes the step manual: if its pile is empty when it is reached, it stays
    // hidden until something lands there.
    AddStep("Pick up boards", "boards", true);
    AddStep("Sell boards", "sell");
    tutorial->StartTutorial();

    Pay(pad.opener, 10);
    EXPECT_EQ(Step(), 1);
    // The step is stored as soon as it is reached, even while nothing of it is shown.
    EXPECT_EQ(SavedStep(), 1);
    EXPECT_TRUE(tutorial->WaitingForManualStart());
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(PointerShown());

    // The first board ends the waiting and shows the step, but does not complete it. That takes
    // the pick-up below.
    Land(pile, ItemType::Board);
    EXPECT_FALSE(tutorial->WaitingForManualStart());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Prompt(), "Pick up boards");
    EXPECT_TRUE(ArrowShown());
    EXPECT_EQ(ArrowTarget(), &pile->gameObject());
    EXPECT_EQ(Reported(), Names{"open"}) << "showing the waiting step reports nothing more";

    pile->DrawOnce(Back(), ItemType::Board);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(Prompt(), "Sell boards");
    EXPECT_EQ(Reported(), (Names{"open", "boards"}));
}

TEST_F(TutorialFixture, ADoneStackStepHearsNothingMoreOfItsStack) {
    // The boards were cut before their step, so the step is shown without waiting and done by one take.
    Area pad = MakeArea(1, 10);
    ProductionContainer* pile = MakeStack<ProductionContainer>("Boards", ContainerType::Production_Saw);
    Container* shelf = MakeStack<Container>("Shelf", ContainerType::Draw_Boards);
    controller->Initialize();
    Mark(pad.opener, 0);
    TutorialTarget* boards = Mark(pile, 1);
    Mark(shelf, 2);
    AddStep("Open", "open");
    AddStep("Pick up boards", "boards");
    AddStep("Sell boards", "sell");
    tutorial->StartTutorial();
    // Both boards land during step 0, so the pile is not empty when its step comes.
    Land(pile, ItemType::Board, 2);
    Pay(pad.opener, 10);
    ASSERT_EQ(Prompt(), "Pick up boards");
    // One take is enough, with a board still left in the pile.
    pile->DrawOnce(Back(), ItemType::Board);
    ASSERT_EQ(Step(), 2);
    EXPECT_FALSE(boards->WaitsForManualStart());

    // A landing and a take are the two things a pile's step listens for. Neither may now bring
    // back its prompt or move the tutorial past the shelf.
    Land(pile, ItemType::Board);
    pile->DrawOnce(Back(), ItemType::Board);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(SavedStep(), 2);
    EXPECT_EQ(Prompt(), "Sell boards");
    EXPECT_EQ(ArrowTarget(), &shelf->gameObject());
    EXPECT_EQ(Reported(), (Names{"open", "boards"}));
}

TEST_F(TutorialFixture, AManualStepWhoseStackAlreadyHoldsItemsShowsAtOnceWithThemHighlighted) {
    int zone = 0;
    for (ContainerType kind : {ContainerType::Production_Trash, ContainerType::Production_Saw}) {
        SCOPED_TRACE(ToString(kind));
        Restart();
        // The first pass ends with step 2 stored, which is the number of steps. Left there, it
        // would make the second pass start as finished.
        preferences().DeleteAll();
        // A new zone number for each pass: 1, then 2.
        Area pad = MakeArea(++zone, 10);
        ProductionContainer* pile = MakeStack<ProductionContainer>("Pile", kind);
        controller->Initialize();
        Mark(pad.opener, 0);
        Mark(pile, 1);
        AddStep("Open", "open");
        AddStep("Take it", "take", true);
        tutorial->StartTutorial();
        // The items must suit the pile: trash for the trash pile, boards for the saw's.
        const ItemType item = kind == ContainerType::Production_Trash ? ItemType::Trash : ItemType::Board;
        Land(pile, item, 2);

        Pay(pad.opener, 10);
        EXPECT_FALSE(tutorial->WaitingForManualStart());
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(Prompt(), "Take it");
        // Checks the items that landed before the step was reached: they are highlighted when it
        // is shown.
        for (CollectableItem* held : *pile->GetItems()) EXPECT_TRUE(held->ItemConfig().Effect->highlight);
        Land(pile, item);
        EXPECT_EQ(Prompt(), "Take it") << "later arrivals change nothing";
        pile->DrawOnce(Back(), item);
        EXPECT_EQ(SavedStep(), 2);
    }
}

TEST_F(TutorialFixture, BadSavedStepsAndMissingTargetsLeaveAPlayableTutorial) {
    Area pad = MakeArea(1, 10);
    controller->Initialize();
    Mark(pad.opener, 0);
    AddStep("Open", "open");
    // No target carries id 1, so this step has a prompt and nothing to point at.
    AddStep("No target here", "lost");
    // Below the first step; it must be read as 0 and not used as an index.
    preferences().SetInt(TutorialMain::TutorialName, -4);

    tutorial->StartTutorial();
    EXPECT_EQ(Step(), 0) << "a saved step below the first starts from the first";
    EXPECT_EQ(Prompt(), "Open");
    Pay(pad.opener, 10);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(PanelShown()) << "a step without a target still shows its prompt";
    EXPECT_FALSE(ArrowShown()) << "but no arrow pointing at nothing";
}

TEST_F(TutorialFixture, AnEmptyPromptHidesThePanelButKeepsTheArrow) {
    Area pad = MakeArea(1, 10);
    controller->Initialize();
    Mark(pad.opener, 0);
    AddStep("", "silent");
    // The picture sits inside the panel, so setting one does not keep the panel up when the text
    // is empty.
    tutorial->configs[0].sprite = eng::SpriteId::Coin;
    tutorial->StartTutorial();
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(ArrowShown());
    EXPECT_TRUE(PointerShown());

    Restart();
    // The restart built a new scene, so the pad is made again; the old one belonged to the scene
    // before.
    pad = MakeArea(1, 10);
    controller->Initialize();
    Mark(pad.opener, 0);
    AddStep("Look", "look");
    // Turns off the pointer at the worker as well as the arrow, while the prompt stays.
    tutorial->configs[0].needArrow = false;
    tutorial->StartTutorial();
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(PointerShown());
    EXPECT_FALSE(tutorial->spriteImage->gameObject().ActiveSelf()) << "no picture for this step";
}

TEST_F(TutorialFixture, AStepShownAtItsStepAppearsThenAndNotBefore) {
    Area pad = MakeArea(1, 10);
    Area later = MakeArea(2, 10);
    controller->Initialize();
    Mark(pad.opener, 0);
    Mark(later.opener, 1)->needActivateOnStep = true;
    // The test hides the target itself. Starting the tutorial must leave it hidden, and reaching
    // step 1 must show it.
    later.opener->gameObject().SetActive(false);
    AddStep("Open", "open");
    AddStep("Open the next", "next");
    tutorial->StartTutorial();
    EXPECT_FALSE(later.opener->gameObject().ActiveSelf());
    Pay(pad.opener, 10);
    EXPECT_TRUE(later.opener->gameObject().ActiveSelf());
}
