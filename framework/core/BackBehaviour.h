#pragma once

#include "framework/core/StatesType.h"

#include <string>

namespace TarvelFramework {

/// What the back key (Escape) does in one state.
struct BackBehaviour {
    enum class BackType : int {
        STATE = 0,  ///< go to m_OnBackState
        POPUP = 1,  ///< open the popup m_PopupID
    };

    /// Whether the back key does anything in this state.
    bool m_ImplementBack = false;
    BackType m_BackType = BackType::STATE;
    StatesType m_OnBackState = StatesType::HOME_STATE;
    std::string m_PopupID;

    void ExecuteBack() const;
};

}  // namespace TarvelFramework
