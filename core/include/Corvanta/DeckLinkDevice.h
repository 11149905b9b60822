#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <string>

namespace Corvanta {

// What a capture card's input does: nothing, waits for a signal, or captures a signal into a stream.
enum class DeckLinkInputDeviceStatus : int {
    Idle = 0,
    NoSignal = 1,
    Capturing = 2,
};

// One capture card as the back end describes it.
class DeckLinkDevice : public QObject {
    Q_OBJECT
public:
    DeckLinkDevice(uint64_t id, std::string name);
    ~DeckLinkDevice() override;

    uint64_t GetId() const { return id; }
    const std::string &GetName() const { return name; }
    bool IsOutputActive() const { return outputActive; }
    // Emits OutputStatusChanged when the state changes.
    void SetOutputActive(bool active);
    DeckLinkInputDeviceStatus GetInputStatus() const { return inputStatus; }
    // Emits InputStatusChanged when the status changes; any thread may call it.
    void SetInputStatus(DeckLinkInputDeviceStatus status);

signals:
    void OutputStatusChanged();
    void InputStatusChanged();

private:
    const uint64_t id;
    const std::string name;
    std::atomic<bool> outputActive = false;
    std::atomic<DeckLinkInputDeviceStatus> inputStatus = DeckLinkInputDeviceStatus::Idle;
};

} // namespace Corvanta
