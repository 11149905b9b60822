#pragma once

#include <QByteArray>
#include <QString>
#include <QUrlQuery>

#include <map>

// The demo identity provider's web pages: the sign-in and sign-up forms and their submission.
namespace Corvanta::Demo::SignInPages {

struct Request {
    QByteArray method;
    QString path;
    QUrlQuery query;
    // The submitted form's fields, decoded.
    std::map<QString, QString> form;
};

struct Response {
    int status = 200;
    QByteArray location;
    QByteArray body;
};

Response Answer(const Request &request);
// A page of the demo identity provider's look around `content` (HTML), titled with `title` (plain text).
Response Page(int status, const QString &title, const QString &content);
// The fields of an application/x-www-form-urlencoded body.
std::map<QString, QString> ParseForm(const QByteArray &body);

} // namespace Corvanta::Demo::SignInPages
