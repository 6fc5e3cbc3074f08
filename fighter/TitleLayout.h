#pragma once
// How the floating titles of a pool share the screen. A new title shows where
// it was asked for and pushes the titles in its way up, out of each other's
// way; as they all rise alike, they stay clear of each other. A fighter has
// at most `perOwner` titles over it and a spot at most `nearby`: beyond that
// the oldest of them gives way to the new one.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"

namespace flail {

struct TitleRules {
    int perOwner = 2;       // titles over one fighter
    int nearby = 3;         // titles asked for within nearRadius of each other
    float nearRadius = 6;   // world units
    float gap = 0.1f;       // world units between two titles, one above the other
};

// Shows `text` at `at` over `owner` (none: nobody's) on one copy of `pool`
// (copies carrying HitTitle): the one the rules make give way, else the first
// idle one; nothing when every copy is busy elsewhere.
void showTitle(const std::vector<Ref<GameObject>>& pool, Vector3 at, std::string text, const GameObject* owner,
               const TitleRules& rules = {});

}  // namespace flail
