#pragma once

#include "components/RoomAccessView/RoomAccessException.h"

#include <Corvanta/Async.h>
#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Testing.h>

#include <QFuture>
#include <QString>
#include <QTest>

#include <optional>
#include <string>

// The room-access tests start from the shipped demo data without the service's latency, nobody signed in.
namespace RoomAccessTest {

inline const std::string EditorEmail = "editor@corvanta.example";
// Two-factor authentication on.
inline const std::string ProducerEmail = "producer@corvanta.example";
// The private room's id, which its special invites name.
inline const std::string PrivateRoomId = "7d3f5a2e-0b1c-4e8a-9f6d-2c4b8e1a9d03";
inline const std::string ValidInvite = "inv-7Kq2wX9mPz";
inline const std::string UsedInvite = "inv-U5ed0nce4a";
inline const std::string ExpiredInvite = "inv-Xp1red0ld3";

inline bool ResetDemo()
{
    if (!Corvanta::Testing::LoadDemoData(CORVANTA_SOURCE_DIR "/core/demo/demo.json"))
        return false;
    Corvanta::Testing::SetLatencyMs(0);
    Corvanta::Testing::ResetSignIn();
    return true;
}

// Signs in by a mailed code; an empty e-mail leaves nobody signed in.
inline void SignIn(const std::string &email)
{
    if (email.empty())
        return;
    auto accounts = Corvanta::Backend::AccountService::Instance();
    accounts->StartPasswordless(email).waitForFinished();
    accounts->LogInPasswordless(email, Corvanta::Testing::LastMailedCode(email)).waitForFinished();
}

// How a request ended: code -1 when it succeeded, -2 for std::bad_optional_access, -3 for any other failure.
struct Outcome {
    int code = -1;
    std::optional<std::string> hash;
};

template<typename T>
Outcome OutcomeOf(QFuture<T> future)
{
    try {
        future.waitForFinished();
    } catch (const Corvanta::RoomAccessException &failure) {
        return {failure.GetCode(), failure.GetRoomHash()};
    } catch (const std::bad_optional_access &) {
        return {-2, std::nullopt};
    } catch (...) {
        return {-3, std::nullopt};
    }
    return {};
}

} // namespace RoomAccessTest
