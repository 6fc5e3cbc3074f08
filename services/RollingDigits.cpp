/*
 * Plays a short three-digit rolling animation and keeps a blocking image enabled while it runs.
 * StartAnim arms it, Update paces it on unscaled time, and roll draws the digits until kRolls is
 * reached. With the default 0.05 seconds per roll, 21 rolls take a little over one second.
 */
#include "services/RollingDigits.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {
namespace {
void block(const Ref<Image>& image, bool on) {
    if (image) image->setEnabled(on);
}
}  // namespace

void RollingDigits::OnEnable() { block(imgBlockOnRandomCoin, false); }

void RollingDigits::StartAnim() {
    count = 0;
    play = true;
    s.clear();
    block(imgBlockOnRandomCoin, true);
}

void RollingDigits::Update() {
    if (!play) return;
    timer += Time::unscaledDeltaTime();
    if (timer < durationFrame) return;
    roll();
    // Set to zero instead of reduced by durationFrame, so a 0.2 second frame still gives one roll,
    // not four.
    timer = 0;
}

void RollingDigits::roll() {
    ++count;
    // Mostly a small first digit; one roll in nine a big one.
    int r = Random::Range(1, 10);
    number[0] = r <= 8 ? Random::Range(0, 3) : Random::Range(6, 10);
    number[1] = Random::Range(1, 10);
    number[2] = Random::Range(1, 10);
    if (count >= kRolls) play = false;
    for (size_t i = 0; i < 3 && i < txtNumber.size(); ++i)
        if (txtNumber[i]) txtNumber[i]->setText(std::to_string(number[i]));
    if (!play) {
        // Only the last roll is recorded: digits 2, 7 and 4 leave s as "274".
        for (int32_t digit : number) s += std::to_string(digit);
        block(imgBlockOnRandomCoin, false);
    }
}

}  // namespace flail

using flail::RollingDigits;
FLAIL_COMPONENT(RollingDigits) {
    type.field("txtNumber", &RollingDigits::txtNumber);
    type.field("durationFrame", &RollingDigits::durationFrame).min(0).max(10);
    type.field("imgBlockOnRandomCoin", &RollingDigits::imgBlockOnRandomCoin);
    type.operation("StartAnim", &RollingDigits::StartAnim);
}
