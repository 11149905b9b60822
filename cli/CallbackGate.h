#pragma once

#include <memory>
#include <mutex>

// Lets the engine's callbacks into an object only while it lives. The engine calls on its own thread
// and may be inside a callback when the object goes: a callback under way holds the object's end off
// until it is done, and one that comes after the end does nothing. Callbacks hold a copy of the gate,
// never the object's own member. Any thread; a callback may pass the gate again (a failure reported
// from inside a connection notice).
class CallbackGate {
public:
    // Runs `call` unless the gate is closed; true when it ran.
    template <typename Call>
    bool Run(Call &&call) const
    {
        std::lock_guard lock(state->mutex);
        if (state->closed)
            return false;
        call();
        return true;
    }
    // Waits for the callbacks under way, then lets none in again.
    void Close()
    {
        std::lock_guard lock(state->mutex);
        state->closed = true;
    }

private:
    struct State {
        std::recursive_mutex mutex;
        bool closed = false;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};
