package org.peekaboo.game;

import org.libsdl.app.SDLActivity;

/** The game's activity: SDL's, running the game from libmain.so on SDL's own thread. */
public class PeekabooActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }
}
