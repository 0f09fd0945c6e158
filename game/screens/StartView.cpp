#include "game/screens/StartView.h"

#include <string>

#include "engine/ui/UiText.h"

namespace peekaboo {

void StartView::SetLevel(std::int32_t level) {
    if (textLevel) textLevel->text = "LEVEL " + std::to_string(level);
}

void StartView::SetCoin(std::int32_t coin) {
    if (textCoin) textCoin->text = std::to_string(coin);
}

void StartView::Open() {
    if (inactiveOnPlayGame) inactiveOnPlayGame->SetActive(true);
}

void StartView::Close() {
    if (inactiveOnPlayGame) inactiveOnPlayGame->SetActive(false);
}

}  // namespace peekaboo
