#pragma once

#include "engine/core/Component.h"
#include "framework/save/BaseScore.h"
#include "framework/save/BaseScoreLoader.h"

#include <memory>
#include <string>

namespace TarvelFramework {

/// Named integer scores with their highest values, kept in the save under "BaseScoreLoader" and keyed by
/// the identifier hash of the name. Every new highest value is mirrored into the game manager's session
/// record. Nothing is written to disk here; the save is written at its own moments.
class BaseScoreManager : public engine::Component {
public:
    /// The entry of `id`, created with zeros when missing. The reference stays valid for the run.
    BaseScore& GetElement(const std::string& id);
    int GetScore(const std::string& id) { return GetElement(id).m_Score; }
    int GetHighestScore(const std::string& id) { return GetElement(id).m_HighestScore; }
    /// Sets the score (up or down) and raises the highest score to it.
    void UpdateScore(const std::string& id, int score);
    /// Raises the highest score, in the save and in the session record.
    void UpdateHighestScore(const std::string& id, int highestScore);

    /// The saved score record, bound through the game manager's save manager on first use. Without a save
    /// manager it is a record of this manager's own that is never written.
    BaseScoreLoader& BaseLevelLoader();

private:
    std::shared_ptr<BaseScoreLoader> m_BaseLevelLoader;
};

}  // namespace TarvelFramework
