#include <SDL.h>  // on Android SDL_main.h renames main, which SDL's activity calls on its own thread

#include "app/CommandLine.h"
#include "app/Program.h"

// A phone starts the game with no arguments: in its window, with the app's own data folder.
int main(int, char*[]) {
    const peekaboo::CommandLine options;
    return peekaboo::RunProgram(options);
}
