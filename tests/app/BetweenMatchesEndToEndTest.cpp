/*
 * Plays through the rating prompt, the settings panel and the shop of a headless game, pressing
 * buttons by id and reading the state it reports. Each test gets a new game with the same seed,
 * already at the start screen and with both tutorials switched off. Press also steps one frame, so
 * a State call after it sees the result of the press. Effects that take longer are waited for with
 * StepUntil, and its result is checked again because the wait has a time limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/AutomationClient.h"

namespace peekaboo {
namespace {

using nlohmann::json;
using testing::AutomationClient;

// Compares whole ids and gives false for an empty list. The state is const here, and a const json
// must not be indexed with a missing key, so it has to carry "buttons".
bool HasButton(const json& s, const std::string& id) {
    for (const auto& b : s["buttons"]) {
        if (b == id) return true;
    }
    return false;
}

// Looks only at the lines in this one reply. As a log reply holds the lines since the previous log
// command, a caller can send one just before an action to leave out older lines.
bool LogHas(const json& reply, const std::string& text) {
    for (const auto& line : reply["lines"]) {
        if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
    }
    return false;
}

// The screens between matches, driven through the automation protocol as an outside suite would.
class BetweenMatchesEndToEndTest : public ::testing::Test {
  protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on the
    // start screen being up. The two preferences are set before any mode is picked, which lets a
    // press on "seek" lead to the countdown without a tutorial page.
    void SetUp() override {
        game = std::make_unique<AutomationClient>(PEEKABOO_BINARY, std::vector<std::string>{"--seed", "5"});
        json s = game->StepUntil([](const json& st) { return HasButton(st, "hide"); }, 20.0);
        ASSERT_TRUE(HasButton(s, "hide")) << s.dump();
        game->Send({{"cmd", "prefs"}, {"set", {{"HideMode", 1}, {"SeekMode", 1}}}});
    }

    // An ASSERT returns only from the function it is in: after a refused press this skips the
    // step, but the calling test goes on.
    void Press(const std::string& id) {
        json r = game->Press(id);
        ASSERT_TRUE(r.value("ok", false)) << id << ": " << r.dump();
        game->Step(1);
    }

    json StartSeekMatch() {
        Press("seek");
        return game->StepUntil([](const json& st) { return st["match"]["isCountdownPlayingTime"] == true; },
                               10.0, 1);
    }

    std::unique_ptr<AutomationClient> game;
};

TEST_F(BetweenMatchesEndToEndTest, FourStarsAtARatingLevelOpenTheStoreAndMarkTheProfileRated) {
    // Level and rating are set before the match starts, so that the win moves the profile from
    // level 2 to level 3 and the prompt finds it not yet rated.
    game->Send({{"cmd", "profile"}, {"set", {{"level", 2}, {"rated", false}}}});
    StartSeekMatch();
    // The desktop's space key ends the match as won.
    game->Send({{"cmd", "key"}, {"key", "space"}});
    json s = game->StepUntil([](const json& st) { return HasButton(st, "win.next"); }, 6.0, 5);
    ASSERT_TRUE(HasButton(s, "win.next")) << s["screens"].dump();
    Press("win.next");
    s = game->State();
    ASSERT_TRUE(s["screens"]["rate"].get<bool>());
    EXPECT_EQ(s["rate"]["stars"], 5);
    EXPECT_FALSE(s["screens"]["start"].get<bool>()) << "the level waits for the prompt";
    game->Step(30);
    Press("rate.star4");
    EXPECT_EQ(game->State()["rate"]["stars"], 4);
    // Empties the log, so that the line found below must have been written by the submit.
    game->Send({{"cmd", "log"}});
    Press("rate.submit");
    EXPECT_TRUE(LogHas(game->Send({{"cmd", "log"}}), "the store page is opened"));
    s = game->StepUntil([](const json& st) { return st["screens"]["rate"] == false; }, 2.0, 1);
    EXPECT_TRUE(s["rate"].is_null());
    EXPECT_TRUE(s["screens"]["start"].get<bool>());
    EXPECT_EQ(s["texts"]["start.level"], "LEVEL 3");

    // The pause makes the game save, and only then is the stored profile read. user_data is a
    // string holding JSON inside the JSON reply, which is why it is parsed a second time.
    game->Send({{"cmd", "app"}, {"event", "pause"}});
    game->Step(1);
    json prefs = game->Send({{"cmd", "prefs"}})["prefs"];
    json stored = json::parse(prefs["user_data"].get<std::string>());
    EXPECT_TRUE(stored["rated"].get<bool>());
    EXPECT_EQ(stored["level"], 3);
}

TEST_F(BetweenMatchesEndToEndTest, SettingsPauseARunningMatchAndResumeIt) {
    json s = StartSeekMatch();
    game->Step(10);
    game->Send({{"cmd", "key"}, {"key", "escape"}});
    game->Step(1);
    s = game->State();
    ASSERT_TRUE(s["screens"]["settings"].get<bool>());
    EXPECT_EQ(s["timeScale"], 0.0);
    const double matchTime = s["match"]["time"].get<double>();
    const double gameTime = s["time"].get<double>();
    // At time scale 0 these 50 frames add nothing to either clock, so both can be compared for
    // exact equality.
    game->Step(50);
    s = game->State();
    EXPECT_EQ(s["match"]["time"].get<double>(), matchTime);
    EXPECT_EQ(s["time"].get<double>(), gameTime);
    EXPECT_TRUE(HasButton(s, "settings.close"));
    EXPECT_FALSE(HasButton(s, "seek")) << "nothing under the panel is pressable";

    Press("settings.close");
    game->Step(5);
    s = game->State();
    EXPECT_FALSE(s["screens"]["settings"].get<bool>());
    EXPECT_EQ(s["timeScale"], 1.0);
    // The match clock counts down, so a smaller value means that it runs again.
    EXPECT_LT(s["match"]["time"].get<double>(), matchTime);

    // Escape works as a toggle: the first press opens the panel and the next one closes it and
    // restores the time scale, just as the close button did.
    game->Send({{"cmd", "key"}, {"key", "escape"}});
    game->Step(2);
    EXPECT_TRUE(game->State()["screens"]["settings"].get<bool>());
    game->Send({{"cmd", "key"}, {"key", "escape"}});
    game->Step(2);
    s = game->State();
    EXPECT_FALSE(s["screens"]["settings"].get<bool>());
    EXPECT_EQ(s["timeScale"], 1.0);
}

TEST_F(BetweenMatchesEndToEndTest, TheSwitchesSilenceWhatTheySay) {
    json s = game->State();
    EXPECT_EQ(s["audio"]["sound"], true);
    EXPECT_EQ(s["audio"]["music"], true);
    EXPECT_EQ(s["audio"]["EffectVolume"], 0.0);
    EXPECT_EQ(s["audio"]["MusicVolume"], 0.0);
    EXPECT_EQ(s["audio"]["musicPlaying"], true);
    Press("settings");
    Press("settings.sound");
    s = game->State();
    EXPECT_EQ(s["audio"]["sound"], false);
    EXPECT_EQ(s["audio"]["EffectVolume"], -80.0);
    EXPECT_EQ(s["audio"]["MusicVolume"], 0.0) << "the sound switch leaves the music alone";
    Press("settings.music");
    s = game->State();
    EXPECT_EQ(s["audio"]["music"], false);
    EXPECT_EQ(s["audio"]["MusicVolume"], -80.0);
    EXPECT_EQ(game->Send({{"cmd", "prefs"}})["prefs"]["Music"], 0);
    // Sound comes back while music stays off, which shows that the switches are independent in
    // this direction too. The preferences follow at once, with the panel still open.
    Press("settings.sound");
    s = game->State();
    EXPECT_EQ(s["audio"]["EffectVolume"], 0.0);
    EXPECT_EQ(s["audio"]["MusicVolume"], -80.0);
    EXPECT_EQ(game->Send({{"cmd", "prefs"}})["prefs"]["Sound"], 1);
    Press("settings.policy");
    Press("settings.close");
    EXPECT_TRUE(HasButton(game->State(), "hide"));
}

TEST_F(BetweenMatchesEndToEndTest, TheShopSellsUnlocksByAdAndDressesTheLevelOnClose) {
    // 250 coins pay for one skin and leave 50, so the price is 200. The later attempt with 199
    // coins is one short, the closest case that must be refused, and it may change neither the
    // coins nor the unlocked list.
    game->Send({{"cmd", "profile"}, {"set", {{"coin", 250}}}});
    Press("shop");
    json s = game->State();
    ASSERT_TRUE(s["screens"]["shop"].get<bool>());
    EXPECT_EQ(s["shop"]["tab"], "hider");
    EXPECT_EQ(s["shop"]["unlocked"]["hider"], json::array({0}));
    EXPECT_EQ(s["shop"]["buttons"]["selected"], true);

    Press("shop.hider.2");
    s = game->State();
    EXPECT_EQ(s["shop"]["viewed"], 2);
    EXPECT_EQ(s["shop"]["buttons"]["buy"], true);
    EXPECT_EQ(s["shop"]["buttons"]["video"], true);
    Press("shop.buy");
    s = game->State();
    EXPECT_EQ(game->Send({{"cmd", "profile"}})["profile"]["coin"], 50);
    EXPECT_EQ(s["shop"]["unlocked"]["hider"], json::array({0, 2}));
    EXPECT_EQ(s["shop"]["selected"]["hider"], 2);
    EXPECT_EQ(s["shop"]["buttons"]["selected"], true);
    EXPECT_EQ(game->Send({{"cmd", "prefs"}})["prefs"]["UnlockHider"], 101);

    game->Send({{"cmd", "profile"}, {"set", {{"coin", 199}}}});
    Press("shop.hider.3");
    Press("shop.buy");
    s = game->State();
    EXPECT_EQ(s["screens"]["toast"], "Not enough coins! Play game to earn more coins!");
    EXPECT_EQ(s["shop"]["unlocked"]["hider"], json::array({0, 2}));
    EXPECT_EQ(game->Send({{"cmd", "profile"}})["profile"]["coin"], 199);

    // The ad's timing is fixed before the video button is pressed, so the waits below do not
    // depend on the defaults.
    game->Send(
        {{"cmd", "ads"}, {"set", {{"rewardDelay", 0.5}, {"closeDelay", 0.2}, {"rewardedFill", true}}}});
    Press("shop.tab.seeker");
    Press("shop.seeker.1");
    Press("shop.video");
    s = game->StepUntil([](const json& st) { return st["screens"]["ad"] == "rewarded"; }, 3.0, 1);
    ASSERT_EQ(s["screens"]["ad"], "rewarded");
    // 0.6 s is past both the reward delay of 0.5 s and the close delay of 0.2 s, so the reward is
    // earned before the ad is closed.
    game->StepSeconds(0.6);
    Press("ad.close");
    s = game->StepUntil([](const json& st) { return st["shop"]["selected"]["seeker"] == 1; }, 2.0, 1);
    EXPECT_EQ(s["shop"]["tab"], "seeker");
    EXPECT_EQ(s["shop"]["unlocked"]["seeker"], json::array({0, 1}));
    EXPECT_EQ(s["shop"]["buttons"]["selected"], true);

    // Choosing a skin changes only the shop's selection. The seeker in the level keeps skin 0
    // until the shop closes, and the hiders then wear skin 2, bought earlier in this test.
    EXPECT_EQ(s["seeker"]["skin"], 0);
    Press("shop.close");
    s = game->State();
    EXPECT_TRUE(s["shop"].is_null());
    EXPECT_EQ(s["seeker"]["skin"], 1) << "the level's seeker wears it at once";
    for (const auto& hider : s["hiders"])
        EXPECT_EQ(hider["skin"], 2);
}

}  // namespace
}  // namespace peekaboo
