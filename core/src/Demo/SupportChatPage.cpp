/*
 * Builds one small HTML page from a request's query string and gives out the address it is served
 * at. The address comes from the page server's single instance, and both replies go through the
 * page frame of the sign-in pages. Nothing is kept between requests.
 */
#include "Demo/SupportChatPage.h"

#include "Demo/SignInPageServer.h"

namespace Corvanta::Demo::SupportChatPage {

std::string Url()
{
    return SignInPageServer::Instance().PageAddress(QString::fromLatin1(Path));
}

SignInPages::Response Answer(const SignInPages::Request &request)
{
    if (request.method != "GET")
        return SignInPages::Page(405, "Not allowed", "<p>This page takes GET only.</p>");
    // Everything the client put into the address is shown as text, never as markup.
    const QString name = request.query.queryItemValue(QStringLiteral("display_name"), QUrl::FullyDecoded);
    const QString room = request.query.queryItemValue(QStringLiteral("room_name"), QUrl::FullyDecoded);
    // Each arg call fills its own literal before the pieces are joined, so a "%1" typed into a
    // name stays as it is.
    QString content = QStringLiteral("<p>Hello%1!</p>")
                          .arg(name.isEmpty() ? QString() : QStringLiteral(", ") + name.toHtmlEscaped());
    if (!room.isEmpty())
        content += QStringLiteral("<p>You wrote from the room “%1”.</p>").arg(room.toHtmlEscaped());
    content += QStringLiteral("<p>This is the demo service's support chat: nobody staffs it. Questions about the "
                              "demo are answered by the README that comes with the client.</p>");
    return SignInPages::Page(200, "Live support", content);
}

} // namespace Corvanta::Demo::SupportChatPage
