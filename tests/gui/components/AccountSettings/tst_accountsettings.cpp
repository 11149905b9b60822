/*
 * Runs the account settings panel in a shown main window and checks what the user sees against
 * what AccountService holds. One window serves the whole run, while init signs in again and
 * cleanup removes the panel around each test and data row. A test calls Open, acts on the QML
 * items by object name or on the controller, then reads the controller's loading state, the
 * current toast and the stored account. The core answers from its own threads, so results that
 * depend on an answer are polled or drained first.
 */
#include "ShownMainWindow.h"

#include "components/AccountSettings/AccountSettingsController.h"
#include "components/ToastNotifications/ToastNotifier.h"
#include "modules/Renderer/QmlScene.h"
#include "utils/LoadableState.h"

#include <Corvanta/Async.h>
#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Testing.h>

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace ShownMainWindow;
using Corvanta::Backend::AccountInfoEntity;

namespace {

// Searches the whole object tree below the view. The result is null both for a missing view and
// for an unknown name, so a caller that dereferences it directly counts on the item being there.
QQuickItem *Named(QObject *view, const char *name)
{
    return view ? view->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
}

// Emits the button's own signal instead of moving a mouse, so a hidden or disabled button would
// respond too; that is why both are checked first. A failed QVERIFY returns only from this helper:
// the failure is recorded, but the calling test runs on.
void Click(QQuickItem *button)
{
    QVERIFY(button);
    QVERIFY(button->isVisible() && button->isEnabled());
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
}

// Everything the core was asked so far has answered, and the answers have reached this thread.
void DrainCore()
{
    // The order matters: workers queue their answers for this thread, so processing events before
    // the pool is idle could leave the last answers undelivered.
    Corvanta::Async::CoreThreadPool()->waitForDone();
    QCoreApplication::processEvents();
}

// The account init signs in with; the deactivateMfaButton rows of operations switch to
// ProducerEmail.
const std::string EditorEmail = "editor@corvanta.example";
// Two-factor authentication on.
const std::string ProducerEmail = "producer@corvanta.example";

// Blocks on each step, because the mailed code can be read only after the first request has
// finished. Nothing is reported on failure; init checks the outcome through GetAccountInfo.
void SignInByCode(const std::string &email)
{
    auto accounts = Corvanta::Backend::AccountService::Instance();
    accounts->StartPasswordless(email).waitForFinished();
    accounts->LogInPasswordless(email, Corvanta::Testing::LastMailedCode(email)).waitForFinished();
}

// Copies of the toast's texts, which stay valid after the toast item itself is gone.
struct ShownToast {
    QString heading;
    QString message;
};

} // namespace

// Qt Test runs the private slots: initTestCase and cleanupTestCase once, init and cleanup around
// each test and each of its data rows. Open and CurrentToast are outside the slots so that they
// are not run as tests.
class TestAccountSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void offersWhatTheAccountAllows_data();
    void offersWhatTheAccountAllows();
    void saveIsEnabledForANewNonEmptyName();
    void aClickAnywhereInTheNameFieldFocusesIt();
    void operations_data();
    void operations();
    void deletionAsksFirst();
    void closeRequests_data();
    void closeRequests();
    void lateAnswerAfterThePanelIsGoneShowsNothing();

private:
    AccountSettingsController *Open();
    std::optional<ShownToast> CurrentToast() const;

    std::shared_ptr<MainWindow> window;
    // Turns null by itself when the item is destroyed, so it does not dangle after a test deletes
    // the panel.
    QPointer<QQuickItem> view;
};

void TestAccountSettings::initTestCase()
{
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    // The panel's toasts go to the application's main window.
    window = CorvantaApp::Instance()->CreateMainWindow();
    window->ApplyMinimumSize();
    // closeRequests clicks the point 20, 20 as the backdrop, so the size has to leave that corner
    // outside the panel.
    window->resize(1280, 720);
    window->show();
    QVERIFY(WaitForScene(*window));
}

void TestAccountSettings::cleanupTestCase()
{
    // Gives up the test's share first, so that this pointer does not keep the window alive past
    // the call below.
    window.reset();
    CorvantaApp::Instance()->CloseMainWindow();
}

void TestAccountSettings::init()
{
    // Loaded anew each time because operations renames the account and deletionAsksFirst deletes
    // it.
    QVERIFY(Corvanta::Testing::LoadDemoData(CORVANTA_SOURCE_DIR "/core/demo/demo.json"));
    Corvanta::Testing::SetLatencyMs(0);
    Corvanta::Testing::ResetSignIn();
    SignInByCode(EditorEmail);
    QVERIFY(Corvanta::Backend::AccountService::Instance()->GetAccountInfo());
    // The toast may take a while to go, hence the polling. One left over from an earlier row would
    // be read by CurrentToast as the result of the next.
    window->GetToastNotifier()->DismissCurrent();
    QTRY_VERIFY(!window->GetToastNotifier()->GetCurrent());
}

void TestAccountSettings::cleanup()
{
    // Lets pending answers arrive while the panel and the sign-in still exist, so that none of
    // them reaches the next test.
    DrainCore();
    RemoveViewItem(view);
    Corvanta::Testing::ResetSignIn();
}

// Keeps the new panel in view and returns the controller found inside it, or null if either is
// missing. Callers verify the pointer before use.
AccountSettingsController *TestAccountSettings::Open()
{
    view = AccountSettingsController::CreateView(window);
    return view ? view->findChild<AccountSettingsController *>(QStringLiteral("accountSettingsController")) : nullptr;
}

std::optional<ShownToast> TestAccountSettings::CurrentToast() const
{
    QQuickItem *toast = window->GetToastNotifier()->GetCurrent();
    if (!toast)
        return std::nullopt;
    return ShownToast{Named(toast, "toastHeading")->property("text").toString(),
                      Named(toast, "toastMessage")->property("text").toString()};
}

void TestAccountSettings::offersWhatTheAccountAllows_data()
{
    QTest::addColumn<bool>("hasAccount");
    QTest::addColumn<bool>("guest");
    QTest::addColumn<bool>("sso");
    QTest::addColumn<bool>("mfaVerified");
    // The names must stand in the order in which the test looks them up, as the lists are compared
    // element by element.
    QTest::addColumn<QStringList>("buttons");
    const QString remove = "deleteAccountButton";
    QTest::newRow("password account") << true << false << false << false
                                      << QStringList{"activateMfaButton", "resetPasswordButton", remove};
    QTest::newRow("verified account") << true << false << false << true
                                      << QStringList{"deactivateMfaButton", "resetPasswordButton", remove};
    QTest::newRow("single sign-on") << true << false << true << false << QStringList{"activateMfaButton", remove};
    // Being a guest outweighs the other flags: even a verified guest gets no two-factor button,
    // and the next row keeps the password reset that single sign-on alone would remove.
    QTest::newRow("guest") << true << true << false << true << QStringList{"resetPasswordButton", remove};
    QTest::newRow("guest through single sign-on") << true << true << true << false
                                                  << QStringList{"resetPasswordButton", remove};
    QTest::newRow("no account information") << false << false << false << false << QStringList{remove};
}

void TestAccountSettings::offersWhatTheAccountAllows()
{
    QFETCH(bool, hasAccount);
    QFETCH(bool, guest);
    QFETCH(bool, sso);
    QFETCH(bool, mfaVerified);
    QFETCH(QStringList, buttons);

    // The three flags go by position, in a different order from the data columns.
    AccountInfoEntity account{"user-7", "kim@example.com", "Kim", mfaVerified, guest, sso};
    // Set before Open, so the panel is created with this account.
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        hasAccount ? std::optional(account) : std::nullopt);
    auto *controller = Open();
    QVERIFY(controller);

    QStringList shown;
    for (const char *name : {"activateMfaButton", "deactivateMfaButton", "resetPasswordButton", "deleteAccountButton"})
        if (Named(view, name)->isVisible())
            shown << QString::fromLatin1(name);
    QCOMPARE(shown, buttons);
    QCOMPARE(Named(view, "nameInput")->property("text").toString(), QString(hasAccount ? "Kim" : ""));
    QVERIFY(!Named(view, "saveButton")->isEnabled());
    if (!hasAccount) {
        // Without an account the confirmed name is empty, so any other name can be saved.
        controller->SetDisplayName("Lee");
        QVERIFY(Named(view, "saveButton")->isEnabled());
    }
    if (QTest::currentDataTag() == QLatin1String("password account"))
        SaveScreenshot(QStringLiteral("account-settings"), window.get());
}

void TestAccountSettings::saveIsEnabledForANewNonEmptyName()
{
    auto *controller = Open();
    QVERIFY(controller);
    const QString confirmed = controller->GetDisplayName();
    QVERIFY(!confirmed.isEmpty());
    QQuickItem *input = Named(view, "nameInput");
    QSignalSpy saveEnabled(controller, &AccountSettingsController::SaveEnabledChanged);

    // Saving needs a name that is not empty and differs from the confirmed one. Blanks count as a
    // name, and a change of case counts as a difference.
    const struct { QString typed; bool enabled; } rows[] = {
        {confirmed + "x", true}, {confirmed, false}, {"   ", true}, {"", false}, {confirmed.toUpper(), true}};
    for (const auto &row : rows) {
        // Typed into the QML input, not the controller, so the binding between them is tested as
        // well.
        input->setProperty("text", row.typed);
        QCOMPARE(controller->GetDisplayName(), row.typed);
        QCOMPARE(controller->IsSaveEnabled(), row.enabled);
        QCOMPARE(Named(view, "saveButton")->isEnabled(), row.enabled);
    }
    // Save starts disabled and the rows give on, off, on, off, on: five changes, each signalled
    // once.
    QCOMPARE(saveEnabled.count(), 5);
}

void TestAccountSettings::aClickAnywhereInTheNameFieldFocusesIt()
{
    QVERIFY(Open());
    QQuickItem *input = Named(view, "nameInput");
    QVERIFY(input);
    // The bordered field around the input; a short name covers only its left part.
    QQuickItem *field = input->parentItem()->parentItem()->parentItem();
    // A point 12 units inside the right edge at half height, converted to the window coordinates
    // that mouseClick expects.
    const QPointF nearRightEdge = field->mapToScene(QPointF(field->width() - 12, field->height() / 2));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, nearRightEdge.toPoint());
    QTRY_VERIFY(input->hasActiveFocus());
}

void TestAccountSettings::operations_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("message");

    const struct { const char *button; const char *operation; const char *heading; const char *message; } ops[] = {
        {"saveButton", "AccountService.SetDisplayName", "Success", "Display name updated successfully"},
        {"activateMfaButton", "BackendAPIService.RequestMFAActivation", "Info",
         "Please check your email for instructions on how to activate 2FA"},
        {"deactivateMfaButton", "BackendAPIService.RequestMFADeactivation", "Info",
         "Please check your email for instructions on how to deactivate 2FA"},
        {"resetPasswordButton", "BackendAPIService.RequestPasswordReset", "Info",
         "Please check your email for instructions on how to reset your password"},
    };
    // Each operation gives two rows. An empty failure text means success; otherwise the toast must
    // be headed "Error" and repeat the service's text unchanged.
    for (const auto &op : ops) {
        QTest::addRow("%s succeeds", op.button) << op.button << op.operation << "" << op.heading << op.message;
        QTest::addRow("%s fails", op.button) << op.button << op.operation << "The service is down" << "Error"
                                             << "The service is down";
    }
}

void TestAccountSettings::operations()
{
    QFETCH(QString, button);
    QFETCH(QString, operation);
    QFETCH(QString, failure);
    QFETCH(QString, heading);
    QFETCH(QString, message);

    // The deactivate button appears only for a verified account, so this has to happen before the
    // panel is opened.
    if (button == "deactivateMfaButton") {
        // Verified in this sign-in, as after a room's two-factor check.
        Corvanta::Testing::ResetSignIn();
        SignInByCode(ProducerEmail);
        QVERIFY(Corvanta::Backend::AccountService::Instance()
                    ->VerifyRoomMFA("5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f", Corvanta::Testing::CurrentTotpCode(ProducerEmail))
                    .result());
    }
    auto *controller = Open();
    QVERIFY(controller);
    if (button == "saveButton")
        controller->SetDisplayName(QStringLiteral("Renamed"));
    // Armed only now, after the sign-in calls, so that the failure meets the call made by the
    // click.
    if (!failure.isEmpty())
        Corvanta::Testing::FailNextCall(operation.toStdString(), failure.toStdString(), "unavailable", 503);

    // No events are processed between the click and the checks below, so even an answer without
    // latency cannot end the loading first.
    Click(Named(view, qPrintable(button)));
    // Every control waits while the operation runs.
    QVERIFY(controller->GetSettingsState()->IsLoading());
    for (const char *name : {"nameInput", "saveButton", "resetPasswordButton", "deleteAccountButton"})
        QVERIFY2(!Named(view, name)->isEnabled(), name);

    QTRY_VERIFY(!controller->GetSettingsState()->IsLoading());
    // Polled on its own, so the test does not depend on whether the toast or the end of loading
    // comes first.
    QTRY_VERIFY(CurrentToast());
    QCOMPARE(CurrentToast()->heading, heading);
    QCOMPARE(CurrentToast()->message, message);
    QVERIFY(Named(view, "deleteAccountButton")->isEnabled());
    if (button == "saveButton") {
        const auto account = Corvanta::Backend::AccountService::Instance()->GetAccountInfo();
        QVERIFY(account);
        QCOMPARE(account->displayName == "Renamed", failure.isEmpty());
        // The field keeps what was typed; saving the same name again is not offered after a success.
        QCOMPARE(controller->GetDisplayName(), QStringLiteral("Renamed"));
        // After a failure the confirmed name is still the old one, so "Renamed" differs from it
        // and can be tried again.
        QCOMPARE(controller->IsSaveEnabled(), !failure.isEmpty());
    }
}

// Goes through the dialog three times on one panel: cancelled, confirmed but refused, and
// confirmed with success.
void TestAccountSettings::deletionAsksFirst()
{
    auto *controller = Open();
    QVERIFY(controller);
    QObject *confirmation = view->findChild<QObject *>(QStringLiteral("deleteConfirmation"));
    QVERIFY(confirmation);

    Click(Named(view, "deleteAccountButton"));
    QTRY_VERIFY(confirmation->property("opened").toBool());
    // The panel hides while the dialog is open and has to return after cancelling, or the next
    // Click would fail.
    QVERIFY(!view->isVisible());
    SaveScreenshot(QStringLiteral("account-settings-delete"), window.get());
    // Cancelling keeps the account.
    QVERIFY(QMetaObject::invokeMethod(confirmation, "cancel"));
    QTRY_VERIFY(!confirmation->property("opened").toBool());
    QVERIFY(view->isVisible());
    QVERIFY(!controller->GetSettingsState()->IsLoading());

    // A failing deletion shows the service's text.
    Corvanta::Testing::FailNextCall("AccountService.Delete", "Deletion refused", "refused", 409);
    Click(Named(view, "deleteAccountButton"));
    QTRY_VERIFY(confirmation->property("opened").toBool());
    QVERIFY(QMetaObject::invokeMethod(confirmation, "confirm"));
    QTRY_VERIFY(CurrentToast());
    QCOMPARE(CurrentToast()->message, QStringLiteral("Deletion refused"));
    QVERIFY(Corvanta::Backend::AccountService::Instance()->GetAccountInfo());

    // Cleared so that the check for no toast below speaks for the successful deletion alone.
    window->GetToastNotifier()->DismissCurrent();
    QTRY_VERIFY(!CurrentToast());
    Click(Named(view, "deleteAccountButton"));
    QTRY_VERIFY(confirmation->property("opened").toBool());
    QVERIFY(QMetaObject::invokeMethod(confirmation, "confirm"));
    QTRY_VERIFY(!controller->GetSettingsState()->IsLoading());
    // Loading also ends after a failure, so the state itself is compared.
    QCOMPARE(static_cast<LoadableStateBase *>(controller->GetSettingsState())->GetState(), LoadableStateBase::Loaded);
    QVERIFY(!CurrentToast());
    QVERIFY(!Corvanta::Backend::AccountService::Instance()->GetAccountInfo());
}

void TestAccountSettings::closeRequests_data()
{
    // Either "backdrop", which stands for a mouse click, or the object name of the button to
    // press.
    QTest::addColumn<QString>("how");
    QTest::newRow("backdrop") << "backdrop";
    QTest::newRow("close button") << "closeButton";
    QTest::newRow("cancel") << "cancelButton";
}

void TestAccountSettings::closeRequests()
{
    QFETCH(QString, how);
    auto *controller = Open();
    QVERIFY(controller);
    controller->SetDisplayName(QStringLiteral("Unsaved"));
    QSignalSpy closed(controller, &AccountSettingsController::onClosed);
    if (how == "backdrop")
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(20, 20));
    else
        Click(Named(view, qPrintable(how)));
    // Compared without polling: the request must be signalled once, during the click itself.
    QCOMPARE(closed.count(), 1);
    QVERIFY(!controller->GetSettingsState()->IsLoading());
    QVERIFY(Corvanta::Backend::AccountService::Instance()->GetAccountInfo()->displayName != "Unsaved");
}

void TestAccountSettings::lateAnswerAfterThePanelIsGoneShowsNothing()
{
    // The delay keeps the answer under way while the panel is deleted.
    Corvanta::Testing::SetLatencyMs(50);
    auto *controller = Open();
    QVERIFY(controller);
    controller->SetDisplayName(QStringLiteral("Late"));
    controller->saveDisplayName();
    // The controller goes with the view and must not be used from here on. The drain that follows
    // waits for the late answer and delivers it with no panel left.
    delete view;
    DrainCore();
    Corvanta::Testing::SetLatencyMs(0);
    QVERIFY(!CurrentToast());
}

int main(int argc, char **argv)
{
    // Chosen before the application object exists, as Qt needs the graphics API settled before the
    // first window. The tests use CorvantaApp::Instance, so this main creates that class instead
    // of leaving it to QTEST_MAIN.
    CorvantaApp::SelectGraphicsApi();
    CorvantaApp app(argc, argv);
    TestAccountSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accountsettings.moc"
