#pragma once
// On a body part's hit mark: each time the mark is shown it plays one impact
// sound and hides the mark again half a scaled second later.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace flail {

class HitMarkSound : public Component {
public:
    Ref<AudioSource> hurtSound;
    std::vector<AudioClip> impact;

    void OnEnable() override;
    void hide() { gameObject().SetActive(false); }
};

}  // namespace flail
