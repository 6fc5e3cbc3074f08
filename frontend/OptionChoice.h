#pragma once
// An option with a few named values (the joystick's size): its button steps
// to the next value, round, shown on its label and stored at once.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace flail {

class Button;
class Text;

class OptionChoice : public Component {
public:
    std::string key;                  // JOY_SIZE
    std::vector<std::string> values;  // the names shown, by stored value: SMALL, MEDIUM, LARGE
    int defaultValue = 0;             // a save without the key, or out of range, reads as this
    Ref<Button> button;
    Ref<Text> label;

    void Start() override;
    void next();
    int value() const { return value_; }

private:
    void show();
    int value_ = 0;
};

}  // namespace flail
