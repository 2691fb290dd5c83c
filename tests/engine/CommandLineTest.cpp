/*
 * Feeds argument lists to the command line parser and checks both outcomes: the options it fills
 * in, or an error text that names the problem. Parse turns a list of strings into the argc and
 * argv pair the real entry point takes. The two large tables hold one command line per row, and a
 * joined copy of it goes into each failure message. The remaining tests cover the usage text, the
 * one-line misuse message and a missing argument vector.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sortie::engine {
namespace {

// The pointers in argv lead into args, which is gone once Parse returns. The tests read the result
// after that, so they rely on it holding its own copies of the strings. There is no null pointer
// at the end of argv, so the parser has to go by the count.
ParseResult Parse(std::vector<std::string> args) {
    std::vector<const char*> argv{"sortie"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, GoodArguments) {
    const struct {
        std::vector<std::string> Args;
        // Members not named in a row keep their defaults, so each row also checks that the parser
        // leaves other options alone.
        Options Want;
    } cases[] = {
        {{}, {}},
        {{"--headless"}, {.Headless = true}},
        {{"--headless", "--frames", "600", "--screenshot", "out.png"},
         {.Headless = true, .Frames = 600, .Screenshot = "out.png"}},
        {{"--frames=1", "--screenshot=a b.png", "--data-dir=/tmp/x"},
         {.Frames = 1, .Screenshot = "a b.png", .DataDir = "/tmp/x"}},
        {{"--data-dir", "saves", "--log", "--mute"}, {.Log = true, .Mute = true, .DataDir = "saves"}},
        {{"--fullscreen"}, {.Fullscreen = true}},
        {{"--windowed"}, {.Windowed = true}},
        {{"-h"}, {.Help = true}},
        {{"--help"}, {.Help = true}},
        {{"--version"}, {.Version = true}},
        {{"--frames", "9000000000"}, {.Frames = 9000000000}},
        {{"--frames", "5", "--frames", "7"}, {.Frames = 7}},  // the last one wins
        {{"--clock-seed", "-12"}, {.ClockSeed = -12}},
        {{"--clock-seed=2147483647"}, {.ClockSeed = 2147483647}},
        {{"--gallery"}, {.Gallery = true}},
        {{"--gallery", "--effect", "7"}, {.Gallery = true, .GalleryEffect = 7}},
        {{"--view-level", "4", "--campaign", "Easy"}, {.ViewLevel = 4, .Campaign = "Easy"}},
        {{"--fly=12", "--aircraft", "B52", "--control", "Keyboard", "--mode", "Endless"},
         {.FlyLevel = 12, .Mode = "Endless", .Aircraft = "B52", .Control = "Keyboard"}},
        {{"--play", "3", "--campaign", "DesertStrike", "--mode=Endless"},
         {.PlayLevel = 3, .Campaign = "DesertStrike", .Mode = "Endless"}},
        {{"--language", "de", "--mute"}, {.Mute = true, .Language = "de"}},
        {{"--language=en"}, {.Language = "en"}},
        {{"--play", "1", "--control", "TapToFly"}, {.PlayLevel = 1, .Control = "TapToFly"}},
        // A bare key is pressed and let go a step later; the events come in step order, those
        // of one step in the order given.
        {{"--keys", "300:Down:down,450:Down:up,600:B"},
         {.Keys =
              {{300, Key::Down, true}, {450, Key::Down, false}, {600, Key::B, true}, {601, Key::B, false}}}},
        {{"--keys=20:Escape,5:LeftShift:down,20:P:up,1:Num7"},
         {.Keys = {{1, Key::Num7, true},
                   {2, Key::Num7, false},
                   {5, Key::LeftShift, true},
                   {20, Key::Escape, true},
                   {20, Key::P, false},
                   {21, Key::Escape, false}}}},
    };
    for (const auto& c : cases) {
        const ParseResult r = Parse(c.Args);
        std::string joined;
        for (const auto& a : c.Args) joined += a + " ";
        // An assertion, not an expectation: the options of a rejected command line say nothing, so
        // the test stops at the first row that fails to parse.
        ASSERT_TRUE(r.Ok()) << joined << "-> " << r.Error;
        const Options& o = r.Opts;
        // Compared member by member so that a failure names the option. A new option needs its own
        // line here, or the value wanted in the table is never looked at.
        EXPECT_EQ(o.Headless, c.Want.Headless) << joined;
        EXPECT_EQ(o.Fullscreen, c.Want.Fullscreen) << joined;
        EXPECT_EQ(o.Windowed, c.Want.Windowed) << joined;
        EXPECT_EQ(o.Log, c.Want.Log) << joined;
        EXPECT_EQ(o.Mute, c.Want.Mute) << joined;
        EXPECT_EQ(o.Help, c.Want.Help) << joined;
        EXPECT_EQ(o.Version, c.Want.Version) << joined;
        // 9000000000 does not fit in 32 bits, so the frame count has to be wider than that.
        EXPECT_EQ(o.Frames, c.Want.Frames) << joined;
        EXPECT_EQ(o.Screenshot, c.Want.Screenshot) << joined;
        EXPECT_EQ(o.DataDir, c.Want.DataDir) << joined;
        // In "--clock-seed -12" the value starts with a dash and is still taken as the value. Only
        // something like "--headless" in that place counts as a missing one, as the table of bad
        // arguments shows.
        EXPECT_EQ(o.ClockSeed, c.Want.ClockSeed) << joined;
        EXPECT_EQ(o.Gallery, c.Want.Gallery) << joined;
        EXPECT_EQ(o.GalleryEffect, c.Want.GalleryEffect) << joined;
        EXPECT_EQ(o.ViewLevel, c.Want.ViewLevel) << joined;
        EXPECT_EQ(o.FlyLevel, c.Want.FlyLevel) << joined;
        EXPECT_EQ(o.PlayLevel, c.Want.PlayLevel) << joined;
        EXPECT_EQ(o.Campaign, c.Want.Campaign) << joined;
        EXPECT_EQ(o.Mode, c.Want.Mode) << joined;
        EXPECT_EQ(o.Aircraft, c.Want.Aircraft) << joined;
        EXPECT_EQ(o.Control, c.Want.Control) << joined;
        EXPECT_EQ(o.Language, c.Want.Language) << joined;
        // In the last row "1:Num7" gives down at 1 and up at 2, and "20:Escape" gives down at 20
        // and up at 21. The "20:P:up" entry adds one event only. Sorted by step that is 1, 2, 5,
        // 20, 20, 21, with Escape ahead of P at step 20 because it was written first.
        EXPECT_EQ(o.Keys, c.Want.Keys) << joined;
    }
}

TEST(CommandLineTest, BadArgumentsNameTheProblem) {
    const struct {
        std::vector<std::string> Args;
        // Fragments that must all occur in the error, in any order. Most rows leave the wording
        // free and pin the option and the quoted value; the rows with a longer sentence fix that
        // wording.
        std::vector<std::string> ErrorMentions;
    } cases[] = {
        {{"--bogus"}, {"unknown option", "--bogus"}},
        {{"--bogus=3"}, {"--bogus"}},
        {{"-x"}, {"-x"}},
        {{"stray"}, {"unexpected argument", "stray"}},
        {{"--frames"}, {"--frames", "needs a value"}},
        {{"--frames", "--headless"}, {"--frames", "needs a value"}},
        {{"--frames", "0"}, {"--frames", "'0'"}},
        {{"--frames", "-3"}, {"--frames", "'-3'"}},
        {{"--frames", "12abc"}, {"--frames", "'12abc'"}},
        {{"--frames", "1.5"}, {"--frames", "'1.5'"}},
        {{"--frames="}, {"--frames", "''"}},
        {{"--frames", "99999999999999999999"}, {"--frames", "99999999999999999999"}},
        {{"--screenshot"}, {"--screenshot", "needs a value"}},
        {{"--screenshot="}, {"--screenshot"}},
        {{"--data-dir"}, {"--data-dir"}},
        {{"--headless=yes"}, {"--headless", "takes no value"}},
        {{"--fullscreen", "--windowed"}, {"--fullscreen", "--windowed"}},
        {{"--clock-seed", "2147483648"}, {"--clock-seed", "2147483648"}},
        {{"--clock-seed", "x"}, {"--clock-seed", "'x'"}},
        {{"--headless", "--frames", "10", "--oops"}, {"--oops"}},
        {{"--fly", "0"}, {"--fly", "'0'"}},
        {{"--effect", "2"}, {"--effect needs --gallery"}},
        {{"--gallery", "--effect", "-1"}, {"--effect", "'-1'"}},
        {{"--view-level", "x"}, {"--view-level", "'x'"}},
        {{"--campaign="}, {"--campaign", "needs a name"}},
        {{"--gallery", "--fly", "3"}, {"--gallery", "--fly", "cannot be used together"}},
        // One range, said the same way whatever is wrong with the number.
        {{"--play", "0"}, {"--play needs a level number from 1 to 9999, got '0'"}},
        {{"--play", "10000"}, {"--play needs a level number from 1 to 9999, got '10000'"}},
        {{"--play", "99999999999"}, {"--play needs a level number from 1 to 9999, got '99999999999'"}},
        {{"--play"}, {"--play", "needs a value"}},
        {{"--fly", "2", "--play", "1"}, {"--fly", "--play", "cannot be used together"}},
        {{"--play", "1", "--view-level", "1"}, {"--play", "cannot be used together"}},
        {{"--language"}, {"--language", "needs a value"}},
        {{"--language="}, {"--language", "needs a name"}},
        {{"--keys"}, {"--keys", "needs a value"}},
        {{"--keys="}, {"--keys needs STEP:KEY[:down|up] entries"}},
        {{"--keys", "B"}, {"'B' has no step"}},
        {{"--keys", "300:B,"}, {"an entry is empty"}},
        {{"--keys", ",300:B"}, {"an entry is empty"}},
        {{"--keys", "0:B"}, {"--keys needs a step number from 1 in '0:B', got '0'"}},
        {{"--keys", "-4:B"}, {"got '-4'"}},
        {{"--keys", "x:B"}, {"got 'x'"}},
        {{"--keys", "99999999999999999999:B"}, {"got '99999999999999999999'"}},
        {{"--keys", "3:b"}, {"--keys names no key 'b' in '3:b'"}},
        {{"--keys", "3:Unknown"}, {"no key 'Unknown'"}},
        {{"--keys", "3:"}, {"no key ''"}},
        {{"--keys", "3:B:"}, {"'down' or 'up'", "got ''"}},
        {{"--keys", "3:B:press"}, {"'down' or 'up'", "got 'press'"}},
        {{"--keys", "3:B:down:up"}, {"got 'down:up'"}},
        {{"--replay", "r.rec", "--keys", "3:B"}, {"--replay plays the recorded run"}},
    };
    // The rows fall into a few groups: unknown options and stray words, missing or superfluous
    // values, numbers out of range, options that need or exclude one another, and malformed key
    // entries. In "3:B:down:up" everything after the second colon counts as the state, so the
    // error quotes 'down:up'; "3:B:" has an empty state, which is not the same as leaving it out.
    for (const auto& c : cases) {
        const ParseResult r = Parse(c.Args);
        std::string joined;
        for (const auto& a : c.Args) joined += a + " ";
        ASSERT_FALSE(r.Ok()) << joined;
        // Each fragment is searched for separately, so one wrong message reports every part it
        // lacks.
        for (const std::string& m : c.ErrorMentions) {
            EXPECT_NE(r.Error.find(m), std::string::npos) << joined << "-> " << r.Error << " lacks " << m;
        }
    }
}

TEST(CommandLineTest, UsageListsEveryFlag) {
    const std::string usage = Usage("sortie");
    // rfind with position 0 can only match at the very start, so this reads as "starts with".
    EXPECT_EQ(usage.rfind("Usage: sortie", 0), 0u);
    // Options that take a value are listed with their placeholder, so the usage text must show the
    // two side by side. A new flag has to be added by hand to be covered here.
    for (const char* flag : {"--headless", "--frames N", "--screenshot FILE", "--data-dir DIR", "--log",
                             "--mute", "--fullscreen", "--windowed", "--help", "-h", "--version",
                             "--clock-seed N", "--play N", "--language CODE", "--keys", "--clicks NAMES"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

TEST(CommandLineTest, MisuseMessagePointsToHelp) {
    // The program name appears twice, in front and in the help hint, and the text ends in a
    // newline so that it can be printed as it is.
    EXPECT_EQ(MisuseMessage("sortie", "--frames needs a positive whole number, got 'x'"),
              "sortie: --frames needs a positive whole number, got 'x' (see sortie --help)\n");
}

TEST(CommandLineTest, NoArgumentVector) {
    // With a count of 0 there is not even a program name, so the parser must not read argv[0].
    // Both calls have to give a good result, as if no option had been passed.
    EXPECT_TRUE(ParseCommandLine(0, nullptr).Ok());
    const char* argv[] = {"sortie"};
    EXPECT_TRUE(ParseCommandLine(1, argv).Ok());
}

}  // namespace
}  // namespace sortie::engine
