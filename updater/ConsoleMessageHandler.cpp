#include "ConsoleMessageHandler.h"

#include <QString>

#include <iostream>

void ConsoleMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const bool isProblem = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
    std::ostream &stream = isProblem ? std::cerr : std::cout;
    stream << message.toStdString() << std::endl;
}
