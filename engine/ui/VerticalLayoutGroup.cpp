#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void VerticalLayoutGroup::LateUpdate() {
    // A nested group is laid out with its outermost group, which also settles every other group inside.
    if (m_Dirty) LayoutRebuilder::RebuildIfMarked(*gameObject().rectTransform());
}

}  // namespace engine
