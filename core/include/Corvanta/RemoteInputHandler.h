#pragma once

#include <QObject>

#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace Corvanta {

class RemoteInputDelegate;

// What the remote-input handler accepts: input from controllers, and requests to start control.
struct RemoteInputOptions {
    bool acceptInput = false;
    bool autoGrant = false;
};

// Carries remote control of this computer's applications: reads the room's control messages, asks
// its delegate when somebody requests control, and keeps who was granted it. Process-wide; the change
// signal is emitted on the thread that granted or revoked.
class RemoteInputHandler : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<RemoteInputHandler> Instance();

    void Init(const RemoteInputOptions &options);
    void SetDelegate(std::weak_ptr<RemoteInputDelegate> delegate);
    // One received data-channel message's text; any thread. Input is applied only when the sender,
    // as the room names them, holds control; without a sender it is never applied.
    void HandleMessage(const std::string &text);
    void HandleMessage(const std::string &text, const std::string &senderUserId);
    // The remote application that input is bound to.
    void SetInputID(const std::string &remoteAppId);
    std::string GetInputID() const;
    void GrantControlPermission(const std::string &userId);
    void RevokeControlPermission(const std::string &userId);
    bool HasControlPermission(const std::string &userId) const;
    // The members who may control this computer now.
    std::set<std::string> UsersAllowedControl() const;

signals:
    void UsersAllowedControlChanged();

private:
    RemoteInputHandler() = default;

    mutable std::mutex mutex;
    RemoteInputOptions options;
    std::weak_ptr<RemoteInputDelegate> delegate;
    std::set<std::string> granted;
    std::string inputId;
};

} // namespace Corvanta
