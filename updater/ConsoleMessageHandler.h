#pragma once

#include <QtGlobal>

class QMessageLogContext;
class QString;

// The updater's console: each message as its bare text and a line end, flushed at once; warnings and
// worse to standard error, everything else to standard output.
void ConsoleMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
