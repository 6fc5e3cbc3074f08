#pragma once
// What the effect and title pools share: copies made up front, named after
// their template, and the scan for the first idle one.
#include <string>
#include <vector>

#include "platform/data/Template.h"
#include "platform/scene/GameObject.h"

namespace flail {

// The name of a template's root object ("GameObject" when it has none).
std::string templateName(const Template& source);

// `count` inactive copies of `source` under `parent`, named the template's
// name followed by their index. A copy that cannot be built stays empty.
std::vector<Ref<GameObject>> makePoolCopies(const Template& source, int count, Transform& parent);

// Index of the first copy that still exists and is inactive, or -1.
int firstIdle(const std::vector<Ref<GameObject>>& pool);

}  // namespace flail
