#pragma once
// Advances the tweens at the start of each frame.
#include <memory>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/core/Engine.h"

namespace flail {

class TweenSystem : public Subsystem {
public:
    void beginFrame() override;
    void add(std::shared_ptr<TweenState> t);
    std::vector<std::shared_ptr<TweenState>>& tweens() { return tweens_; }

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace flail
