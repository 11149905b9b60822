#pragma once

#include "windows/ModalWindow/ModalWindowController.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <string>

// The service's live support chat in a fixed-size window, told who asks, from which room and with
// which client. Without a web view the same page opens in the system browser. Closing it calls
// `released`, with which its holder lets it go.
class SupportChatWindow : public ModalWindowController {
    Q_OBJECT
public:
    SupportChatWindow(std::string roomName, std::string roomHash, std::function<void()> released = {});
    ~SupportChatWindow() override;

    static constexpr int Width = 400;
    static constexpr int Height = 700;

    // Null when no web view can be shown here.
    static std::shared_ptr<SupportChatWindow> Create(const std::string &roomName, const std::string &roomHash,
                                                     std::function<void()> released = {});
    static void OpenInBrowser(const std::string &roomName, const std::string &roomHash);
    // Where no window can be made: the browser, or, for a client that runs as root (whose web engine will
    // not start with its sandbox, and is not started without it, and where browsers refuse to start), a
    // notice that says so.
    static void OpenWithoutWindow(const std::string &roomName, const std::string &roomHash);
    static constexpr auto RootNotice = "The live chat cannot open while Corvanta runs as the root user: neither "
                                       "its web view nor a browser starts as root. Start Corvanta as a regular "
                                       "user to chat with support.";
    // The configured chat page with who asks, from where and with what; empty when none is configured.
    static QUrl BuildChatUrl(const std::string &roomName, const std::string &roomHash);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    static QUrl LoggedChatUrl(const std::string &roomName, const std::string &roomHash);

    std::string roomName;
    std::string roomHash;
    std::function<void()> released;
};
