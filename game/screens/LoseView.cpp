#include "game/screens/LoseView.h"

#include "engine/ui/UiText.h"

namespace peekaboo {

void LoseView::Open() {
    sceneObject().SetActive(true);
}

void LoseView::SetTimeUp(bool timeUp) {
    if (textTitle) textTitle->text = timeUp ? kTimeUpTitle : kCaughtTitle;
}

void LoseView::Close() {
    sceneObject().SetActive(false);
}

// The slot may reload the whole level; the screen closes after it either way.
void LoseView::ReplayButtonClicked() {
    if (OnReplay) OnReplay();
    Close();
}

void LoseView::SkipButtonClicked() {
    if (OnSkip) OnSkip();
    Close();
}

void LoseView::BoostButtonClicked() {
    if (OnBoost) OnBoost();
    Close();
}

void LoseView::SetMode(GameMode /*gameMode*/) {}

}  // namespace peekaboo
