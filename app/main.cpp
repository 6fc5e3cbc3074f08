/*
 * Hands the game to the engine's main and returns its exit code.
 */
#include "app/Game.h"

int main(int argc, char** argv) {
    flail::FlailGame game;
    return flail::Application::main(argc, argv, game);
}
