/*
 * Checks how deep links are recognised, rewritten and built. Text or URLs go through
 * ParseDeepLink, whose result is compared field by field, while IsServiceLink is held to the same
 * verdict on which schemes and hosts count. The link builders and the two open functions are
 * checked in the other direction, from values to URL. Each function ending in _data fills a table,
 * and Qt Test runs the function of the same name once per row. Most expected hosts come from
 * GetWebDomain or GetConfiguredHost, so those rows follow the build's settings.
 */
#include "services/DeepLink.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrlQuery>

// Lets the enum travel through Qt's meta-type system as a column of the test table.
Q_DECLARE_METATYPE(DeepLink::Type)

namespace {
const QString Uuid = QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301");
}

// Stands in for the browser. QDesktopServices finds the handler's slot by its name at run time, so
// open must stay a slot that takes one QUrl.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Kept in call order; openUsesConfiguredHost relies on the positions.
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestDeepLink : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void customSchemeBecomesWebLink();
    void onlyTheServiceLinksAreLinks_data();
    void onlyTheServiceLinksAreLinks();
    void webLinks_data();
    void webLinks();
    void openUsesConfiguredHost();
};

// The values of a row are streamed in the order of the columns, so a new column means a new value
// in every row. Where recognised is false, parse stops early and the later values are only
// fillers.
void TestDeepLink::parse_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("recognised");
    QTest::addColumn<DeepLink::Type>("type");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("inviteRoomId");
    QTest::addColumn<QString>("code");

    using T = DeepLink::Type;
    const QString host = "https://app." + GetWebDomain();
    QTest::newRow("room") << host + "/rooms/" + Uuid << true << T::Room << "" << Uuid << "" << "";
    QTest::newRow("room, custom scheme") << "corvanta://app/rooms/" + Uuid << true << T::Room << "" << Uuid << "" << "";
    // The braces are accepted and stay in the room id; they are not stripped.
    QTest::newRow("room in braces") << host + "/rooms/{" + Uuid + "}" << true << T::Room << "" << "{" + Uuid + "}" << "" << "";
    QTest::newRow("room, trailing slash") << host + "/rooms/" + Uuid + "/" << false << T::None << "" << "" << "" << "";
    QTest::newRow("room, not a uuid") << host + "/rooms/abc" << false << T::None << "" << "" << "" << "";
    QTest::newRow("room, capital R") << host + "/Rooms/" + Uuid << false << T::None << "" << "" << "" << "";
    QTest::newRow("room, nil uuid") << host + "/rooms/00000000-0000-0000-0000-000000000000" << false << T::None << "" << "" << "" << "";
    // The path alone would give a room, but the code parameter is decisive: the type is
    // AuthorizationCode and roomId stays empty.
    QTest::newRow("authorization code wins over room path")
        << host + "/rooms/" + Uuid + "?code=abc123&state=xyz" << true << T::AuthorizationCode << "" << "" << "" << "abc123";
    QTest::newRow("sign-in callback, app scheme")
        << "corvanta://callback?code=abc&state=xyz" << true << T::AuthorizationCode << "" << "" << "" << "abc";
    QTest::newRow("sign-in callback, web host")
        << "https://app.corvanta.example/callback?code=abc&state=xyz" << true << T::AuthorizationCode << "" << "" << "" << "abc";
    QTest::newRow("sso") << host + "/sso" << true << T::SingleSignOn << "" << "" << "" << "";
    // The letters "sso" count anywhere in the path: "lessons" holds them as le-sso-ns.
    QTest::newRow("sso inside a word") << host + "/lessons" << true << T::SingleSignOn << "" << "" << "" << "";
    // The same match comes before the invite: "xssox" makes this a SingleSignOn link and its
    // roomId parameter is not reported.
    QTest::newRow("special invite whose token holds sso")
        << host + "/accept_special_invite/xssox?roomId=" + Uuid << true << T::SingleSignOn << "" << "" << "" << "";
    QTest::newRow("reset password") << host + "/reset-password?token=t%20k" << true << T::ResetPassword << "t k" << "" << "" << "";
    // A token parameter that is present but empty is still a reset link; the next row, without the
    // parameter, is not.
    QTest::newRow("reset password, empty token") << host + "/reset-password?token=" << true << T::ResetPassword << "" << "" << "" << "";
    QTest::newRow("reset password, no token") << host + "/reset-password" << false << T::None << "" << "" << "" << "";
    QTest::newRow("verify") << host + "/verify?emailConfirmationToken=abc" << true << T::VerifyEmail << "abc" << "" << "" << "";
    QTest::newRow("verify without token") << host + "/verify?token=abc" << false << T::None << "" << "" << "" << "";
    QTest::newRow("accept invite") << host + "/accept_invite/tok-1" << true << T::AcceptInvite << "tok-1" << "" << "" << "";
    // With nothing after it, the last path segment is accept_invite itself, and that becomes the
    // token. With a trailing slash, as in the next row, the last segment is empty and so is the
    // token.
    QTest::newRow("accept invite alone") << host + "/accept_invite" << true << T::AcceptInvite << "accept_invite" << "" << "" << "";
    QTest::newRow("accept invite, trailing slash") << host + "/accept_invite/" << true << T::AcceptInvite << "" << "" << "" << "";
    // A special invite reports its path token in code, not in token, and its room in inviteRoomId,
    // not in roomId.
    QTest::newRow("special invite") << host + "/accept_special_invite/tok9?roomId=" + Uuid << true << T::AcceptSpecialInvite << "" << "" << Uuid << "tok9";
    // Split at slashes, "/accept_special_invite/tok9/" gives four parts, the first and last of
    // them empty, where the accepted form gives three.
    QTest::newRow("special invite, four parts") << host + "/accept_special_invite/tok9/?roomId=" + Uuid << false << T::None << "" << "" << "" << "";
    QTest::newRow("special invite, no room id") << host + "/accept_special_invite/tok9" << false << T::None << "" << "" << "" << "";
    QTest::newRow("special invite, bad room id") << host + "/accept_special_invite/tok9?roomId=nope" << false << T::None << "" << "" << "" << "";
    // The path is decoded before it is split, so "x%2F" plus the id becomes two segments and the
    // last one is the room id.
    QTest::newRow("encoded slash splits the segment") << host + "/rooms/x%2F" + Uuid << true << T::Room << "" << Uuid << "" << "";
    QTest::newRow("box") << host + "/integrations/box?x=1" << true << T::BoxIntegration << "" << "" << "" << "";
    QTest::newRow("frame io") << "corvanta://app/integrations/frameio" << true << T::FrameIOIntegration << "" << "" << "" << "";
    QTest::newRow("recordings page is no deep link") << host + "/room/abc/recordings" << false << T::None << "" << "" << "" << "";
    QTest::newRow("empty") << "" << false << T::None << "" << "" << "" << "";
    QTest::newRow("plain text") << "hello world" << false << T::None << "" << "" << "" << "";
}

void TestDeepLink::parse()
{
    QFETCH(QString, link);
    QFETCH(bool, recognised);

    const auto result = ParseDeepLink(link.toStdString());
    QCOMPARE(result.has_value(), recognised);
    // An unrecognised link has no value to look into. In the other direction, a failed QCOMPARE
    // above has already returned, so the dereferences below always have a result.
    if (!recognised)
        return;
    QTEST(result->type, "type");
    QTEST(QString::fromStdString(result->token), "token");
    QTEST(QString::fromStdString(result->roomId), "roomId");
    QTEST(QString::fromStdString(result->inviteRoomId), "inviteRoomId");
    QTEST(QString::fromStdString(result->code), "code");
}

void TestDeepLink::customSchemeBecomesWebLink()
{
    // The custom scheme's host "app" turns into "app." plus the web domain; path and query are
    // carried over.
    const auto room = ParseDeepLink(QUrl("corvanta://app/rooms/" + Uuid));
    QVERIFY(room);
    QCOMPARE(room->url, QUrl("https://app." + GetWebDomain() + "/rooms/" + Uuid));

    const auto reset = ParseDeepLink(QUrl("corvanta://app/reset-password?token=a%20b"));
    QVERIFY(reset);
    QCOMPARE(reset->url.scheme(), QString("https"));
    QCOMPARE(QUrlQuery(reset->url).queryItemValue("token"), QString("a b"));

    // Web links keep their own host: the link handler compares it with the configured server.
    const QUrl web("https://staging." + GetWebDomain() + "/rooms/" + Uuid);
    QCOMPARE(ParseDeepLink(web)->url, web);
}

// A link that would be a room, a sign-in callback or an invite by its path alone, on every scheme
// and host: only the custom scheme and https on the service's own hosts are links.
void TestDeepLink::onlyTheServiceLinksAreLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("accepted");
    const QString domain = GetWebDomain();
    const QString room = "/rooms/" + Uuid;
    QTest::newRow("custom scheme") << "corvanta://app" + room << true;
    QTest::newRow("custom scheme, callback") << "corvanta://callback?code=c&state=s" << true;
    QTest::newRow("configured server") << "https://" + QString::fromStdString(GetConfiguredHost()) + room << true;
    QTest::newRow("web domain itself") << "https://" + domain + room << true;
    QTest::newRow("deeper subdomain") << "https://eu.app." + domain + room << true;
    QTest::newRow("host in capitals") << "https://APP." + domain.toUpper() + room << true;
    QTest::newRow("custom scheme without host") << "corvanta:" + room << false;
    // "%2E" is an encoded dot, so the host reads "a." and putting the web domain behind it would
    // leave an empty label.
    QTest::newRow("custom scheme, host with no web form") << "corvanta://a%2E" + room << false;
    QTest::newRow("another host") << "https://any.host.example" + room << false;
    QTest::newRow("domain as a prefix of another") << "https://" + domain + ".evil.example" + room << false;
    // No dot stands between the word and the domain, so comparing only the end of the host would
    // wrongly accept it.
    QTest::newRow("domain as a suffix of a word") << "https://evil" + domain + room << false;
    // Everything before the "@" is user info; the host here is evil.example.
    QTest::newRow("service host as user info") << "https://app." + domain + "@evil.example" + room << false;
    QTest::newRow("callback to another host") << "https://evil.example/callback?code=c&state=s" << false;
    QTest::newRow("plain http") << "http://app." + domain + room << false;
    QTest::newRow("javascript") << "javascript:alert(1)//app." + domain + room << false;
    QTest::newRow("smb") << "smb://app." + domain + room << false;
    QTest::newRow("file") << "file://" + room << false;
    QTest::newRow("data") << "data:text/html," + room << false;
    QTest::newRow("ftp") << "ftp://app." + domain + room << false;
    QTest::newRow("scheme-relative") << "//app." + domain + room << false;
    QTest::newRow("no scheme") << "app." + domain + room << false;
}

void TestDeepLink::onlyTheServiceLinksAreLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, accepted);
    // Both functions must agree on every row. An accepted row therefore also needs a path or query
    // that ParseDeepLink recognises, not just a good host.
    QCOMPARE(IsServiceLink(QUrl(link, QUrl::TolerantMode)), accepted);
    QCOMPARE(ParseDeepLink(link.toStdString()).has_value(), accepted);
}

void TestDeepLink::webLinks_data()
{
    QTest::addColumn<QString>("roomHash");
    QTest::addColumn<QString>("recordingId");
    QTest::addColumn<int>("startTime");
    QTest::addColumn<QString>("expected");

    const QString host = QString::fromStdString(GetConfiguredHost());
    QTest::newRow("plain") << "h4sh" << "rec-1" << 42 << "https://" + host + "/room/h4sh/recordings/rec-1?startTime=42";
    QTest::newRow("negative start") << "h4sh" << "rec-1" << -5 << "https://" + host + "/room/h4sh/recordings/rec-1?startTime=-5";
    // Values from a chat message cannot add segments or query items.
    QTest::newRow("hostile id") << "h/../x" << "r?startTime=0&x=1#f" << 7
                                << "https://" + host + "/room/h%2F..%2Fx/recordings/r%3FstartTime%3D0%26x%3D1%23f?startTime=7";
}

void TestDeepLink::webLinks()
{
    QFETCH(QString, roomHash);
    QFETCH(QString, recordingId);
    QFETCH(int, startTime);
    QFETCH(QString, expected);
    // Full encoding makes the comparison see the escapes themselves.
    QCOMPARE(BuildRecordingLink(roomHash.toStdString(), recordingId.toStdString(), startTime).toString(QUrl::FullyEncoded),
             expected);
    // Does not depend on the row; it is simply repeated for each one.
    QCOMPARE(BuildRecordingsPageLink("h4sh").toString(),
             "https://" + QString::fromStdString(GetConfiguredHost()) + "/room/h4sh/recordings");
}

void TestDeepLink::openUsesConfiguredHost()
{
    UrlCatcher catcher;
    // The handler applies to the whole process and diverts every https URL to the catcher, so no
    // browser starts.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    OpenRecordingsPage("abc");
    OpenHelpCenter();
    // Must come before the comparisons: a failing QCOMPARE returns at once and would skip it.
    QDesktopServices::unsetUrlHandler("https");
    // Checked first, because the lines below index into the list.
    QCOMPARE(catcher.opened.size(), 2);
    QCOMPARE(catcher.opened[0].host(), QString::fromStdString(GetConfiguredHost()));
    // The help center has its own host, independent of the configured server.
    QCOMPARE(catcher.opened[1], QUrl("https://" + GetHelpCenterHost() + "/hc/en-us"));
}

QTEST_MAIN(TestDeepLink)
#include "tst_deeplink.moc"
