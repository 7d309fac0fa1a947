#pragma once

#include "engine/core/Prefab.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/PopupInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {
class ContentReader;
}

namespace TarvelFramework {

/// One kind of popup: the record class, how content names and reads it, and the window class that shows
/// it with the framework's template of that window.
struct PopupKind {
    /// The record class as content names it ("kind": "PopupAlertInfo").
    std::string name;
    /// The window class that shows the kind, and its name for messages ("AlertPopup").
    std::type_index window = typeid(void);
    std::string windowName;
    /// Whether a record is of this kind; a record of a derived class counts as its base kind.
    std::function<bool(const PopupInfo&)> isKind;
    /// A new record of this kind with the kind's own content keys read ("m_AdID", "m_Texts"); the keys
    /// every record has (id, m_Title, m_Text) are read by the caller afterwards.
    std::function<std::shared_ptr<PopupInfo>(engine::ContentReader&)> read;
    /// The terms the kind shows besides m_Title and m_Text, each with its key below the record
    /// ("m_Texts[2]"); none for most kinds. Content checks look them up in the texts.
    std::function<std::vector<std::pair<std::string, std::string>>(const PopupInfo&)> ownTerms;
    /// The framework's own template of the window.
    std::function<engine::Prefab()> windowTemplate;
};

/// The popup kinds, in one table that the popup manager (which window shows a record), its descriptor
/// (the default window templates) and the content reader (the "kind" names and their keys) all read. A new
/// popup kind is one registration:
///
///   PopupKinds::Register<QuizPopupInfo, QuizPopup>("QuizPopupInfo", "QuizPopup",
///       [](QuizPopupInfo& r, engine::ContentReader& item) { r.m_Answers = item.Int("m_Answers"); });
///
/// where QuizPopupInfo derives from PopupInfo and QuizPopup from BasePopup with a static Template().
/// The table starts with the framework's kinds: PopupAlertInfo → AlertPopup, ConfirmationPopupInfo →
/// ConfirmationPopup, PopupAdInfo → AdsPopup, PopupScrollInfo → ScrollPopup, PermissionPopupInfo →
/// PermissionPopup. Registrations are process-wide; Reset() (part of the process reset) drops them.
class PopupKinds {
public:
    /// Adds a kind after the ones there. `readOwnKeys` reads the record's own content keys; `ownTerms`
    /// lists the terms of its own fields (see PopupKind).
    template <class Record, class Window>
    static void Register(std::string name, std::string windowName,
                         std::function<void(Record&, engine::ContentReader&)> readOwnKeys = {},
                         std::function<std::vector<std::pair<std::string, std::string>>(const Record&)> ownTerms = {}) {
        static_assert(std::is_base_of_v<PopupInfo, Record>, "PopupKinds::Register: the record derives from PopupInfo");
        static_assert(std::is_base_of_v<BasePopup, Window>, "PopupKinds::Register: the window derives from BasePopup");
        PopupKind kind;
        kind.name = std::move(name);
        kind.window = typeid(Window);
        kind.windowName = std::move(windowName);
        kind.isKind = [](const PopupInfo& info) { return dynamic_cast<const Record*>(&info) != nullptr; };
        kind.read = [readOwnKeys = std::move(readOwnKeys)](engine::ContentReader& item) {
            auto record = std::make_shared<Record>();
            if (readOwnKeys) readOwnKeys(*record, item);
            return std::shared_ptr<PopupInfo>(std::move(record));
        };
        if (ownTerms)
            kind.ownTerms = [ownTerms = std::move(ownTerms)](const PopupInfo& info) {
                return ownTerms(static_cast<const Record&>(info));
            };
        kind.windowTemplate = [] { return Window::Template(); };
        Add(std::move(kind));
    }

    /// Every kind, the framework's first, then the registered ones in order.
    static const std::vector<PopupKind>& All();
    /// The kind of `info`: the newest registered kind it belongs to (so a kind registered for a record
    /// derived from another kind's record wins over that kind); nullptr for a plain PopupInfo or a record
    /// of no registered kind.
    static const PopupKind* Of(const PopupInfo& info);
    /// The kinds' content names, in table order (the first is what content without a valid "kind" reads as).
    static std::vector<std::string_view> Names();

    /// Back to the framework's own kinds.
    static void Reset();

private:
    static void Add(PopupKind kind);
};

}  // namespace TarvelFramework
