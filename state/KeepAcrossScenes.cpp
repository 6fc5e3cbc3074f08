// The keep-alive component: on creation its object becomes persistent and
// survives scene loads.
#include "platform/scene/TypeRegistry.h"

namespace flail {

class KeepAcrossScenes : public Component {
public:
    void Awake() override { DontDestroyOnLoad(&gameObject()); }
};

}  // namespace flail

using flail::KeepAcrossScenes;
FLAIL_COMPONENT(KeepAcrossScenes) {}
