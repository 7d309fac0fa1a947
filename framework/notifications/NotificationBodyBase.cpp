/*
 * Draws one body term at random and returns its translation.
 */
#include "framework/notifications/NotificationBodyBase.h"

#include "engine/core/Random.h"
#include "engine/services/LocalizationManager.h"

namespace Corlen {

std::string NotificationBodyBase::m_GetRandomBody() const {
    // Must come before the draw, since an empty list has no valid index.
    if (m_BodyTerms.empty()) return {};
    const int index = engine::Random::Range(0, static_cast<int>(m_BodyTerms.size()));
    return engine::LocalizationManager::Main().GetTranslation(m_BodyTerms[static_cast<std::size_t>(index)]);
}

}  // namespace Corlen
