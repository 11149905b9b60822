#pragma once

#include "Demo/SignInPages.h"

#include <string>

// The demo service's live support chat: a page the support chat window (or the browser) can show,
// served beside the sign-in pages. No one answers; the page says so and greets the user it was opened for.
namespace Corvanta::Demo::SupportChatPage {

inline constexpr char Path[] = "/support-chat";

// Its address on the demo's page server, which starts for it; empty when no port can be opened.
std::string Url();
SignInPages::Response Answer(const SignInPages::Request &request);

} // namespace Corvanta::Demo::SupportChatPage
