#pragma once
// The briefing panel: its start control begins the match and closes it.
#include "platform/scene/Component.h"

namespace flail {

class BriefingPanel : public Component {
public:
    void onPlay();
};

}  // namespace flail
