/*
 * Chains continuations onto futures in several ways: with a context object, through helper calls
 * that are given this, and with no context at all.
 */
#include "PanelController.h"

void PanelController::Load()
{
    service->Fetch().then(this, [this](int value) { Apply(value); });
    FinishedOnThreadOf(this, service->Fetch()).then(this, [this](int value) { Apply(value); });
    service->Fetch().then([](int value) { return value; }).onFailed(room, [] { return 0; });
    ThenOnThreadOf(this, service->Fetch(), [this](int value) { Apply(value); })
        .then(this, [this] { Done(); })
        .onFailed(this, [this] { Done(); });
    service->Fetch().then([this](int) { return ThenOnThreadOf(this, other, [](int) {}); }).then(this, [] {});
    // Sync runs the lambda on the thread that finishes the future, not on one chosen by a context.
    service->Fetch().then(QtFuture::Launch::Sync, [](int value) { return value; });
    service->Fetch().then(QCoreApplication::instance(), [guard] { Done(); });
}
