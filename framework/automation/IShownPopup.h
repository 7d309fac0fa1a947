#pragma once

#include <string>

namespace TarvelFramework::TestAutomatization {

/// A popup window as its screen marker reads it. Implemented by the window component that sits on the
/// same object as a popup MapItem.
class IShownPopup {
public:
    virtual ~IShownPopup() = default;
    /// The identifier of the popup the window shows; empty before its first show.
    virtual std::string ShownPopupID() const = 0;
};

}  // namespace TarvelFramework::TestAutomatization
