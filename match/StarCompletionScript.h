#pragma once
// How many stars a win earns (the first always, one more for each of the
// second and third missions), and their one-by-one reveal.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

namespace flail {

class StarCompletionScript : public Component {
public:
    std::vector<Ref<GameObject>> starComp;
    // Stars of this win; 0 until this win's missions are read.
    static inline int32_t countStar = 0;

    void OnEnable() override;

private:
    Task countStars();
};

class starFxController : public Component {
public:
    static inline Ref<starFxController> myStarFxController;

    std::vector<Ref<GameObject>> starFX;
    int32_t ea = 0, currentEa = 0;
    float delay = 0.4f, currentDelay = 0;
    bool isEnd = false;

    void Awake() override { myStarFxController = this; }
    void OnEnable() override;
    void Update() override;
};

}  // namespace flail
