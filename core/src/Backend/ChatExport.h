#pragma once

#include "Corvanta/Backend/ChatEntities.h"

#include <QString>

#include <vector>

// The texts of a chat export, one line per message in local time: CSV with a header row
// ("Date,Time,Author,Message", fields quoted where needed) or plain text ("date time author: message").
namespace Corvanta::Backend::ChatExport {

QString Csv(const std::vector<ChatMessageEntity> &messages);
QString Text(const std::vector<ChatMessageEntity> &messages);

} // namespace Corvanta::Backend::ChatExport
