/*
 * Reports which page is showing, checking the hide page first if both are active.
 */
#include "game/screens/TutorialView.h"

namespace peekaboo {

const char* TutorialView::Page() const {
    if (!IsOpen()) return nullptr;
    if (hideModePage && hideModePage->activeSelf()) return "hide";
    if (seekModePage && seekModePage->activeSelf()) return "seek";
    return nullptr;
}

}  // namespace peekaboo
