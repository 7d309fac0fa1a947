#include "framework/ui/PopupKinds.h"

#include "engine/content/ContentLoader.h"
#include "framework/ui/AdsPopup.h"
#include "framework/ui/AlertPopup.h"
#include "framework/ui/ConfirmationPopup.h"
#include "framework/ui/PermissionPopup.h"
#include "framework/ui/ScrollPopup.h"

namespace TarvelFramework {

namespace {

struct Registry {
    std::vector<PopupKind> kinds;
    bool seeded = false;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The framework's kinds, seeded here rather than by registrars in each window's file: objects of a static
// library that nothing references are dropped by the linker, and their registrars with them. The alert
// comes first: content whose "kind" is missing or unknown is read as an alert (and reported).
void RegisterFrameworkKinds() {
    PopupKinds::Register<PopupAlertInfo, AlertPopup>("PopupAlertInfo", "AlertPopup");
    PopupKinds::Register<ConfirmationPopupInfo, ConfirmationPopup>("ConfirmationPopupInfo", "ConfirmationPopup");
    PopupKinds::Register<PopupAdInfo, AdsPopup>(
        "PopupAdInfo", "AdsPopup", [](PopupAdInfo& ad, engine::ContentReader& item) { ad.m_AdID = item.String("m_AdID"); });
    PopupKinds::Register<PopupScrollInfo, ScrollPopup>(
        "PopupScrollInfo", "ScrollPopup",
        [](PopupScrollInfo& page, engine::ContentReader& item) {
            item.Array("m_Texts", [&](engine::ContentReader& term) {
                if (term.json().is_string()) page.m_Texts.push_back(term.json().get<std::string>());
                else term.Problem("is not a text");
            });
        },
        [](const PopupScrollInfo& page) {
            std::vector<std::pair<std::string, std::string>> terms;
            for (std::size_t i = 0; i < page.m_Texts.size(); ++i)
                terms.emplace_back("m_Texts[" + std::to_string(i) + "]", page.m_Texts[i]);
            return terms;
        });
    PopupKinds::Register<PermissionPopupInfo, PermissionPopup>("PermissionPopupInfo", "PermissionPopup");
}

std::vector<PopupKind>& Kinds() {
    Registry& registry = TheRegistry();
    if (!registry.seeded) {
        registry.seeded = true;
        RegisterFrameworkKinds();
    }
    return registry.kinds;
}

}  // namespace

void PopupKinds::Add(PopupKind kind) { Kinds().push_back(std::move(kind)); }

const std::vector<PopupKind>& PopupKinds::All() { return Kinds(); }

const PopupKind* PopupKinds::Of(const PopupInfo& info) {
    const std::vector<PopupKind>& kinds = Kinds();
    for (auto it = kinds.rbegin(); it != kinds.rend(); ++it)
        if (it->isKind(info)) return &*it;
    return nullptr;
}

std::vector<std::string_view> PopupKinds::Names() {
    std::vector<std::string_view> names;
    for (const PopupKind& kind : Kinds()) names.push_back(kind.name);
    return names;
}

void PopupKinds::Reset() { TheRegistry() = Registry(); }

}  // namespace TarvelFramework
