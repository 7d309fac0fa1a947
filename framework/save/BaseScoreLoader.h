#pragma once

#include "framework/save/BaseScore.h"
#include "framework/save/SaveRecord.h"

#include <cstdint>
#include <list>

namespace TarvelFramework {

/// The saved table of scores (key "BaseScoreLoader"), and also the never-saved session table of the game
/// manager. Entries are created on demand and never removed; the most recently updated entry is last.
class BaseScoreLoader : public QuillonFramework::Core::Save::SaveRecord {
public:
    static constexpr const char* TYPE = "BaseScoreLoader";

    /// The entry for `hash`, appended with zero values when there is none. The reference stays valid for
    /// the life of this loader: updates move entries within the list, they never copy or free them.
    BaseScore& GetElement(std::int32_t hash);
    /// Moves the entry to the end of the list and raises its highest score to `highestScore` if greater.
    void UpdateHighestScoreValue(std::int32_t id, int highestScore);
    /// Moves the entry to the end of the list and sets its score (up or down).
    void UpdateScoreValue(std::int32_t id, int scoreValue);

    std::string TypeName() const override { return TYPE; }
    void WriteFields(nlohmann::json& fields) const override;
    void ReadFields(const nlohmann::json& fields) override;

    /// A std::list so that a BaseScore& handed out stays valid while entries move to the end.
    std::list<BaseScore> m_SavedScores;

private:
    void MoveToEnd(BaseScore& entry);
};

}  // namespace TarvelFramework
