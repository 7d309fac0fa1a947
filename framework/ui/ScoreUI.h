#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/save/BaseScore.h"
#include "framework/ui/ScoreItem.h"

#include <string>

namespace TarvelFramework {

/// The score display: the current and the best value of one named score, a new-record indicator and the
/// object that holds the best-score display. It reads the score bookkeeping through the game facade.
class ScoreUI : public engine::Component {
public:
    ScoreItem m_BestValue;
    ScoreItem m_CurrentValue;
    /// Shown as the new-record indicator; may be empty.
    engine::Ref<engine::GameObject> m_HighScoreIndicator;
    /// Holds the best-score display, shown only once there is a best score; may be empty.
    engine::Ref<engine::GameObject> m_BestScoreObject;
    /// The score id shown.
    std::string m_ScoreKey = "LEVEL";
    /// A copy of the score record last fetched for m_ScoreKey.
    BaseScore m_ScoreElement;

    /// Reloads the widget from the stored score: shows the record indicator, writes the current and the
    /// best value and shows the best-score object exactly when the best value is above 0. Runs whenever
    /// the widget is enabled.
    void Refresh();
    /// Adds `additionalScore` to the stored score (which also raises its best value) and writes both
    /// numbers. Whether they count up is each item's own m_ShouldAnimate; `animate` is not consulted.
    void IncreaseScore(int additionalScore, bool animate);
    void UpdateScore(int score);
    void UpdateHighScore(int score);
    void ShowRecordIndicator(bool isRecord);

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Writes `value` into the item's label: a count-up for positive values of an animating item,
    /// otherwise at once.
    void SetText(ScoreItem& item, int value);
};

}  // namespace TarvelFramework
