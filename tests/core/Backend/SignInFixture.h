#pragma once

#include <Corvanta/Exceptions.h>
#include <Corvanta/Testing.h>

#include <QFuture>
#include <QTest>

#include <string>

// The sign-in tests start from the shipped demo data, without the service's latency, with nobody
// signed in and an empty mailbox.
inline void ResetSignInFixture()
{
    QVERIFY(Corvanta::Testing::LoadDemoData(CORVANTA_SOURCE_DIR "/core/demo/demo.json"));
    Corvanta::Testing::SetLatencyMs(0);
    Corvanta::Testing::ResetSignIn();
}

inline const std::string EditorEmail = "editor@corvanta.example";
inline const std::string ProducerEmail = "producer@corvanta.example"; // two-factor authentication on
inline const std::string GuestEmail = "guest@corvanta.example";
inline const std::string SsoEmail = "director@studio-sso.example";
inline const std::string DemoPassword = "corvanta-demo";

// The back-end failure a finished future holds: its code and description; empty when it succeeded.
struct Failure {
    std::string code;
    std::string description;
    int status = 0;
};
template<typename T>
Failure FailureOf(QFuture<T> future)
{
    try {
        future.waitForFinished();
    } catch (const Corvanta::Backend::Exception &failure) {
        return {failure.GetCode(), failure.GetDescription(), failure.GetHttpStatusCode()};
    }
    return {};
}
