#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <cstdint>

namespace Corvanta {

struct RecordingSettingsEntity;

// Where the room's recording stands; 3 is "being recorded".
enum class RecordingStatus : int32_t {
    Idle = 0,
    Starting = 1,
    Stopping = 2,
    Recording = 3,
};

// The room's recording as the engine reports it. The room forwards the engine's notifications here.
class RecordingManagerInterface : public QObject {
    Q_OBJECT
public:
    RecordingManagerInterface();

    RecordingStatus GetRecordingStatus() const { return status; }
    // Whole seconds recorded so far by the engine's clock; 0 while nothing is recorded. Announced by
    // RecordingTimeChanged once a second while a recording runs.
    int64_t GetRecordingTimestamp() const;
    void RecordingStateChanged(bool recording, int64_t startedAt);
    void AgentPresenceChanged(bool present);
    bool IsAgentPresent() const { return agentPresent; }
    // Asks the engine again where the recording stands (after a reconnection).
    void CheckRecordingState();
    // The local user's requests to start and stop recording; a recorder that takes none drops them.
    virtual void StartRequest(const RecordingSettingsEntity &settings);
    virtual void StopRequest();

public slots:
    void OnRecordingStarting();
    void OnRecordingStopping();

signals:
    void RecordingStatusChanged(Corvanta::RecordingStatus status);
    void RecordingTimeChanged(int64_t seconds);

protected:
    void SetStatus(RecordingStatus value);

private:
    std::atomic<RecordingStatus> status = RecordingStatus::Idle;
    std::atomic<bool> agentPresent = false;
    // Milliseconds since the epoch at which the running recording started; 0 while none runs.
    std::atomic<int64_t> startedAtMs = 0;
    // Lives on the manager's thread; started and stopped there, whichever thread reports the state.
    QTimer clock;
};

// The current recorder; `canRecord` is the local user's right to start and stop it.
class RecordingManager : public RecordingManagerInterface {
    Q_OBJECT
public:
    explicit RecordingManager(bool canRecord) : canRecord(canRecord) {}
    bool CanRecord() const { return canRecord; }
    void StartRequest(const RecordingSettingsEntity &settings) override;
    void StopRequest() override;

private:
    const bool canRecord;
};

// The earlier recorder, which takes no requests from the client.
class LegacyRecordingManager : public RecordingManagerInterface {
    Q_OBJECT
};

} // namespace Corvanta

Q_DECLARE_METATYPE(Corvanta::RecordingStatus)
