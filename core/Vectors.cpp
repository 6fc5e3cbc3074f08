// Vectors and colours live in platform/Math.h; this unit keeps the game
// library non-empty until the subsystems add theirs.
#include "platform/Math.h"
