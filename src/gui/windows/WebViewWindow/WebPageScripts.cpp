#include "WebPageScripts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>

namespace {

constexpr auto MessageBellPrefix = "corvanta-message-bell-";

// A JSON string is a JavaScript string literal: the safe way to put any text into a script.
QString StringLiteral(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

namespace WebPageScripts {

// An indirect eval runs the text at global scope, as a page script would run, and reports a syntax
// error as a thrown one. A value that JSON cannot express (undefined, a cycle) becomes "null".
QString WrapForResult(const QString &script)
{
    return QStringLiteral(R"((function (source) {
    var value;
    try {
        value = (0, eval)(source);
    } catch (error) {
        return [false];
    }
    var json;
    try {
        json = JSON.stringify(value);
    } catch (error) {
    }
    return [true, json === undefined ? 'null' : json];
})(%1))")
        .arg(StringLiteral(script));
}

ScriptResult ReadResult(const QVariant &answer)
{
    const QVariantList list = answer.toList();
    if (list.size() != 2 || !list.at(0).toBool())
        return {};
    return {false, list.at(1).toString()};
}

// Only texts pass, as only texts are messages; anything else arrives as an empty message. The bell
// counts up so that every post changes the title, even when an earlier ring was not answered yet.
QString MessageBridge()
{
    return QStringLiteral(R"((function (bell) {
    if (window.corvanta)
        return;
    var waiting = [];
    var rings = 0;
    var pageTitle = null;
    window.corvanta = Object.freeze({
        postMessage: function (message) {
            waiting.push(typeof message === 'string' ? message : '');
            if (pageTitle === null)
                pageTitle = document.title;
            document.title = bell + (++rings);
        },
        takeMessages: function () {
            var taken = waiting;
            waiting = [];
            if (pageTitle !== null && document.title.indexOf(bell) === 0)
                document.title = pageTitle;
            pageTitle = null;
            return taken;
        }
    });
})(%1))")
        .arg(StringLiteral(QString::fromLatin1(MessageBellPrefix)));
}

bool IsMessageBell(const QString &title)
{
    return title.startsWith(QLatin1String(MessageBellPrefix));
}

QString TakeMessages()
{
    return QStringLiteral("window.corvanta ? window.corvanta.takeMessages() : []");
}

QStringList ReadMessages(const QVariant &answer)
{
    return answer.toStringList();
}

QString ClearStorage()
{
    return QStringLiteral("try { localStorage.clear(); sessionStorage.clear(); } catch (error) {}");
}

} // namespace WebPageScripts
