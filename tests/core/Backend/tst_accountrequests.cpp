// Password-less sign-in by mailed code, two-factor checks and account requests, as the demo service
// answers them; codes reach the user through the demo mailbox.
#include "SignInFixture.h"

#include "FileMode.h"
#include "LogCapture.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/AuthenticationProvider.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/CredentialStore.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Corvanta::Backend;

namespace {

// The room named in each two-factor check; it stays the same so that the account and the code are
// what varies.
const std::string RoomHash = "5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f";
// A moment in the middle of a two-factor step, so that the steps around it are the test's own.
constexpr qint64 PinnedTime = 1800000015;

// Signs in the way a user would: asks for a code, reads it from the mailbox and hands it back. The
// account returned is the one the sign-in answered with; a refused sign-in throws from result().
AccountInfoEntity SignInByCode(const std::string &email)
{
    // Called for its waiting: the mail has to be written before the next line reads the code. A
    // failure here is dropped and shows up in the sign-in instead.
    FailureOf(AccountService::Instance()->StartPasswordless(email));
    return AccountService::Instance()->LogInPasswordless(email, Corvanta::Testing::LastMailedCode(email)).result();
}

} // namespace

// The tests drive the process-wide account and back-end services and read the codes those mail
// from the demo mailbox. Signed-in account, stored credentials, mailbox and sign-in clock are
// shared state, so init() resets them before each test and data row. Requests answer through
// futures: FailureOf() waits for one and turns a back-end exception into values to compare, an
// empty code meaning success, while result() is used where an answer is expected and throws
// otherwise.
class tst_AccountRequests : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void signsInWithMailedCode();
    void refusesCode_data();
    void refusesCode();
    void mailboxIsTheUsersOnly();
    void decidesSingleSignOnByDomain_data();
    void decidesSingleSignOnByDomain();
    void twoFactorCheckPassesBeforeTheCode();
    void verifiesCodesOfNeighbouringSteps_data();
    void verifiesCodesOfNeighbouringSteps();
    void accountWithoutTwoFactorNeedsNoCode();
    void requestsNeedASignIn();
    void changesDisplayName();
    void switchesTwoFactorByMail();
    void mailsPasswordResetLink();
    void deletesAccount();
    void logHoldsNoSecret();
};

void tst_AccountRequests::init()
{
    // Reloading the demo data matters as much as signing out: tests here rename an account, switch
    // its two-factor authentication and delete it.
    ResetSignInFixture();
}

void tst_AccountRequests::cleanup()
{
    // Runs after a failed test too, so a sign-in is not left behind when a check returns early.
    Corvanta::Testing::ResetSignIn();
}

void tst_AccountRequests::signsInWithMailedCode()
{
    QVERIFY(FailureOf(AccountService::Instance()->StartPasswordless(GuestEmail)).code.empty());
    const std::string code = Corvanta::Testing::LastMailedCode(GuestEmail);
    // refusesCode() relies on this length when it swaps the sixth digit.
    QVERIFY(QRegularExpression("^\\d{6}$").match(QString::fromStdString(code)).hasMatch());

    auto future = AccountService::Instance()->LogInPasswordless(GuestEmail, code);
    const AccountInfoEntity account = future.result();
    QCOMPARE(account.email, GuestEmail);
    QVERIFY(account.isGuest);
    // The answer of the request was checked above; from here on it is what the services remember
    // after it.
    QCOMPARE(AccountService::Instance()->GetAccountInfo()->userId, std::string("user-guest"));
    QCOMPARE(AccountService::Instance()->GetLastLoggedEmail(), GuestEmail);
    QVERIFY(BackendAPIService::Instance()->GetAuthProvider()->IsLoggedIn());

    // A code signs in once.
    QCOMPARE(FailureOf(AccountService::Instance()->LogInPasswordless(GuestEmail, code)).code, std::string("invalid_code"));
}

void tst_AccountRequests::refusesCode_data()
{
    QTest::addColumn<QString>("askedFor");     // the address a code was mailed to, if any
    QTest::addColumn<QString>("email");        // the address that signs in
    QTest::addColumn<bool>("mailedCode");      // with the mailed code, else a wrong one
    QTest::addColumn<int>("secondsLater");
    QTest::addColumn<QString>("failure");
    const QString guest = QString::fromStdString(GuestEmail);
    const QString editor = QString::fromStdString(EditorEmail);
    QTest::newRow("wrong code") << guest << guest << false << 0 << "invalid_code";
    // The code is the right one, so its age alone is at fault: 601 seconds is past its life.
    QTest::newRow("expired code") << guest << guest << true << 601 << "expired_code";
    QTest::newRow("no code asked for") << "" << guest << false << 0 << "invalid_code";
    // A code belongs to the address it was mailed to. The guest has asked for none, so the
    // editor's valid code counts as wrong.
    QTest::newRow("another address's code") << editor << guest << true << 0 << "invalid_code";
    // The address is judged before the code, otherwise this row would fail like the one with no
    // code asked for.
    QTest::newRow("unknown address") << "" << "nobody@corvanta.example" << false << 0 << "unknown_email";
}

void tst_AccountRequests::refusesCode()
{
    QFETCH(QString, askedFor);
    QFETCH(QString, email);
    QFETCH(bool, mailedCode);
    QFETCH(int, secondsLater);
    QFETCH(QString, failure);
    // Used as it stands by the rows that ask for no code; with nothing mailed, there is no code it
    // could match by chance.
    std::string code = "000000";
    if (!askedFor.isEmpty()) {
        QVERIFY(FailureOf(AccountService::Instance()->StartPasswordless(askedFor.toStdString())).code.empty());
        // Taken from the mailbox of the address that asked, which in one row is not the address
        // that signs in.
        const std::string mailed = Corvanta::Testing::LastMailedCode(askedFor.toStdString());
        // Wrong: the mailed code with its last digit changed.
        code = mailedCode ? mailed : mailed.substr(0, 5) + (mailed.back() == '9' ? "0" : "9");
    }
    // Between mailing and signing in, so that secondsLater is the age of the code when it is used.
    Corvanta::Testing::AdvanceSignInClock(secondsLater);
    const Failure refused = FailureOf(AccountService::Instance()->LogInPasswordless(email.toStdString(), code));
    QCOMPARE(QString::fromStdString(refused.code), failure);
    QVERIFY(!refused.description.empty());
    // A refusal must not leave a half-finished sign-in behind.
    QVERIFY(!AccountService::Instance()->GetAccountInfo());
}

void tst_AccountRequests::mailboxIsTheUsersOnly()
{
    QCOMPARE(FailureOf(AccountService::Instance()->StartPasswordless("nobody@corvanta.example")).code,
             std::string("unknown_email"));
    // A refused request writes no mail, so the file is not even created. This needs the empty
    // mailbox that init() provides.
    QVERIFY(!QFile::exists(QString::fromStdString(Corvanta::Testing::MailboxPath())));
    FailureOf(AccountService::Instance()->StartPasswordless(GuestEmail));
    const QString mailbox = QString::fromStdString(Corvanta::Testing::MailboxPath());
    QVERIFY(OwnerOnly(mailbox));
    QCOMPARE(FileModeOf(mailbox), 0600);
    // The folder is closed to others as well as the file in it.
    QCOMPARE(FileModeOf(QFileInfo(mailbox).absolutePath()), 0700);

    // A mailbox left readable by others is narrowed before the next message goes in.
    QVERIFY(QFile::setPermissions(mailbox, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                               QFileDevice::ReadOther));
    // The file now has mode 0644; asking for a second code makes the service write to it again.
    FailureOf(AccountService::Instance()->StartPasswordless(GuestEmail));
    QVERIFY(OwnerOnly(mailbox));
}

void tst_AccountRequests::decidesSingleSignOnByDomain_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("sso");
    QTest::newRow("organisation's domain") << QString::fromStdString(SsoEmail) << true;
    // Two things at once: the user need not exist, and the domain is compared without regard to
    // case.
    QTest::newRow("unknown user of the domain") << "someone@STUDIO-SSO.example" << true;
    QTest::newRow("other domain") << QString::fromStdString(EditorEmail) << false;
    // Ends in the same letters as the organisation's domain, so comparing the end of the address
    // would wrongly accept it.
    QTest::newRow("domain as a suffix") << "x@evil-studio-sso.example" << false;
    QTest::newRow("no domain") << "studio-sso.example" << false;
}

void tst_AccountRequests::decidesSingleSignOnByDomain()
{
    QFETCH(QString, email);
    QFETCH(bool, sso);
    // Asked with nobody signed in, as a sign-in form has to before it knows which way to go.
    QCOMPARE(BackendAPIService::Instance()->ShouldUseSSO(email.toStdString()).result(), sso);
}

void tst_AccountRequests::twoFactorCheckPassesBeforeTheCode()
{
    // A standing clock keeps the code made below in the step it is verified in, however slowly the
    // test runs.
    Corvanta::Testing::PinSignInClock(PinnedTime);
    QVERIFY(!SignInByCode(ProducerEmail).isMfaVerified);
    // A room that asks for the code checks the account first: the check must pass before any code.
    QVERIFY(FailureOf(AccountService::Instance()->CheckMFAState()).code.empty());

    QVERIFY(AccountService::Instance()->VerifyRoomMFA(RoomHash, Corvanta::Testing::CurrentTotpCode(ProducerEmail)).result());
    // The service updates the remembered account itself; no reload is needed to see the check
    // passed.
    QVERIFY(AccountService::Instance()->GetAccountInfo()->isMfaVerified);

    // A new sign-in asks for the code again.
    QVERIFY(!SignInByCode(ProducerEmail).isMfaVerified);
    QVERIFY(FailureOf(AccountService::Instance()->CheckMFAState()).code.empty());
}

void tst_AccountRequests::verifiesCodesOfNeighbouringSteps_data()
{
    // Seconds from PinnedTime to the moment the code is made. PinnedTime lies 15 seconds into step
    // 60000000 of 30 seconds, so -30 falls in the middle of step 59999999 and 60 in that of step
    // 60000002. One step either way is accepted, two are not.
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("previous step") << -30 << true;
    QTest::newRow("current step") << 0 << true;
    QTest::newRow("next step") << 30 << true;
    QTest::newRow("two steps back") << -60 << false;
    QTest::newRow("two steps ahead") << 60 << false;
}

void tst_AccountRequests::verifiesCodesOfNeighbouringSteps()
{
    QFETCH(int, offset);
    QFETCH(bool, accepted);
    Corvanta::Testing::PinSignInClock(PinnedTime + offset);
    const std::string code = Corvanta::Testing::CurrentTotpCode(ProducerEmail);
    // The clock goes back before signing in, so the offset affects the two-factor code alone and
    // not the age of the mailed one.
    Corvanta::Testing::PinSignInClock(PinnedTime);
    SignInByCode(ProducerEmail);
    // A wrong code is an answer of false, not a failed request; result() would throw on the
    // latter.
    QCOMPARE(AccountService::Instance()->VerifyRoomMFA(RoomHash, code).result(), accepted);
    QCOMPARE(AccountService::Instance()->GetAccountInfo()->isMfaVerified, accepted);
}

void tst_AccountRequests::accountWithoutTwoFactorNeedsNoCode()
{
    SignInByCode(EditorEmail);
    QVERIFY(FailureOf(AccountService::Instance()->CheckMFAState()).code.empty());
    // Without two-factor authentication there is nothing to compare a code with, so this is a
    // failure instead of an answer of false.
    QCOMPARE(FailureOf(AccountService::Instance()->VerifyRoomMFA(RoomHash, "123456")).code, std::string("mfa_not_enabled"));
}

void tst_AccountRequests::requestsNeedASignIn()
{
    // init() leaves nobody signed in. A request that wrongly succeeded would show as status 0.
    QCOMPARE(FailureOf(AccountService::Instance()->CheckMFAState()).status, 401);
    QCOMPARE(FailureOf(AccountService::Instance()->SetDisplayName("Name")).status, 401);
    QCOMPARE(FailureOf(BackendAPIService::Instance()->RequestPasswordReset()).status, 401);
}

void tst_AccountRequests::changesDisplayName()
{
    SignInByCode(EditorEmail);
    QCOMPARE(AccountService::Instance()->SetDisplayName("Cutting Room").result().displayName, std::string("Cutting Room"));
    // The new name is looked for in three places: the answer, the remembered account, and the
    // account loaded afresh from the service.
    QCOMPARE(AccountService::Instance()->GetAccountInfo()->displayName, std::string("Cutting Room"));
    QCOMPARE(AccountService::Instance()->LoadAccountInfo().result().displayName, std::string("Cutting Room"));
    QCOMPARE(FailureOf(AccountService::Instance()->SetDisplayName("")).code, std::string("invalid_name"));
}

void tst_AccountRequests::switchesTwoFactorByMail()
{
    Corvanta::Testing::PinSignInClock(PinnedTime);
    SignInByCode(EditorEmail);
    QVERIFY(FailureOf(BackendAPIService::Instance()->RequestMFAActivation()).code.empty());
    // The key reaches the user by mail alone, so it is read from there. The pattern takes the
    // Base32 alphabet, A to Z and 2 to 7, and captured(1) is empty when the mail has no such text.
    const std::string secret = QRegularExpression("key to your authenticator app: ([A-Z2-7]+)")
                                   .match(QString::fromStdString(Corvanta::Testing::LastMailTo(EditorEmail)))
                                   .captured(1)
                                   .toStdString();
    QVERIFY(!secret.empty());
    // Shows that the mailed key is the one the service checks against: both give the same code for
    // the same moment.
    QCOMPARE(Corvanta::Testing::CurrentTotpCode(EditorEmail),
             Corvanta::Testing::TotpCode(secret, PinnedTime));
    QVERIFY(AccountService::Instance()->VerifyRoomMFA(RoomHash, Corvanta::Testing::TotpCode(secret, PinnedTime)).result());

    QVERIFY(FailureOf(BackendAPIService::Instance()->RequestMFADeactivation()).code.empty());
    QVERIFY(QString::fromStdString(Corvanta::Testing::LastMailTo(EditorEmail)).contains("switched off"));
    // Back to the answer of an account that never had it on: the old key no longer counts.
    QCOMPARE(FailureOf(AccountService::Instance()->VerifyRoomMFA(RoomHash, "123456")).code,
             std::string("mfa_not_enabled"));
}

void tst_AccountRequests::mailsPasswordResetLink()
{
    SignInByCode(EditorEmail);
    QVERIFY(FailureOf(BackendAPIService::Instance()->RequestPasswordReset()).code.empty());
    // The link is checked for being mailed, not followed.
    QVERIFY(QString::fromStdString(Corvanta::Testing::LastMailTo(EditorEmail)).contains("/reset-password?token="));
}

void tst_AccountRequests::deletesAccount()
{
    SignInByCode(EditorEmail);
    QVERIFY(FailureOf(AccountService::Instance()->Delete()).code.empty());
    // Deleting also signs out: neither the remembered account nor the stored credentials may
    // remain, or a later start could try to use them.
    QVERIFY(!AccountService::Instance()->GetAccountInfo());
    QVERIFY(!CredentialStore::Load());
    // The service has forgotten the address as well, and answers as for one it never knew.
    QCOMPARE(FailureOf(AccountService::Instance()->StartPasswordless(EditorEmail)).code, std::string("unknown_email"));
}

void tst_AccountRequests::logHoldsNoSecret()
{
    // Created before the first request, so that what the whole sign-in logs is captured.
    LogCapture log;
    Corvanta::Testing::PinSignInClock(PinnedTime);
    FailureOf(AccountService::Instance()->StartPasswordless(ProducerEmail));
    const std::string mailed = Corvanta::Testing::LastMailedCode(ProducerEmail);
    AccountService::Instance()->LogInPasswordless(ProducerEmail, mailed).waitForFinished();
    const std::string totp = Corvanta::Testing::CurrentTotpCode(ProducerEmail);
    QVERIFY(AccountService::Instance()->VerifyRoomMFA(RoomHash, totp).result());
    // This account has two-factor authentication on already; the request still mails a key, which
    // is what the test is after.
    FailureOf(BackendAPIService::Instance()->RequestMFAActivation());
    const std::string secret = QRegularExpression("app: ([A-Z2-7]+)")
                                   .match(QString::fromStdString(Corvanta::Testing::LastMailTo(ProducerEmail)))
                                   .captured(1)
                                   .toStdString();
    const auto credentials = CredentialStore::Load();
    // Each value searched for below has to exist first: the credentials are dereferenced, and
    // looking for an empty key would prove nothing.
    QVERIFY(credentials && !secret.empty());
    // The mailed code, the two-factor code, the authenticator key and both stored tokens have all
    // been in use by now, so each had its chance to be logged.
    for (const std::string &text : {mailed, totp, secret, credentials->accessToken, credentials->refreshToken})
        QVERIFY2(!log.Mentions(text), text.c_str());
    // Proves that the capture works: with an empty log the checks above would pass without meaning
    // anything.
    QVERIFY(log.Mentions("e-mailed"));
}

QTEST_GUILESS_MAIN(tst_AccountRequests)
#include "tst_accountrequests.moc"
