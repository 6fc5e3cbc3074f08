#pragma once
// The game's fields of --report, and the watch that notes when the match was
// decided.
namespace flail {

class Engine;

// Installs the watch that notes the first frame with win or lose set.
void watchMatch(Engine& engine);

}  // namespace flail
