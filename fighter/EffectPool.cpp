/*
 * Helpers for pools whose copies are switched on and off instead of being created and destroyed.
 * Being inactive is the only mark of an idle copy, so a user claims one by activating it.
 */
#include "fighter/EffectPool.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace flail {

std::string templateName(const Template& source) {
    const nlohmann::json* data = source.data();
    if (!data || !data->contains("name") || !(*data)["name"].is_string()) return "GameObject";
    return (*data)["name"].get<std::string>();
}

std::vector<Ref<GameObject>> makePoolCopies(const Template& source, int count, Transform& parent) {
    std::vector<Ref<GameObject>> pool(size_t(std::max(count, 0)));
    const std::string base = templateName(source);
    for (size_t i = 0; i < pool.size(); ++i) {
        GameObject* copy = Instantiate(source, &parent);
        // The slot stays null, so later copies keep the index in their name and firstIdle passes
        // over it.
        if (!copy) continue;  // bad template: logged by the engine
        copy->name = base + std::to_string(i);
        copy->SetActive(false);
        pool[i] = copy;
    }
    return pool;
}

int firstIdle(const std::vector<Ref<GameObject>>& pool) {
    for (size_t i = 0; i < pool.size(); ++i) {
        GameObject* entry = pool[i];
        if (entry && !entry->destroyPending() && !entry->activeSelf()) return int(i);
    }
    return -1;
}

}  // namespace flail
