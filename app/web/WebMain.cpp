// The browser's program: the same game as app/main.cpp, run one frame at a time from the page's
// animation frames, since a page must hand control back to the browser between frames. The page
// (web/shell.html, web/pre.js) passes the address's options as the command line, keeps the data
// folder in IndexedDB and offers the automation protocol as Module.automation (docs/automation.md).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/automation/AutomationServer.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Preferences.h"

namespace {

using namespace peekaboo;

struct WebGame {
    CommandLine options;
    std::unique_ptr<LogCapture> startupLog;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AutomationServer> automation;
    std::string reply;
    int syncedSaves = 0;
    bool hidden = false;
};

WebGame* game = nullptr;

// clang-format off
EM_JS(void, SyncStorage, (), { Module.peekabooStorage.sync(); });
EM_JS(void, ShowFirstFrame, (), { Module.peekabooFirstFrame(); });
// clang-format on

// Every save is followed by a write of the data folder to IndexedDB; only then is it kept across
// a reload (web/pre.js tells the automation protocol how that write ended).
void SyncAfterSaves() {
    const int saves = Preferences::CompletedSaves();
    if (saves == game->syncedSaves) return;
    game->syncedSaves = saves;
    SyncStorage();
}

void Frame() {
    static bool shown = false;
    // A hidden page stands still, as the desktop's loop waits while in the background, even where
    // the browser goes on calling animation frames.
    if (game->hidden) return;
    // Under automation the game advances only when told, as on the desktop. Otherwise it runs on,
    // and once a page script has used the protocol its held inputs and presses apply as it runs.
    if (!game->options.automation && !game->engine->quitRequested()) {
        if (game->automation) {
            game->automation->StepFrame();
        } else {
            game->engine->RunFrame();
        }
    }
    SyncAfterSaves();
    if (!shown) {
        shown = true;
        ShowFirstFrame();
    }
}

// The page's lifecycle: hidden (another tab, the phone's home screen, a locked screen) pauses the
// game, which saves; visible again resumes it.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    game->hidden = event->hidden != 0;
    game->engine->SetPaused(game->hidden);
    SyncAfterSaves();
    return EM_FALSE;
}

}  // namespace

// One automation command line in, its reply line out (Module.automation wraps it).
extern "C" EMSCRIPTEN_KEEPALIVE const char* peekaboo_automation(const char* line) {
    if (!game || !game->engine) return R"({"ok":false,"error":"the game has not started yet"})";
    if (!game->automation)
        game->automation = MakeAutomationServer(*game->engine, std::move(game->startupLog));
    game->reply = game->automation->HandleLine(line ? line : "");
    SyncAfterSaves();
    return game->reply.c_str();
}

int main(int argc, char** argv) {
    game = new WebGame();
    if (auto code = game->options.Parse(argc, argv)) return *code;
    // The protocol's `log` returns every line from the start, start-up errors included.
    if (game->options.automation) game->startupLog = std::make_unique<LogCapture>();
    game->engine = StartGame(game->options);
    game->syncedSaves = Preferences::CompletedSaves();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    // The browser calls Frame once an animation frame; main returns and the page lives on.
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
    return 0;
}
