/*
 * Builds the coin box and keeps its number equal to the current profile's balance. Build lays out
 * the box, then adds the component and hands it the text. From then on Update polls the balance,
 * so code that pays out or spends coins need not tell the counter, and Show records the amount,
 * writes it and starts the pop.
 */
#include "game/screens/CoinCounter.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/content/UiSprites.h"
#include "game/data/UserData.h"
#include "game/screens/UiFactory.h"

namespace peekaboo {

namespace {
std::int32_t Balance() {
    return UserData::current ? UserData::current->coin : 0;
}
}  // namespace

Ref<CoinCounter> CoinCounter::Build(SceneObject& parent) {
    using T = UiTheme;
    // Right of the timer and under the time bar, so it covers neither.
    SceneObject& box = UiFactory::Image(parent, {.name = "CoinCounter",
                                                 .anchor = T::kTopRight,
                                                 .position = {-30.0f, -180.0f},
                                                 .size = {210.0f, 84.0f},
                                                 .color = T::kCard,
                                                 .raycastTarget = false})
                           .sceneObject();
    UiSprites::Register();
    UiFactory::Image(box, {.name = "CoinCounterIcon",
                           .anchor = T::kLeft,
                           .position = {14.0f, 0.0f},
                           .size = {58.0f, 58.0f},
                           .color = T::kGold,
                           .sprite = UiSprites::kDisc,
                           .raycastTarget = false});
    UiText& text = UiFactory::Text(box, {.name = "play.coin",
                                         .position = {30.0f, 0.0f},
                                         .size = {140.0f, 80.0f},
                                         .text = "0",
                                         .fontSize = 54.0f,
                                         .color = T::kGold,
                                         .bold = true,
                                         .overView = true});
    CoinCounter& counter = box.AddComponent<CoinCounter>();
    counter.text = Ref<UiText>(&text);
    // Needed now that the text is set: a Show made without it records the amount but leaves the
    // label at "0", and Update would then see no change to write.
    counter.Show(Balance(), false);
    return Ref<CoinCounter>(&counter);
}

void CoinCounter::OnEnable() {
    // Catches up without a pop, so coins that came in while the box was hidden do not make it jump
    // on return.
    Show(Balance(), false);
}

void CoinCounter::Update() {
    const std::int32_t coins = Balance();
    // Gains pop and spending does not: 20 to 25 pops, 25 to 10 only rewrites the number.
    if (coins != shown_) Show(coins, coins > shown_);
}

void CoinCounter::Show(std::int32_t coins, bool pop) {
    shown_ = coins;
    if (!text) return;
    text->text = std::to_string(coins);
    if (pop) {
        Transform& t = sceneObject().transform();
        t.SetLocalScale(Vec3(kPopScale));
        Tweens::Scale(t, 1.0f, kPopSeconds).SetEase(Ease::OutQuad);
    }
}

}  // namespace peekaboo
