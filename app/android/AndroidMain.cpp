#include <SDL.h>  // on Android SDL_main.h renames main, which SDL's activity calls on its own thread

#include <string_view>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "engine/platform/Application.h"
#include "game/screens/ToastMessage.h"

// A phone starts the game with no arguments: in its window, with the app's own data folder. Its
// notices are the system's own toasts, so the game's toast view stays hidden.
int main(int, char*[]) {
    peekaboo::ToastMessage::SetPlatformToast(
        [](std::string_view text) { peekaboo::Application::ShowNativeToast(text); });
    const peekaboo::CommandLine options;
    return peekaboo::RunProgram(options);
}
