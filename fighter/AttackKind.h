#pragma once
// The kind of a striking object. Only its name is used: it is the second word
// of the floating hit text, and BULLET objects are deactivated on a hit.
#include <string_view>
#include <vector>

#include "platform/data/FieldCodec.h"
#include "platform/scene/Component.h"

namespace flail {

enum class TYPE_ATTACK : int32_t {
    KICK, PUNCH, STICK, SWORD, DAGGER, BATON, GLOVES, NUNCHAKU, SPIKES, PISTOL, BULLET, MAC10, AXE, BUTT
};

template <>
struct EnumNames<TYPE_ATTACK> {
    static std::vector<std::string_view> names() {
        return {"KICK", "PUNCH", "STICK", "SWORD", "DAGGER", "BATON", "GLOVES",
                "NUNCHAKU", "SPIKES", "PISTOL", "BULLET", "MAC10", "AXE", "BUTT"};
    }
};

std::string_view nameOf(TYPE_ATTACK type);

class AttackKind : public Component {
public:
    TYPE_ATTACK attackKind = TYPE_ATTACK::KICK;
};

}  // namespace flail
