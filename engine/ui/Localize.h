#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Text;
class LocalizationManager;

/// Shows the translation of a term in a label (the Text on its own object unless one is set), while it is
/// enabled: on enabling, whenever the term changes and whenever the localisation tables are reloaded.
/// A term without any text shows an empty label (the service warns once). An empty term leaves the label
/// alone.
class Localize : public Component {
public:
    const std::string& term() const { return m_Term; }
    void SetTerm(std::string_view term);
    Text* target() const { return m_Target.Get(); }
    void SetTarget(Text* text);
    /// The service to read (LocalizationManager::Main() unless set).
    void SetManager(LocalizationManager* manager) { m_Manager = manager; }

    /// Writes the translation into the label now.
    void OnLocalize();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    LocalizationManager& Manager() const;

    std::string m_Term;
    Ref<Text> m_Target;
    LocalizationManager* m_Manager = nullptr;
    uint64_t m_SeenRevision = 0;
};

}  // namespace engine
