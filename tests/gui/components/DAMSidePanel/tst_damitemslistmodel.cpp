// The library's list model against the demo service: pages of folders and searches with their
// counters and path, projects, failures, streaming marks and thumbnail addresses.
#include "DAMLibraryFixture.h"

#include "components/DAMSidePanel/DAMItemsListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using Corvanta::DAMIntegrationType;
using Role = DAMItemsListModel::Role;

namespace {

// A model on one provider's service, checked by Qt's model tester throughout.
struct ModelFixture {
    // The tester is a member and already watches the model when this body runs, so it also sees
    // what setting the service does.
    explicit ModelFixture(DAMIntegrationType type = DAMIntegrationType::Box)
        : service(std::make_shared<Corvanta::DAMIntegrationService>(type))
    {
        model->SetIntegrationService(service);
    }

    // Waits for the answer of the request just made.
    bool Answered() { return QTest::qWaitFor([&] { return !model->GetLoadingList(); }, 5000); }

    QVariant Data(int row, Role role) const { return model->data(model->index(row), role); }

    // Only the ids of the page now held, in row order.
    QStringList Ids() const
    {
        QStringList ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids << Data(row, Role::FileIdRole).toString();
        return ids;
    }

    std::shared_ptr<Corvanta::DAMIntegrationService> service;
    std::shared_ptr<DAMItemsListModel> model = std::make_shared<DAMItemsListModel>();
    // Needs the model, so it has to stay declared after it. A broken model rule is reported as a
    // failure of the running test.
    QAbstractItemModelTester tester{model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// Builds an expected path in the shape GetPath returns: one map per folder with its id and name,
// the root first.
QVariantList Path(std::initializer_list<std::pair<const char *, const char *>> folders)
{
    QVariantList path;
    for (const auto &[id, name] : folders)
        path.append(QVariantMap{{"fileId", id}, {"name", name}});
    return path;
}

} // namespace

class tst_DAMItemsListModel : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so a latency or data set left by one of them does
    // not reach the next.
    void init() { LoadDAMBrowsingData(); }
    void startsEmptyAndLoading();
    void folderPages_data();
    void folderPages();
    void sortSettingsReachTheRequest();
    void searchResults();
    void failedListingEndsLoadingOnly_data();
    void failedListingEndsLoadingOnly();
    void projectsListTheFirstProjectsRoot();
    void failedProjectRequestBrowsesTheEmptyFolderId();
    void switchProject();
    void currentFolderId();
    void streamingRoles();
    void thumbnailAddresses_data();
    void thumbnailAddresses();
    void dataOutsideTheRows();
    void resetKeepsSortAndMarks();
    void answerAfterTheModelIsGoneIsDropped();
};

void tst_DAMItemsListModel::startsEmptyAndLoading()
{
    DAMItemsListModel model;
    QCOMPARE(model.GetItemsCount(), 0);
    QCOMPARE(model.GetTotalPages(), 0);
    QCOMPARE(model.GetCurrentPage(), 1);
    // A new model already counts as loading before anything was asked for, and Reset brings it
    // back to this state.
    QVERIFY(model.GetLoadingList());
    QCOMPARE(model.GetSortOrder(), Corvanta::Backend::PageSortOrder::Ascending);
    QCOMPARE(model.GetSortCriterion(), Corvanta::Backend::PageSort::Name);
    QCOMPARE(model.rowCount(), 0);
    // Null, not an empty list: path and project list hold no value until a request or a Reset
    // gives them one.
    QVERIFY(model.GetPath().isNull());
    QVERIFY(model.GetProjectList().isNull());
    QVERIFY(model.GetCurrentProject().isNull());
    const QHash<int, QByteArray> roles = model.roleNames();
    // The roles take eight consecutive numbers from Qt::UserRole + 1; the checks below pin the
    // first and the last.
    QCOMPARE(roles.size(), 8);
    QCOMPARE(roles.value(Qt::UserRole + 1), QByteArray("name"));
    QCOMPARE(roles.value(Qt::UserRole + 8), QByteArray("streamActionAvailable"));
    // No service, no request: a load changes nothing.
    model.LoadFolder("box-root", 1);
    QCOMPARE(model.rowCount(), 0);
    // Setters announce every write, also of the value held.
    QSignalSpy count(&model, &DAMItemsListModel::ItemsCountChanged);
    model.SetItemsCount(0);
    QCOMPARE(count.count(), 1);
}

void tst_DAMItemsListModel::folderPages_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("itemsCount");
    QTest::addColumn<int>("totalPages");
    QTest::addColumn<QVariantList>("path");
    const auto root = Path({{"box-root", "All Files"}});
    // The root holds 19 items: two folders, then 17 files.
    QTest::newRow("first page of 19") << "box-root" << 1 << 8 << 19 << 3 << root;
    QTest::newRow("last page of 19") << "box-root" << 3 << 3 << 19 << 3 << root;
    // Page 4 would start after item 24. It has no rows, yet the counters and the path are those of
    // the folder.
    QTest::newRow("beyond the last page") << "box-root" << 4 << 0 << 19 << 3 << root;
    QTest::newRow("empty id is the root") << "" << 1 << 8 << 19 << 3 << root;
    // No items means zero pages, while the current page is still the one asked for.
    QTest::newRow("empty folder") << "empty" << 2 << 0 << 0 << 0 << Path({{"box-root", "All Files"}, {"empty", "Empty"}});
    QTest::newRow("deep folder") << "deep" << 1 << 1 << 1 << 1
                                 << Path({{"box-root", "All Files"}, {"outer", "Outer"}, {"inner", "Inner"}, {"deep", "Deep"}});
}

void tst_DAMItemsListModel::folderPages()
{
    QFETCH(QString, folder);
    QFETCH(int, page);
    ModelFixture fixture;
    // Attached before the load, since an answer applied inside the call would otherwise be missed.
    QSignalSpy inserted(fixture.model.get(), &QAbstractItemModel::rowsInserted);
    // Without latency the answer may be applied inside the call already.
    fixture.model->LoadFolder(folder, page);
    QVERIFY(fixture.Answered());
    QTEST(fixture.model->rowCount(), "rows");
    QTEST(fixture.model->GetItemsCount(), "itemsCount");
    QTEST(fixture.model->GetTotalPages(), "totalPages");
    QCOMPARE(fixture.model->GetCurrentPage(), page);
    QTEST(fixture.model->GetPath().toList(), "path");
    // The rows of an answer come in as one insertion. An answer without rows must not announce
    // any, because an empty range is not a valid insertion.
    QCOMPARE(inserted.count(), fixture.model->rowCount() > 0 ? 1 : 0);
    QCOMPARE(fixture.model->GetSearchText(), QString());
}

void tst_DAMItemsListModel::sortSettingsReachTheRequest()
{
    ModelFixture fixture;
    fixture.model->LoadFolder("box-root", 1);
    QVERIFY(fixture.Answered());
    // Folders come before files, each group sorted by name.
    QCOMPARE(fixture.Ids().mid(0, 3), (QStringList{"deep", "empty", "f01"}));
    fixture.model->SetSortOrder(Corvanta::Backend::PageSortOrder::Descending);
    fixture.model->LoadFolder("box-root", 1);
    QVERIFY(fixture.Answered());
    // Descending order turns each group around on its own: the folders still lead, "empty" now
    // before "deep", and the files start at f17.
    QCOMPARE(fixture.Ids().mid(0, 3), (QStringList{"empty", "deep", "f17"}));
    fixture.model->SetSortCriterion(Corvanta::Backend::PageSort::Size);
    fixture.model->SetSortOrder(Corvanta::Backend::PageSortOrder::Ascending);
    // "File" matches the names of the 17 files and of neither folder. Sizes grow from 1000 to
    // 17000, so pages one and two take f01 to f16 and page three is left with f17.
    fixture.model->SearchFiles("File", 3);
    QVERIFY(fixture.Answered());
    QCOMPARE(fixture.Ids(), (QStringList{"f17"}));
}

void tst_DAMItemsListModel::searchResults()
{
    ModelFixture fixture;
    fixture.model->LoadFolder("deep", 1);
    QVERIFY(fixture.Answered());
    // Kept for comparison: a search is not tied to a place in the tree and must leave this path
    // alone.
    const QVariant deepPath = fixture.model->GetPath();

    fixture.model->SearchFiles("f1", 1);
    QVERIFY(fixture.Answered());
    // f10 to f17: one page of eight; the path stays the folder's.
    QCOMPARE(fixture.model->rowCount(), 8);
    QCOMPARE(fixture.model->GetItemsCount(), 8);
    QCOMPARE(fixture.model->GetTotalPages(), 1);
    QCOMPARE(fixture.model->GetPath(), deepPath);

    // Nothing found: the counters go on showing the search before.
    fixture.model->SearchFiles("nothing like it", 2);
    QVERIFY(fixture.Answered());
    // Only the rows are replaced. Page 2 was asked for, but the current page stays 1 like the
    // other counters.
    QCOMPARE(fixture.model->rowCount(), 0);
    QCOMPARE(fixture.model->GetItemsCount(), 8);
    QCOMPARE(fixture.model->GetCurrentPage(), 1);
    QCOMPARE(fixture.model->GetTotalPages(), 1);
    QCOMPARE(fixture.model->GetPath(), deepPath);
}

void tst_DAMItemsListModel::failedListingEndsLoadingOnly_data()
{
    QTest::addColumn<bool>("search");
    QTest::newRow("folder") << false;
    QTest::newRow("search") << true;
}

void tst_DAMItemsListModel::failedListingEndsLoadingOnly()
{
    QFETCH(bool, search);
    ModelFixture fixture;
    // Gives the model a state that can be recognised afterwards: page 3, 19 items and the root's
    // path.
    fixture.model->LoadFolder("box-root", 3);
    QVERIFY(fixture.Answered());
    // Armed just before the request and by the name of the call it makes: searches and folder
    // listings go through different calls.
    Corvanta::Testing::FailNextCall(search ? "BackendAPIService.FilterDAMFiles" : "BackendAPIService.GetDAMFolder",
                                    "Library unavailable", "50300", 503);
    if (search)
        fixture.model->SearchFiles("File", 1);
    else
        fixture.model->LoadFolder("deep", 1);
    QVERIFY(fixture.Answered());
    // The failure empties the rows and ends the loading, while the counters and the path stay
    // those of the last good answer.
    QCOMPARE(fixture.model->rowCount(), 0);
    QCOMPARE(fixture.model->GetItemsCount(), 19);
    QCOMPARE(fixture.model->GetCurrentPage(), 3);
    QCOMPARE(fixture.model->GetPath().toList(), Path({{"box-root", "All Files"}}));
}

void tst_DAMItemsListModel::projectsListTheFirstProjectsRoot()
{
    ModelFixture fixture(DAMIntegrationType::FrameIO);
    // Both spies are attached before the request, because without latency the signals may come
    // inside the call.
    QSignalSpy currentProject(fixture.model.get(), &DAMItemsListModel::CurrentProjectChanged);
    QSignalSpy loading(fixture.model.get(), &DAMItemsListModel::LoadingListChanged);
    fixture.model->LoadProjects();
    QTRY_COMPARE(currentProject.count(), 1);
    QVERIFY(fixture.Answered());
    // The root is asked for once: loading, then its answer.
    QCOMPARE(loading.count(), 2);
    const QVariantList projects = fixture.model->GetProjectList().toList();
    QCOMPARE(projects.size(), 2);
    // The model hands out the project's root under the key "rootFolder", while the demo data call
    // it "rootFolderId".
    QCOMPARE(projects[0].toMap(), (QVariantMap{{"id", "p1"}, {"name", "One"}, {"rootFolder", "p1-root"}}));
    QCOMPARE(projects[1].toMap().value("id"), QVariant("p2"));
    QCOMPARE(fixture.model->GetCurrentProject().toMap(), projects[0].toMap());
    QTRY_COMPARE(fixture.Ids(), QStringList{"clip"});
    // The path starts at the project's own root; the project itself is not an entry above it.
    QCOMPARE(fixture.model->GetPath().toList(), Path({{"p1-root", "One"}}));
}

void tst_DAMItemsListModel::failedProjectRequestBrowsesTheEmptyFolderId()
{
    ModelFixture fixture(DAMIntegrationType::FrameIO);
    Corvanta::Testing::FailNextCall("BackendAPIService.GetDAMProjects", "Projects unavailable", "50300", 503);
    QSignalSpy projectList(fixture.model.get(), &DAMItemsListModel::ProjectListChanged);
    fixture.model->LoadProjects();
    QTRY_COMPARE(projectList.count(), 1);
    // An empty list, unlike the null value of a model that never asked for projects.
    QCOMPARE(fixture.model->GetProjectList(), QVariant(QVariantList()));
    // The current project is a map of empty texts and not null. Its empty root id is what gets
    // loaded next.
    QCOMPARE(fixture.model->GetCurrentProject().toMap(), (QVariantMap{{"id", ""}, {"name", ""}, {"rootFolder", ""}}));
    // The demo service serves its first top folder for an empty id.
    QVERIFY(fixture.Answered());
    QTRY_COMPARE(fixture.Ids(), QStringList{"clip"});
}

void tst_DAMItemsListModel::switchProject()
{
    ModelFixture fixture(DAMIntegrationType::FrameIO);
    fixture.model->LoadProjects();
    QTRY_COMPARE(fixture.Ids(), QStringList{"clip"});
    // Set by hand so that the end of the test can show that switching projects does not clear it.
    fixture.model->SetSearchText("kept");
    QSignalSpy currentProject(fixture.model.get(), &DAMItemsListModel::CurrentProjectChanged);

    // Project ids are compared exactly, including case: "P2" is as unknown as "unknown", and
    // neither changes the current project.
    fixture.model->SwitchProject("P2");
    fixture.model->SwitchProject("unknown");
    QCOMPARE(currentProject.count(), 0);

    fixture.model->SwitchProject("p2");
    QCOMPARE(currentProject.count(), 1);
    QCOMPARE(fixture.model->GetCurrentProject().toMap().value("rootFolder"), QVariant("p2-root"));
    QTRY_COMPARE(fixture.Ids(), (QStringList{"two-a", "two-b"}));
    QVERIFY(fixture.Answered());
    // Compared once more after loading has ended, so that a further answer which changed the rows
    // would show.
    QCOMPARE(fixture.Ids(), (QStringList{"two-a", "two-b"}));
    QCOMPARE(fixture.model->GetCurrentPage(), 1);
    QCOMPARE(fixture.model->GetSearchText(), QString("kept"));
}

void tst_DAMItemsListModel::currentFolderId()
{
    ModelFixture fixture;
    // No path is held yet, so the id falls back to "0". Once a folder is loaded, it is the id of
    // the path's last entry.
    QCOMPARE(fixture.model->GetCurrentFolderId(), QString("0"));
    // "0" is what a provider without projects is browsed from: the demo service serves the root.
    fixture.model->LoadFolder(fixture.model->GetCurrentFolderId(), 1);
    QVERIFY(fixture.Answered());
    QCOMPARE(fixture.model->GetCurrentFolderId(), QString("box-root"));
    fixture.model->LoadFolder("deep", 1);
    QVERIFY(fixture.Answered());
    QCOMPARE(fixture.model->GetCurrentFolderId(), QString("deep"));
}

void tst_DAMItemsListModel::streamingRoles()
{
    ModelFixture fixture;
    fixture.model->LoadFolder("box-root", 1);
    QVERIFY(fixture.Answered());
    const int rows = fixture.model->rowCount();
    // Row 2 here, after the folders "deep" and "empty". Row 0 therefore serves below as a row that
    // is never marked itself.
    const int row = int(fixture.Ids().indexOf("f01"));
    QSignalSpy changed(fixture.model.get(), &QAbstractItemModel::dataChanged);
    // The order in the lists is: streaming, waiting, stream action available.
    const auto marks = [&](int at) {
        return QList<bool>{fixture.Data(at, Role::StreamingRole).toBool(), fixture.Data(at, Role::StreamLoadingRole).toBool(),
                           fixture.Data(at, Role::StreamActionAvailableRole).toBool()};
    };
    QCOMPARE(marks(row), (QList<bool>{false, false, true}));

    // The flag tells waiting from running: true marks a stream that is being started, false one
    // that runs. While a file waits, no row offers the stream action, not even row 0.
    fixture.model->SetFileStreaming("f01", true);
    QCOMPARE(marks(row), (QList<bool>{false, true, false}));
    QCOMPARE(marks(0), (QList<bool>{false, false, false}));
    fixture.model->SetFileStreaming("f01", false);
    QCOMPARE(marks(row), (QList<bool>{true, false, true}));
    QCOMPARE(marks(0), (QList<bool>{false, false, true}));
    // A mark of a file not on the page still holds back every row's stream action.
    fixture.model->SetFileStreaming("elsewhere", true);
    QCOMPARE(marks(row), (QList<bool>{true, false, false}));
    fixture.model->RemoveStreamingFile("elsewhere");
    fixture.model->RemoveStreamingFile("f01");
    QCOMPARE(marks(row), (QList<bool>{false, false, true}));
    fixture.model->RemoveStreamingFile("never marked");

    // Four marks set or removed for "f01" and "elsewhere" are not the whole count: with the change
    // from waiting to running and the removal of a file never marked, the six calls give six
    // signals.
    QCOMPARE(changed.count(), 6);
    for (const auto &arguments : changed) {
        // Each signal covers all rows, since one mark can change the stream action of every row.
        // The empty role list means that any role may have changed.
        QCOMPARE(arguments.at(0).toModelIndex().row(), 0);
        QCOMPARE(arguments.at(1).toModelIndex().row(), rows - 1);
        QVERIFY(arguments.at(2).value<QList<int>>().isEmpty());
    }
    // Without rows nothing is announced.
    fixture.model->LoadFolder("empty", 1);
    QVERIFY(fixture.Answered());
    changed.clear();
    fixture.model->SetFileStreaming("f01", true);
    QCOMPARE(changed.count(), 0);
}

void tst_DAMItemsListModel::thumbnailAddresses_data()
{
    QTest::addColumn<DAMIntegrationType>("type");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileId");
    QTest::addColumn<QString>("imageUrl");
    // The address is the image provider of the library's service followed by the file id. It stays
    // empty where the item has no thumbnail, as for f02 and the folder.
    QTest::newRow("Box file with a thumbnail") << DAMIntegrationType::Box << "box-root" << "f01"
                                               << "image://boxImageProvider/f01";
    QTest::newRow("Box file without one") << DAMIntegrationType::Box << "box-root" << "f02" << "";
    QTest::newRow("folder") << DAMIntegrationType::Box << "box-root" << "deep" << "";
    QTest::newRow("Frame.io file") << DAMIntegrationType::FrameIO << "p1-root" << "clip" << "image://frameIOImageProvider/clip";
}

void tst_DAMItemsListModel::thumbnailAddresses()
{
    QFETCH(DAMIntegrationType, type);
    QFETCH(QString, folder);
    QFETCH(QString, fileId);
    ModelFixture fixture(type);
    fixture.model->LoadFolder(folder, 1);
    QVERIFY(fixture.Answered());
    const int row = int(fixture.Ids().indexOf(fileId));
    // An id missing from the page gives -1, which would make the checks below read an invalid
    // index.
    QVERIFY(row >= 0);
    QTEST(fixture.Data(row, Role::ImageUrlRole).toString(), "imageUrl");
    QCOMPARE(fixture.Data(row, Role::TypeRole).toInt(), fileId == "deep" ? 1 : 0);
}

void tst_DAMItemsListModel::dataOutsideTheRows()
{
    ModelFixture fixture;
    fixture.model->LoadFolder("box-root", 3);
    QVERIFY(fixture.Answered());
    // Page 3 starts at item 17 of 19. Two of the items before it are folders, so its first file is
    // f15, followed by f16 and f17.
    QCOMPARE(fixture.Data(0, Role::NameRole), QVariant("File f15"));
    QCOMPARE(fixture.Data(0, Role::ModifiedAtRole), QVariant("2026-03-15T10:22:33Z"));
    QVERIFY(!fixture.model->data(fixture.model->index(0), Qt::DisplayRole).isValid());
    // The first number after the eight roles.
    QVERIFY(!fixture.model->data(fixture.model->index(0), Qt::UserRole + 9).isValid());
    // The page has rows 0 to 2, so row 3 is the first one outside.
    QVERIFY(!fixture.model->data(fixture.model->index(3), Role::NameRole).isValid());
    QVERIFY(!fixture.model->data(QModelIndex(), Role::NameRole).isValid());
}

void tst_DAMItemsListModel::resetKeepsSortAndMarks()
{
    ModelFixture fixture(DAMIntegrationType::FrameIO);
    fixture.model->LoadProjects();
    QTRY_COMPARE(fixture.Ids(), QStringList{"clip"});
    fixture.model->SetSortOrder(Corvanta::Backend::PageSortOrder::Descending);
    fixture.model->SetSearchText("text");
    // A running stream, which must outlive the reset: what is being streamed does not depend on
    // what is listed.
    fixture.model->SetFileStreaming("clip", false);

    // Held by pointer because a QSignalSpy can be neither copied nor moved into the vector.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QStringList names{"ItemsCountChanged", "TotalPagesChanged", "CurrentPageChanged", "LoadingListChanged",
                            "ProjectListChanged", "CurrentProjectChanged", "PathChanged", "SortOrderChanged"};
    // The leading "2" is what Qt's SIGNAL macro puts before a signature to mark it as a signal, so
    // the names can be turned into spies in a loop.
    for (const QString &name : names)
        spies.push_back(std::make_unique<QSignalSpy>(fixture.model.get(), ("2" + name + "()").toLatin1().constData()));
    fixture.model->Reset();
    QStringList signalled;
    for (size_t i = 0; i < spies.size(); ++i)
        if (spies[i]->count() > 0)
            signalled << names[int(i)];
    // Sorted, so the order in which Reset emits its signals is left open. CurrentProjectChanged
    // and SortOrderChanged are missing from the list below.
    signalled.sort();
    QCOMPARE(signalled, (QStringList{"CurrentPageChanged", "ItemsCountChanged", "LoadingListChanged", "PathChanged",
                                     "ProjectListChanged", "TotalPagesChanged"}));
    QCOMPARE(fixture.model->rowCount(), 0);
    QVERIFY(fixture.model->GetLoadingList());
    QCOMPARE(fixture.model->GetSearchText(), QString());
    // The current project is cleared although its signal was not among those emitted.
    QVERIFY(fixture.model->GetCurrentProject().isNull());
    // Reset leaves empty lists here, where a new model holds null values.
    QCOMPARE(fixture.model->GetPath(), QVariant(QVariantList()));
    QCOMPARE(fixture.model->GetProjectList(), QVariant(QVariantList()));
    QCOMPARE(fixture.model->GetSortOrder(), Corvanta::Backend::PageSortOrder::Descending);
    fixture.model->LoadFolder("p1-root", 1);
    QVERIFY(fixture.Answered());
    // The mark set before the reset applies again as soon as the file has a row.
    QVERIFY(fixture.Data(0, Role::StreamingRole).toBool());
}

void tst_DAMItemsListModel::answerAfterTheModelIsGoneIsDropped()
{
    // Keeps both requests unanswered while the model is destroyed, so their answers come back to a
    // model that no longer exists.
    Corvanta::Testing::SetLatencyMs(50);
    auto service = std::make_shared<Corvanta::DAMIntegrationService>(DAMIntegrationType::Box);
    auto model = std::make_unique<DAMItemsListModel>();
    model->SetIntegrationService(service);
    model->LoadFolder("box-root", 1);
    model->SearchFiles("File", 1);
    // The service is held separately and lives on; only the receiver of the two answers goes.
    model.reset();
    // A later request of another model is answered after the dropped ones.
    ModelFixture fixture;
    fixture.model->LoadFolder("deep", 1);
    QVERIFY(fixture.Answered());
    QCOMPARE(fixture.Ids(), QStringList{"clip"});
}

QTEST_MAIN(tst_DAMItemsListModel)
#include "tst_damitemslistmodel.moc"
