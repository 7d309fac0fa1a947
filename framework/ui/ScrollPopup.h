#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "framework/ui/BasePopup.h"

#include <string>
#include <vector>

namespace TarvelFramework {

/// A scrolling text page (credits, licences); shows PopupScrollInfo records only. The page is put
/// together over a few frames behind a loading sign, and scrolls down on its own at m_ScrollSpeed. A press
/// on the page stops the scrolling and a release starts it again from where the page is; neither touches
/// the page being put together, so the loading sign always goes once the page is complete.
class ScrollPopup : public BasePopup, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Ref<engine::GameObject> m_Loading;
    /// The page picture, shown exactly when the record has one.
    engine::Ref<engine::UiImage> m_Image;
    engine::Ref<engine::ScrollRect> m_Scroll;
    bool m_AutoScroll = true;
    /// Normalised scroll positions per second of game time.
    float m_ScrollSpeed = 0.02f;
    /// Vertical normalised position: 1 = top, 0 = bottom.
    float m_CurrentPosition = 1.0f;
    std::shared_ptr<PopupScrollInfo> pInfo;

    BasePopup* ShowPopup(std::shared_ptr<PopupInfo> info) override;
    void HidePopup() override;
    /// Back to the top and scrolling again (no entrance tween: the page keeps its place).
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    /// The page is still being put together.
    bool IsAssembling() const { return static_cast<bool>(m_Assembly); }
    /// It is scrolling on its own.
    bool IsAutoScrolling() const { return static_cast<bool>(m_AutoScrolling); }

    /// The framework's plain page: title, picture, a scroll view with the body, a loading sign and a close
    /// button.
    static engine::Prefab Template();

private:
    engine::Routine AssemblePage(std::vector<std::string> terms);
    engine::Routine AutoScroll();
    void StartAutoScroll();
    void StopAutoScroll();

    engine::RoutineId m_Assembly;
    engine::RoutineId m_AutoScrolling;
};

}  // namespace TarvelFramework
