/*
 * Turns a list of chat messages into one string, as CSV or plain text, in the order the caller
 * gives them. Both forms share the same date and time formats.
 */
#include "Backend/ChatExport.h"

#include <QStringList>

namespace Corvanta::Backend::ChatExport {
namespace {

// Quotes a value only when it holds a comma, a quote or a line break. Quotes inside are doubled,
// so that a reader does not take them for the end of the field: a "b" becomes "a ""b""".
QString CsvField(const QString &value)
{
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n'))
        && !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString Date(const ChatMessageEntity &message)
{
    return message.createdAt.toString(QStringLiteral("yyyy-MM-dd"));
}

QString Time(const ChatMessageEntity &message)
{
    return message.createdAt.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

QString Csv(const std::vector<ChatMessageEntity> &messages)
{
    // An empty list still yields the header row. Date and time need no quoting: their formats hold
    // only digits, dashes and colons.
    QString text = QStringLiteral("Date,Time,Author,Message\n");
    for (const auto &message : messages)
        text += QStringList{Date(message), Time(message), CsvField(QString::fromStdString(message.displayName)),
                            CsvField(QString::fromStdString(message.content))}
                    .join(QLatin1Char(','))
              + QLatin1Char('\n');
    return text;
}

QString Text(const std::vector<ChatMessageEntity> &messages)
{
    QString text;
    for (const auto &message : messages)
        text += Date(message) + QLatin1Char(' ') + Time(message) + QLatin1Char(' ')
              + QString::fromStdString(message.displayName) + QStringLiteral(": ")
              + QString::fromStdString(message.content) + QLatin1Char('\n');
    return text;
}

} // namespace Corvanta::Backend::ChatExport
