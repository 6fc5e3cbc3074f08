#pragma once
// Scene data for the local ad networks: how one network answers loads from
// this scene on (until another setup or the end of the run).
//   {"type": "LocalAdSetup", "network": "admob", "fill": "failing"}
#include <string>

#include "platform/ads/AdServices.h"
#include "platform/scene/Component.h"

namespace flail {

class LocalAdSetup : public Component {
public:
    std::string network;
    AdFill fill = AdFill::Ready;

    void Awake() override;
};

}  // namespace flail
