#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
class RectTransform;
class Scene;
class Text;
class UiImage;
}  // namespace engine

namespace TarvelFramework {

/// What the ad network's stand-in looks like on screen: a full-screen house ad over everything, the banner
/// included, and opaque (a title, a countdown, a progress bar and a close control once the ad may be
/// closed), and the banner strip where the banner position puts it, which opens the advertiser's page when
/// clicked. Every text is a term of the translation table. It only reads the scene's AdService and presses its close control; the
/// ad runs and finishes without it. While an ad is on screen its canvas takes every pointer event, and the
/// back key (Escape) is its close control.
class HouseAdView : public engine::Component {
public:
    /// Above every screen and popup canvas.
    static constexpr int SORTING_ORDER = 30000;
    /// Size of the banner strip in design pixels.
    static constexpr float BANNER_WIDTH = 760.0f;
    static constexpr float BANNER_HEIGHT = 118.0f;
    /// The ad's backdrop reaches this many design sizes across, so that a window of any shape shows the ad
    /// and nothing of the game beside it.
    static constexpr float SURROUND = 4.0f;

    /// Builds the view's object tree ("HouseAdView", a root canvas) in `scene` and returns the view.
    static HouseAdView& Create(engine::Scene& scene);

    void Update() override;

    /// The house ad panel and the banner strip (for tests and screenshots).
    engine::GameObject* AdPanel() const;
    engine::GameObject* CloseControl() const;
    engine::GameObject* BannerStrip() const;
    /// The countdown as shown ("5", "4", ...).
    std::string CountdownText() const;

    /// The close control's click.
    void CloseAd();
    /// A click on the banner strip: the ad service takes it as a network does (AdService::ClickBanner).
    void ClickBanner();

private:
    void PlaceBanner();

    engine::Ref<engine::GameObject> m_Panel, m_Close, m_Banner;
    engine::Ref<engine::Text> m_Title, m_Countdown, m_Hint, m_Tag;
    engine::Ref<engine::UiImage> m_Progress;
    int m_ShownSeconds = -1;
    int m_ShownPosition = -1;
    std::string m_ShownPlacement;
};

}  // namespace TarvelFramework
