/*
 * Checks how LinkCheck collects declared links and reports the empty ones. For sets the owner
 * whose name prefixes the Need calls chained after it. Declared and Missing give those names in
 * the order of declaration, and Message and Enforce put the missing ones into one sentence,
 * returned or thrown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/LinkCheck.h"

namespace sortie {
namespace {

TEST(LinkCheckTest, EveryDeclaredLinkIsListedAndTheEmptyOnesAreNamedInTheMessage) {
    int target = 0;
    const int* set = &target;
    const int* empty = nullptr;
    const std::function<void()> hook = [] {};
    const std::function<void()> noHook;
    const std::vector<int> some{1};
    const std::vector<int> none;
    LinkCheck need("TestScene");
    need.For("Menu").Need("Set", set).Need("Empty", empty).Need("Hook", hook).Need("NoHook", noHook);
    need.For("Panel").Need("Boxes", some).Need("NoBoxes", none).Need("Shared", std::make_shared<int>(1));
    // Naming an owner again carries on its list: Panel.Flag follows Panel.Shared, and a plain
    // false counts as a missing link.
    need.For("Panel").Need("Flag", false);
    EXPECT_EQ(need.Declared(),
              (std::vector<std::string>{"Menu.Set", "Menu.Empty", "Menu.Hook", "Menu.NoHook", "Panel.Boxes",
                                        "Panel.NoBoxes", "Panel.Shared", "Panel.Flag"}));
    EXPECT_EQ(need.Missing(),
              (std::vector<std::string>{"Menu.Empty", "Menu.NoHook", "Panel.NoBoxes", "Panel.Flag"}));
    EXPECT_EQ(need.Message(),
              "TestScene cannot start: these links are not set: Menu.Empty, Menu.NoHook, Panel.NoBoxes, "
              "Panel.Flag");
    try {
        need.Enforce();
        // FAIL returns from the test, so an Enforce that does not throw cannot pass unnoticed.
        FAIL() << "a missing link must stop the start";
    } catch (const MissingLinks& missing) {
        EXPECT_EQ(std::string(missing.what()), need.Message());
    }
}

TEST(LinkCheckTest, NothingMissingSaysNothingAndLetsTheStartGoOn) {
    int target = 0;
    LinkCheck need("TestScene");
    need.For("Menu").Need("Set", &target);
    EXPECT_TRUE(need.Missing().empty());
    EXPECT_EQ(need.Message(), "");
    EXPECT_NO_THROW(need.Enforce());

    // One of several of a class is told apart by its instance.
    LinkCheck panels("TestScene");
    // The second name is the instance. It appears in brackets only where it differs from the
    // class, so the next line yields plain SideController.Root.
    panels.For("SideController", "OpenController").Need("BombButton", false);
    panels.For("SideController", "SideController").Need("Root", true);
    EXPECT_EQ(panels.Declared(),
              (std::vector<std::string>{"SideController (OpenController).BombButton", "SideController.Root"}));

    LinkCheck one("level 3");
    // The cast gives the null a real pointer type; a bare nullptr is a std::nullptr_t.
    one.For("CollisionChecker").Need("Player", static_cast<const int*>(nullptr));
    EXPECT_EQ(one.Message(), "level 3 cannot start: this link is not set: CollisionChecker.Player");
}

}  // namespace
}  // namespace sortie
