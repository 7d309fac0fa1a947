/*
 * Keeps a label's text equal to the translation of a term, by comparing the manager's revision
 * with the last one seen on each Update.
 */
#include "engine/ui/Localize.h"

#include "engine/core/GameObject.h"
#include "engine/services/LocalizationManager.h"
#include "engine/ui/Text.h"

namespace engine {

LocalizationManager& Localize::Manager() const { return m_Manager ? *m_Manager : LocalizationManager::Main(); }

void Localize::Awake() {
    if (!m_Target) m_Target = GetComponent<Text>();
}

void Localize::SetTerm(std::string_view term) {
    m_Term = term;
    if (isActiveAndEnabled()) OnLocalize();
}

void Localize::SetTarget(Text* text) {
    m_Target = text;
    if (isActiveAndEnabled()) OnLocalize();
}

void Localize::OnLocalize() {
    LocalizationManager& m = Manager();
    // Recorded before the empty-term return; otherwise a component without a term would come back
    // here on every Update.
    m_SeenRevision = m.revision();
    if (m_Term.empty()) return;
    if (Text* t = m_Target.Get()) t->SetText(m.GetTranslation(m_Term));
}

void Localize::OnEnable() { OnLocalize(); }

void Localize::Update() {
    if (Manager().revision() != m_SeenRevision) OnLocalize();
}

}  // namespace engine
