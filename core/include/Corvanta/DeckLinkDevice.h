#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <string>

namespace Corvanta {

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

signals:
    void OutputStatusChanged();

private:
    const uint64_t id;
    const std::string name;
    std::atomic<bool> outputActive = false;
};

} // namespace Corvanta
