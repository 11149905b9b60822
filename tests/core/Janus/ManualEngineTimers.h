#pragma once

#include "Janus/EngineTimers.h"

#include <QObject>
#include <QThread>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Engine timers that never run out on the wall clock: the test runs them out by name, each on the
// thread that made it, as if its interval had passed. One factory serves the threads of one engine and
// must outlive them (an engine's end joins its threads).
class ManualEngineTimers final : public Corvanta::Janus::EngineTimerFactory {
public:
    ~ManualEngineTimers() override
    {
        for (const auto &[thread, anchor] : anchors)
            delete anchor;
    }

    std::unique_ptr<Corvanta::Janus::EngineTimer> Make(const char *name, int, std::function<void()> expired) override
    {
        auto state = std::make_shared<State>();
        state->name = name;
        state->expired = std::move(expired);
        std::lock_guard lock(mutex);
        auto &anchor = anchors[QThread::currentThread()];
        if (!anchor)
            anchor = new QObject;
        state->anchor = anchor;
        states.push_back(state);
        return std::make_unique<Timer>(*this, state);
    }

    // Runs out every running timer of the name; how many ran out. Waits for those of another thread.
    int Expire(const std::string &name)
    {
        std::vector<std::shared_ptr<State>> due;
        {
            std::lock_guard lock(mutex);
            std::erase_if(states, [](const std::weak_ptr<State> &state) { return state.expired(); });
            for (const auto &weak : states)
                if (const auto state = weak.lock(); state && state->alive && state->active && state->name == name)
                    due.push_back(state);
        }
        int expired = 0;
        for (const auto &state : due) {
            // The timer is checked again where it lives: its owner may have stopped or ended it meanwhile.
            const auto run = [this, state, &expired] {
                std::unique_lock lock(mutex);
                if (!state->alive || !state->active)
                    return;
                state->active = false;
                lock.unlock();
                ++expired;
                state->expired();
            };
            if (state->anchor->thread() == QThread::currentThread())
                run();
            else
                QMetaObject::invokeMethod(state->anchor, run, Qt::BlockingQueuedConnection);
        }
        return expired;
    }

private:
    struct State {
        std::string name;
        std::function<void()> expired;
        QObject *anchor = nullptr;
        bool active = false;
        bool alive = true;
    };

    class Timer final : public Corvanta::Janus::EngineTimer {
    public:
        Timer(ManualEngineTimers &owner, std::shared_ptr<State> state) : owner(owner), state(std::move(state)) {}
        ~Timer() override { Set(&State::alive, false); }
        void Start() override { Set(&State::active, true); }
        void Stop() override { Set(&State::active, false); }
        bool IsActive() const override
        {
            std::lock_guard lock(owner.mutex);
            return state->active;
        }

    private:
        void Set(bool State::*flag, bool value)
        {
            std::lock_guard lock(owner.mutex);
            (*state).*flag = value;
        }
        ManualEngineTimers &owner;
        const std::shared_ptr<State> state;
    };

    mutable std::mutex mutex;
    std::vector<std::weak_ptr<State>> states;
    // An object on each thread that made timers, to run their expiries there.
    std::map<QThread *, QObject *> anchors;
};
