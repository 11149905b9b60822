#pragma once

#include <QString>
#include <QStringList>

class QVariant;

// What a WebView2Window runs inside its pages, and how it reads their answers. Qt WebView hands a
// script's completion value over without telling a thrown error from `undefined`, and gives pages no
// channel to the application: the scripts here make up for both.
namespace WebPageScripts {

struct ScriptResult {
    bool failed = true;
    QString json; // the completion value as JSON text ("null" for what JSON cannot express)
};

// Runs `script` as a global script and answers with its completion value as JSON text, or with a
// failure when it throws or does not parse.
QString WrapForResult(const QString &script);
ScriptResult ReadResult(const QVariant &answer);

// Gives the page `window.corvanta.postMessage(text)`. A posted text waits in the page; the page's
// title rings a bell (MessageBellPrefix) that tells the window to take the waiting texts.
QString MessageBridge();
bool IsMessageBell(const QString &title);
// Hands over the waiting texts and gives the page its own title back.
QString TakeMessages();
QStringList ReadMessages(const QVariant &answer);

// Empties the page's local and session storage.
QString ClearStorage();

} // namespace WebPageScripts
