#include "game/screens/StartView.h"

#include <string>

#include "engine/render/Font.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/data/UserData.h"

namespace peekaboo {

void StartView::SetLevel(std::int32_t level) {
    if (textLevel) textLevel->text = "LEVEL " + std::to_string(level);
}

void StartView::Update() {
    // Whatever changed the balance (a purchase in the shop, a reward), the box shows it at once.
    if (UserData::current && UserData::current->coin != shownCoin_) SetCoin(UserData::current->coin);
}

void StartView::SetCoin(std::int32_t coin) {
    shownCoin_ = coin;
    if (!textCoin) return;
    textCoin->text = std::to_string(coin);
    textCoin->fontSize = coinFontSize;
    const Font* font = Font::Default(textCoin->bold);
    const UiRect* box = textCoin->GetComponent<UiRect>();
    if (!font || !box) return;
    const float width = font->MeasureLine(textCoin->text, coinFontSize);
    // A little short of the box, so the digits never touch its edge.
    const float room = box->LocalArea().Size().x * 0.95f;
    if (width > room && width > 0.0f) textCoin->fontSize = coinFontSize * room / width;
}

void StartView::Open() {
    if (inactiveOnPlayGame) inactiveOnPlayGame->SetActive(true);
}

void StartView::Close() {
    if (inactiveOnPlayGame) inactiveOnPlayGame->SetActive(false);
}

}  // namespace peekaboo
