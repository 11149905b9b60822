#pragma once

#include <QObject>

#include "Corvanta/DeckLinkTypes.h"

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

// One card as a discovery subscriber records it: its id, name and whether the side it wants is taken.
struct DeckLinkDeviceInfo {
    uint64_t id = 0;
    std::string name;
    bool inUse = false;
};

// One capture card as the back end describes it.
class DeckLinkDevice : public QObject {
    Q_OBJECT
public:
    DeckLinkDevice(uint64_t id, std::string name);
    ~DeckLinkDevice() override;

    uint64_t GetId() const { return id; }
    uint64_t GetID() const { return id; }
    const std::string &GetName() const { return name; }
    bool IsOutputActive() const { return outputActive; }
    // Emits OutputStatusChanged when the state changes.
    void SetOutputActive(bool active);
    DeckLinkInputDeviceStatus GetInputStatus() const { return inputStatus; }
    // Emits InputStatusChanged when the status changes; any thread may call it.
    void SetInputStatus(DeckLinkInputDeviceStatus status);

    // Which sides the card has; both until the back end says otherwise.
    bool SupportsMode(DeckLinkDeviceMode mode) const;
    void SetSupportedModes(bool input, bool output);
    // The input captures into a stream; the output plays one out.
    bool IsInputDeviceInUse() const { return inputStatus == DeckLinkInputDeviceStatus::Capturing; }
    bool IsOutputDeviceInUse() const { return outputActive; }

signals:
    void OutputStatusChanged();
    void InputStatusChanged();

private:
    const uint64_t id;
    const std::string name;
    std::atomic<bool> outputActive = false;
    std::atomic<DeckLinkInputDeviceStatus> inputStatus = DeckLinkInputDeviceStatus::Idle;
    std::atomic<bool> hasInput = true;
    std::atomic<bool> hasOutput = true;
};

} // namespace Corvanta
