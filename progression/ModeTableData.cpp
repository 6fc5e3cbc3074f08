#include "progression/ModeTableData.h"

#include <memory>

#include "platform/scene/TypeRegistry.h"

namespace flail {

template <>
struct FieldCodec<MODEINFO> {
    static void read(const nlohmann::json& j, MODEINFO& out, LoadContext& ctx) {
        if (!j.is_object()) throw LoadError("expected a mode record, got " + describeJsonKind(j));
        auto take = [&](const char* key, auto& field) {
            if (j.contains(key)) FieldCodec<std::decay_t<decltype(field)>>::read(j.at(key), field, ctx);
        };
        take("keyMode", out.keyMode);
        take("nameUI", out.nameUI);
        take("maxLevel", out.maxLevel);
        take("price", out.price);
        take("imageMode", out.imageMode);
        if (out.keyMode.empty()) throw LoadError("a mode record needs a keyMode");
        if (out.maxLevel <= 0) throw LoadError("mode " + out.keyMode + ": maxLevel must be above 0");
    }
};

void ModeTableData::Awake() {
    if (RAMMode::MODEINFOS && !RAMMode::MODEINFOS->empty()) return;
    auto table = std::make_shared<std::vector<MODEINFO>>(modes);
    // The track wraps: the mode after the last is the first.
    for (size_t i = 0; i < table->size(); ++i) {
        (*table)[i].indexMode = static_cast<int>(i);
        (*table)[i].keyNext = (*table)[(i + 1) % table->size()].keyMode;
    }
    RAMMode::CreateClould(table);
}

}  // namespace flail

using flail::ModeTableData;
FLAIL_COMPONENT(ModeTableData) { type.field("modes", &ModeTableData::modes); }
