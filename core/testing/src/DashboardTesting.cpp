#include "Corvanta/Testing.h"

// Filled in with the demo service's dashboards.
namespace Corvanta::Testing {

void SetServiceOutage(bool) {}
void AddDashboardRoom(const std::string &, const std::string &) {}
void RemoveDashboardRoom(const std::string &, const std::string &) {}
void SetRoomParticipantCount(const std::string &, int) {}
void AnswerDeviceLogin(const std::string &, bool) {}
std::vector<std::string> TakeActivatedSpecialInvites() { return {}; }

} // namespace Corvanta::Testing
