#pragma once

#include "Corvanta/DAMIntegrationType.h"
#include "Demo/SignInPages.h"

#include <map>
#include <mutex>
#include <string>

namespace Corvanta::Demo {

// The providers' pages on which the user lets an asset library be connected to the account, served
// beside the sign-in pages. Each address names one pending authorisation by a state that can be used
// once; allowing it records the provider's account among the connected integrations and sends the
// browser back to the client with the provider's "integrations/…" link.
class LibraryAuthorizations {
public:
    static LibraryAuthorizations &Instance();

    // The address of a new authorisation page for the provider.
    std::string Begin(DAMIntegrationType type);
    // A request for a page under "/library/".
    SignInPages::Response Answer(const SignInPages::Request &request);

private:
    LibraryAuthorizations() = default;
    SignInPages::Response Show(const SignInPages::Request &request);
    SignInPages::Response Allow(const SignInPages::Request &request);

    std::mutex mutex;
    std::map<std::string, DAMIntegrationType> pending;
};

} // namespace Corvanta::Demo
