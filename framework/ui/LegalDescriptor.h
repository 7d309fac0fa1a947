#pragma once

#include <string>

namespace TarvelFramework {

/// The authored address of the terms and privacy page.
struct LegalDescriptor {
    /// The popup shown instead of the page when there is no network (or the address cannot be opened).
    static constexpr const char* TERMS_POPUP = "TERMS";

    /// An http or https address.
    std::string m_TermOfUseURL;

    /// Opens the page in the browser when the device has a network connection; otherwise shows the
    /// "TERMS" popup.
    void OpenTermsOfUse() const;
};

}  // namespace TarvelFramework
