#pragma once

#include <Corvanta/Backend/ChatEntities.h>
#include <Corvanta/Exceptions.h>

#include <QFuture>
#include <QTest>

#include <string>
#include <vector>

// What the chat tests read of the chat service's answers and lists.
namespace ChatFutures {

// Waits for the future by running the event loop, where the service finishes its requests.
template<typename T>
bool Await(const QFuture<T> &future, int timeoutMs = 20000)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs);
}

// The text of the future's failure; empty when it did not fail.
template<typename T>
std::string FailureOf(QFuture<T> future)
{
    if (!Await(future))
        return "not finished";
    try {
        future.waitForFinished();
    } catch (const Corvanta::HTTP::Exception &exception) {
        return exception.GetDescription();
    }
    return {};
}

inline std::vector<std::string> Contents(const std::vector<Corvanta::Backend::ChatMessageEntity> &messages)
{
    std::vector<std::string> texts;
    for (const auto &message : messages)
        texts.push_back(message.content);
    return texts;
}

// The texts of the messages not sent yet.
inline std::vector<std::string> NotSent(const std::vector<Corvanta::Backend::ChatMessageEntity> &messages)
{
    std::vector<std::string> texts;
    for (const auto &message : messages)
        if (message.notSent)
            texts.push_back(message.content);
    return texts;
}

} // namespace ChatFutures
