#pragma once

#include <QMetaType>

#include <string>

namespace Corvanta {

// One message received on the room's data channel: who sent it and its text.
struct DataChannelMessage {
    std::string senderUserId;
    std::string text;
};

} // namespace Corvanta

Q_DECLARE_METATYPE(Corvanta::DataChannelMessage)
