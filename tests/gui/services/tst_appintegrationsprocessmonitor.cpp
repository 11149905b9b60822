/*
 * Checks how a list of window records becomes a map from application number to window id, and how
 * that map passes from one state to the next. DetectIntegrations() and NextStates() are called
 * without an object and on made-up input, so no real window or process is needed and the tests
 * share no state.
 */
#include "services/AppIntegrationsProcessMonitor.h"

#include <QTest>

using States = std::map<int, int>;
// The alias is needed because the comma in std::map<int, int> would split the macro's argument.
// The declaration lets the maps be used as test columns.
Q_DECLARE_METATYPE(States)

class TestAppIntegrationsProcessMonitor : public QObject {
    Q_OBJECT
private slots:
    void detectsTheEditingWindow_data();
    void detectsTheEditingWindow();
    void topmostWindowIsReported();
    void changedWindowIsFirstReportedGone_data();
    void changedWindowIsFirstReportedGone();
};

void TestAppIntegrationsProcessMonitor::detectsTheEditingWindow_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("expected");
    const QString resolve = QStringLiteral("/opt/resolve/bin/resolve");
    QTest::newRow("project window") << resolve << "DaVinci Resolve - Grade" << 7;
    // Here the program's name is found in a directory, not in the file name, and in mixed case, as
    // is the title.
    QTest::newRow("any letter case") << "/opt/ReSoLvE/bin/app" << "davinci resolve studio" << 7;
    // This row and the next show that the title must have a space after the name; the row after
    // them shows that the name may stand anywhere in it.
    QTest::newRow("the bare name is no editing window") << resolve << "DaVinci Resolve" << -1;
    QTest::newRow("name without the space") << resolve << "DaVinci Resolve-Grade" << -1;
    QTest::newRow("title inside a longer one") << resolve << "Project — DaVinci Resolve 18" << 7;
    QTest::newRow("another program's title") << "/usr/bin/firefox" << "DaVinci Resolve manual - Browser" << -1;
    QTest::newRow("no process known") << QString() << "DaVinci Resolve - Grade" << -1;
}

void TestAppIntegrationsProcessMonitor::detectsTheEditingWindow()
{
    QFETCH(QString, image);
    QFETCH(QString, title);
    QFETCH(int, expected);
    // A window of another program lies above it: only the matching one counts.
    const std::vector<Platform::WindowRecord> windows{{"/usr/bin/xterm", "Terminal", 3}, {image, title, 7}};
    const auto detected = AppIntegrationsProcessMonitor::DetectIntegrations(windows);
    // The map has no entry for an application that was not found, and at() would throw for it, so
    // -1 stands for absence.
    QCOMPARE(detected.count(0) ? detected.at(0) : -1, expected);
    // Nothing recognises the other application.
    QCOMPARE(detected.count(1), size_t(0));
}

void TestAppIntegrationsProcessMonitor::topmostWindowIsReported()
{
    const QString resolve = QStringLiteral("/opt/resolve/bin/resolve");
    const std::vector<Platform::WindowRecord> windows{{resolve, "DaVinci Resolve - Edit", 11},
                                                      {resolve, "DaVinci Resolve - Grade", 12}};
    // The list runs from the topmost window down, so the first match, 11, wins over 12. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(AppIntegrationsProcessMonitor::DetectIntegrations(windows), (States{{0, 11}}));
}

void TestAppIntegrationsProcessMonitor::changedWindowIsFirstReportedGone_data()
{
    QTest::addColumn<States>("before");
    QTest::addColumn<States>("detected");
    QTest::addColumn<States>("after");
    QTest::newRow("appears") << States{} << States{{0, 5}} << States{{0, 5}};
    QTest::newRow("stays") << States{{0, 5}} << States{{0, 5}} << States{{0, 5}};
    QTest::newRow("goes") << States{{0, 5}} << States{} << States{};
    // A listener sees a change of window as two steps: from 5 to nothing here, then from nothing
    // to 9 in the next row, which starts from this row's result.
    QTest::newRow("new window: gone first") << States{{0, 5}} << States{{0, 9}} << States{};
    QTest::newRow("then back with it") << States{} << States{{0, 9}} << States{{0, 9}};
    // The rule holds for each application by itself: 0 is dropped because 5 became 9, while 1
    // keeps its unchanged 6.
    QTest::newRow("one changes, the other stays") << States{{0, 5}, {1, 6}} << States{{0, 9}, {1, 6}} << States{{1, 6}};
}

void TestAppIntegrationsProcessMonitor::changedWindowIsFirstReportedGone()
{
    QFETCH(States, before);
    QFETCH(States, detected);
    QFETCH(States, after);
    QCOMPARE(AppIntegrationsProcessMonitor::NextStates(before, detected), after);
}


QTEST_GUILESS_MAIN(TestAppIntegrationsProcessMonitor)
#include "tst_appintegrationsprocessmonitor.moc"
