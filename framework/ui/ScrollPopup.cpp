/*
 * Shows a long text page that is put together over several frames and scrolls down by itself.
 * ShowPopup stores the record, puts up the loading sign, activates the window and starts
 * AssemblePage, which swaps the sign for the finished text. Scrolling is a second routine with its
 * own handle, so a press or release can stop and restart it while the assembly goes on. Both
 * routines clear their handles when they end, and OnEnable and OnDisable stop both and clear the
 * handles for them. The scroll position is shared through m_CurrentPosition, which AutoScroll
 * counts down and a release reads back from the scroll view.
 */
#include "framework/ui/ScrollPopup.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/core/Game.h"
#include "framework/ui/UiBuilder.h"

namespace TarvelFramework {

BasePopup* ScrollPopup::ShowPopup(std::shared_ptr<PopupInfo> info) {
    auto page = std::dynamic_pointer_cast<PopupScrollInfo>(info);
    // A null record or one of another type is logged and leaves the popup as it was, neither
    // filled nor activated. The caller still gets the popup back, so the return value does not
    // tell whether the page was shown.
    if (!page) {
        engine::Log::Error("[ScrollPopup] \"" + (info ? info->id : std::string()) + "\" is not a page record");
        return this;
    }
    pInfo = page;
    m_ShownInfo = page;
    if (m_Image) {
        m_Image->gameObject().SetActive(page->m_Image.has_value());
        if (page->m_Image) m_Image->SetSprite(*page->m_Image);
    }
    if (m_Title) m_Title->SetText(Translate(page->m_Title));
    // The label stays hidden until AssemblePage has filled it, so text from an earlier record does
    // not show behind the loading sign.
    if (m_Text) m_Text->gameObject().SetActive(false);
    if (m_Loading) m_Loading->SetActive(true);
    // Activation has to come before the assembly starts: OnEnable stops every coroutine of this
    // component, so an assembly started earlier would be cut off when the object is enabled.
    Activate();
    Game::PlayAudioFX(SHOW_SOUND, true, 1.0f);
    // A refill while visible starts the page afresh; the old assembly must not finish over it.
    if (m_Assembly) StopCoroutine(m_Assembly);
    m_Assembly = StartCoroutine(AssemblePage(page->m_Texts));
    return this;
}

void ScrollPopup::HidePopup() {
    HideWindow();
    pInfo.reset();
}

void ScrollPopup::OnEnable() {
    m_CurrentPosition = 1.0f;
    if (m_Scroll) m_Scroll->SetNormalizedPosition({1.0f, 1.0f});
    // Stopping a routine from outside skips the line at its end that clears its handle, so both
    // handles are reset here. Otherwise IsAssembling and IsAutoScrolling would go on reporting
    // true.
    StopAllCoroutines();
    m_Assembly = {};
    m_AutoScrolling = {};
    StartAutoScroll();
}

void ScrollPopup::OnDisable() {
    StopAllCoroutines();
    m_Assembly = {};
    m_AutoScrolling = {};
}

void ScrollPopup::OnPointerDown(engine::PointerEventData&) { StopAutoScroll(); }

void ScrollPopup::OnPointerUp(engine::PointerEventData&) {
    // The player may have dragged the page, and AutoScroll writes positions from
    // m_CurrentPosition; without reading it back the page would jump to where the press stopped
    // it.
    if (m_Scroll) m_CurrentPosition = m_Scroll->verticalNormalizedPosition();
    // A release may come without a press on this page. Stopping first keeps two routines from
    // lowering the position together and doubling the speed.
    StopAutoScroll();
    StartAutoScroll();
}

void ScrollPopup::StartAutoScroll() {
    // Nothing to scroll: the routine would end before it could be waited on.
    if (!isActiveAndEnabled() || !m_AutoScroll || m_CurrentPosition <= 0.0f) return;
    m_AutoScrolling = StartCoroutine(AutoScroll());
}

void ScrollPopup::StopAutoScroll() {
    if (m_AutoScrolling) StopCoroutine(m_AutoScrolling);
    m_AutoScrolling = {};
}

// Takes the terms by value because the routine outlives the call that starts it. The translations
// are joined with nothing between them, so spacing and line breaks must be part of the texts.
// Three terms take eight end-of-frame waits: one first, one per term and four after the text is
// set.
engine::Routine ScrollPopup::AssemblePage(std::vector<std::string> terms) {
    co_await engine::WaitForEndOfFrame{};
    std::string page;
    for (const auto& term : terms) {
        page += Translate(term);
        co_await engine::WaitForEndOfFrame{};
    }
    if (m_Text) m_Text->SetText(page);
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    if (m_Text) m_Text->gameObject().SetActive(true);
    co_await engine::WaitForEndOfFrame{};
    // The rebuild is asked for once the label is active, so that the parent can take the label's
    // new height into its own.
    if (m_Text)
        if (engine::Transform* parent = m_Text->transform().parent(); parent && parent->IsRect())
            engine::LayoutRebuilder::MarkLayoutForRebuild(static_cast<engine::RectTransform&>(*parent));
    co_await engine::WaitForEndOfFrame{};
    if (m_Loading) m_Loading->SetActive(false);
    m_Assembly = {};
}

engine::Routine ScrollPopup::AutoScroll() {
    while (m_CurrentPosition > 0.0f) {
        // At the default speed of 0.02 the way from 1 to 0 takes 50 seconds of game time. The
        // clamp below makes the last step land exactly on the bottom and ends the loop.
        m_CurrentPosition -= m_ScrollSpeed * engine::Time::DeltaTime();
        if (m_CurrentPosition < 0.0f) m_CurrentPosition = 0.0f;
        if (m_Scroll) m_Scroll->SetNormalizedPosition({m_CurrentPosition, m_CurrentPosition});
        co_await engine::NextFrame{};
    }
    m_AutoScrolling = {};
}

engine::Prefab ScrollPopup::Template() {
    return engine::Prefab::Of<ScrollPopup>("ScrollPopup", [](engine::Scene& scene) -> engine::GameObject& {
        WindowParts parts = BuildWindow(scene, "ScrollPopup", {960, 1500});
        auto& popup = parts.root->AddComponent<ScrollPopup>();
        popup.m_Window = parts.frame->GetComponent<engine::CanvasGroup>();
        popup.m_Title = parts.title;
        // The frame's body label is not used: the page lives in the scroll view.
        parts.body->gameObject().SetActive(false);

        engine::GameObject& picture =
            UiBuilder::Place(scene, "Image", parts.frame->transform(), {0.5f, 1.0f}, {0, -230}, {200, 200});
        popup.m_Image = &picture.AddComponent<engine::UiImage>();
        picture.SetActive(false);

        engine::GameObject& view =
            UiBuilder::Place(scene, "Scroll", parts.frame->transform(), {0.5f, 0.5f}, {0, -20}, {860, 980});
        view.AddComponent<engine::RectMask>();
        auto& background = view.AddComponent<engine::UiImage>();
        background.SetColor({0, 0, 0, 0.2f});
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        scroll.SetHorizontal(false);
        engine::GameObject& content = scene.CreateUIObject("Content", &view.transform());
        engine::RectTransform& contentRect = *content.rectTransform();
        // The content spans the view's width and hangs from its top edge, so as the layout group
        // fits its height to the text it grows downwards.
        contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        contentRect.SetPivot({0.5f, 1.0f});
        contentRect.SetSizeDelta({0.0f, 980.0f});
        auto& stack = content.AddComponent<engine::VerticalLayoutGroup>();
        stack.SetFitHeightToContent(true);
        stack.SetPadding({30, 30, 30, 30});
        scroll.SetContent(&contentRect);
        engine::Text& body = UiBuilder::Label(scene, "Text", content.transform(), {0.5f, 1.0f}, {0, 0}, {800, 100}, 40);
        body.label().SetAlignment(engine::TextAlignH::Left, engine::TextAlignV::Top);
        popup.m_Text = &body;
        popup.m_Scroll = &scroll;

        engine::Text& loading = UiBuilder::Label(scene, "Loading", parts.frame->transform(), {0.5f, 0.5f}, {0, -20},
                                                 {600, 100}, 48, {}, "...");
        popup.m_Loading = &loading.gameObject();

        engine::Button& close = UiBuilder::MakeButton(scene, "CloseButton", parts.frame->transform(), {0.5f, 0.0f},
                                                      {0, 110}, {420, 130}, "OK", UiBuilder::POSITIVE);
        // The listener holds a Ref and tests it, so a click after the popup is gone does nothing.
        close.onClick.AddListener([self = engine::Ref<ScrollPopup>(&popup)] {
            if (self) self->HidePopup();
        });
        parts.root->SetActive(false);
        return *parts.root;
    });
}

}  // namespace TarvelFramework
