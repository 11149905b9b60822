#pragma once

#include <optional>
#include <string>

// The demo service's outgoing e-mail: messages are appended to one mailbox file in the user's data
// folder (mbox-like, readable by the user only), where the user of the demo reads codes and links.
namespace Corvanta::Demo::Mailbox {

std::string Path();
// Throws Backend::Exception when the message cannot be written.
void Send(const std::string &to, const std::string &subject, const std::string &body);
// The body of the newest message to `to` (compared without case); empty when there is none.
std::optional<std::string> LastMessageTo(const std::string &to);
void Clear();

} // namespace Corvanta::Demo::Mailbox
