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
