#pragma once

#include <memory>

namespace Corvanta {

// Capture cards. The demo data lists the simulated devices; with none, every device call fails as
// a missing device.
class DeckLinkManager {
public:
    static std::shared_ptr<DeckLinkManager> Instance();

private:
    DeckLinkManager() = default;
};

} // namespace Corvanta
