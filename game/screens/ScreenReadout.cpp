/*
 * Gathers the state of the scene's screens into one plain struct. Read looks up each view, works
 * out whether it is showing, then copies out its texts and, for the rating prompt and the shop,
 * some details. A view that is not found reads as not shown, and its texts have no value. Nothing
 * is written back to the views.
 */
#include "game/screens/ScreenReadout.h"

#include "engine/core/World.h"
#include "engine/ui/UiText.h"
#include "game/screens/LoseView.h"
#include "game/screens/PlayView.h"
#include "game/screens/RateView.h"
#include "game/screens/SettingsController.h"
#include "game/screens/ShopView.h"
#include "game/screens/StartView.h"
#include "game/screens/ToastMessage.h"
#include "game/screens/TutorialView.h"
#include "game/screens/WinView.h"

namespace peekaboo {

namespace {

template <typename T>
T* Find() {
    return World::Get().FindObjectOfType<T>(true);
}

bool Shown(const Component* c) {
    // True implies a non-null component, which Read relies on when it later reads through a view
    // after testing only its flag.
    return c && c->sceneObject().ActiveInHierarchy();
}

bool Shown(const Ref<SceneObject>& object) {
    return object && object->ActiveInHierarchy();
}

std::optional<std::string> Text(const Ref<UiText>& text) {
    if (!text) return std::nullopt;
    return text->text;
}

}  // namespace

ScreenReadout ScreenReadout::Read() {
    ScreenReadout out;
    auto* start = Find<StartView>();
    auto* play = Find<PlayView>();
    auto* win = Find<WinView>();
    auto* lose = Find<LoseView>();
    auto* rate = Find<RateView>();
    auto* shop = Find<ShopView>();
    auto* tutorial = Find<TutorialView>();

    // The view's object can be active while the group inside it is hidden, so both are tested. A
    // view with no group set is judged by its own object alone.
    out.start =
        Shown(start) && (!start->inactiveOnPlayGame || start->inactiveOnPlayGame->ActiveInHierarchy());
    out.play = Shown(play) && (!play->topObject || play->topObject->ActiveInHierarchy());
    out.win = Shown(win);
    out.lose = Shown(lose);
    out.rate = Shown(rate);
    out.shop = Shown(shop);
    out.settings = Shown(Find<SettingsController>());
    out.tutorial = tutorial && tutorial->IsOpen();
    out.tutorialPage = out.tutorial ? tutorial->Page() : nullptr;
    out.toast = ToastMessage::Current();

    using Texts = std::optional<std::string>;
    // Texts are taken whether or not their screen is showing, so a reader should check the
    // screen's flag as well. The entries stay in place even when a view is missing.
    out.texts = {
        {"start.level", start ? Text(start->textLevel) : Texts()},
        {"start.coin", start ? Text(start->textCoin) : Texts()},
        {"play.time", play ? Text(play->textTime) : Texts()},
        {"play.countdown", play ? Text(play->textCountdown) : Texts()},
        {"win.total", win ? Text(win->textTotalReward) : Texts()},
        {"win.rescue", win ? Text(win->textRescue) : Texts()},
        {"win.rescueReward", win ? Text(win->textRescueReward) : Texts()},
        {"win.collected", win ? Text(win->textCollectedReward) : Texts()},
        {"win.multiply", win ? Text(win->textMultiply) : Texts()},
    };

    if (out.rate) out.rateStars = rate->starScore;
    if (out.shop) {
        Shop s;
        s.hiderTab = shop->_isHider;
        s.viewed = shop->_characterID;
        s.hiderSkins = static_cast<int>(shop->_listAvatarHider.size());
        s.seekerSkins = static_cast<int>(shop->_listAvatarSeeker.size());
        // Each button counts as shown only if its parents are active too.
        s.buy = Shown(shop->_btCash);
        s.video = Shown(shop->_btVideo);
        s.select = Shown(shop->_btSelect);
        s.selected = Shown(shop->_btSelected);
        out.shopShown = s;
    }
    return out;
}

}  // namespace peekaboo
