/*
 * Checks the main menu's sign-in dialog against a fake game service that keeps each sign-in
 * callback until the test answers it. The time between click and answer can thus be looked at by
 * itself: the dialog has already closed, and a second click must not start another attempt. Answer
 * sets the service's flag and runs the callback, after which the dialog's result is read from the
 * persistent state and the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GuiWorld.h"
#include "engine/ui/Button.h"
#include "game/gui/MainMenu.h"
#include "game/gui/SignInMenu.h"
#include "services/IGameService.h"

namespace sortie {
namespace {

using testing::GuiWorld;

// A game service whose sign-in answers when the test says so.
class Service : public IGameService {
public:
    // Only queues the callback, so the size of pending is the number of attempts still open.
    void SignIn(StatusCallback onDone) override { pending.push_back(std::move(onDone)); }
    // Never runs its callback, so the dialog has to clear the record's SignedIn without waiting
    // for an answer.
    void SignOut(StatusCallback) override { signedIn = false; }
    bool IsSignedIn() const override { return signedIn; }
    std::string PlayerId() const override { return signedIn ? "pilot-7" : ""; }
    void ReportScore(const std::string&, int64_t, StatusCallback) override {}
    void LoadLeaderboard(const std::string&, int, LeaderboardCallback) override {}
    void ShowLeaderboards(StatusCallback) override {}
    void SetLeaderboardPresenter(LeaderboardPresenter) override {}
    void OpenSlot(const std::string&, ConflictPolicy, SlotCallback) override {}
    void ReadSlot(const SavedGame&, ReadCallback) override {}
    void CommitSlot(const SavedGame&, std::vector<uint8_t>, std::string, PlayedTime, SlotCallback) override {}
    void Pump() override {}

    // Answers the oldest attempt; pending must not be empty. The flag is set first, as PlayerId
    // gives a name only once signed in. The callback leaves the queue before it runs, so it may
    // start another sign-in, which pushes onto the same vector.
    void Answer(ServiceStatus status) {
        signedIn = status == ServiceStatus::Success;
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(status);
    }
    std::vector<StatusCallback> pending;
    bool signedIn = false;
};

// The main menu's sign-in dialog over a service of the test's.
class SignIn : public GuiWorld {
public:
    explicit SignIn(const std::string& name)
        : GuiWorld(name), dialog(*screens.MainMenu->SignInMenuGameService) {
        dialog.Service = &fake;
        dialog.GameCore = core;
    }
    // Destroyed before the base's screens, so the dialog must not call the service while they are
    // torn down.
    Service fake;
    SignInMenu& dialog;
};

TEST(SignInMenuTest, TwoClicksBeforeTheAnswerStartOneAttempt) {
    SignIn w("twice");
    w.screens.MainMenu->GameServiceClicked();
    EXPECT_EQ(w.gui->State, GuiState::SignIn);
    EXPECT_TRUE(w.dialog.Shown());
    EXPECT_TRUE(w.dialog.SignInButton->ActiveSelf());
    EXPECT_FALSE(w.dialog.SignOutButton->ActiveSelf());
    w.dialog.SignInClicked();
    EXPECT_FALSE(w.dialog.Shown());
    EXPECT_EQ(w.gui->State, GuiState::Main);
    // The closed dialog does not stop this call, as the test below signs in without opening it;
    // only the open attempt does.
    w.dialog.SignInClicked();
    EXPECT_EQ(w.fake.pending.size(), 1u);

    w.fake.Answer(ServiceStatus::Success);
    EXPECT_FALSE(w.dialog.Authenticating());
    EXPECT_TRUE(w.State().SignedIn);
    EXPECT_EQ(w.State().PlayerId, "pilot-7");
    EXPECT_TRUE(w.Logged("Our player id is pilot-7"));
    w.dialog.Setup();
    EXPECT_TRUE(w.dialog.SignOutButton->ActiveSelf());
    EXPECT_FALSE(w.dialog.SignInButton->ActiveSelf());
    w.dialog.SignOutClicked();
    EXPECT_FALSE(w.State().SignedIn);
    EXPECT_FALSE(w.fake.IsSignedIn());
}

TEST(SignInMenuTest, AFailedSignInStaysSignedOutAndAnotherMayFollow) {
    SignIn w("fail");
    // Starts from true to show that the click itself clears the flag, before the service has
    // answered.
    w.State().SignedIn = true;
    w.dialog.SignInClicked();
    EXPECT_FALSE(w.State().SignedIn);
    w.fake.Answer(ServiceStatus::NotSignedIn);
    EXPECT_FALSE(w.State().SignedIn);
    EXPECT_TRUE(w.Logged("Failed to sign in with the game service."));
    EXPECT_FALSE(w.dialog.Authenticating());
    // The failure ended the first attempt, so this click is accepted and pending grows from 0 to
    // 1.
    w.dialog.SignInClicked();
    EXPECT_EQ(w.fake.pending.size(), 1u);
}

}  // namespace
}  // namespace sortie
