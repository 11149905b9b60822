#include "Corvanta/UpdateController.h"

#include "Corvanta/Async.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/Configuration.h"
#include "Corvanta/ConfigurationKeys.h"

#include <Corvanta/BuildInfo.h>

#include <QStringList>

namespace Corvanta {

std::shared_ptr<UpdateController> UpdateController::Instance()
{
    static std::shared_ptr<UpdateController> instance(new UpdateController);
    return instance;
}

QString UpdateController::GetLatestVersion() const
{
    const auto announced = Backend::GetServiceBackend().GetAnnouncedVersion();
    return announced ? QString::fromStdString(*announced) : QString::fromLatin1(Build::Version);
}

QFuture<bool> UpdateController::CheckForUpdate()
{
    return Async::Run([this] {
        const auto fetched = Backend::GetServiceBackend().FetchLatestVersion();
        const QString latest = fetched ? QString::fromStdString(*fetched) : QString::fromLatin1(Build::Version);
        const QString skipped = QString::fromStdString(Configuration::GetPropertyString(Settings::UpdateSkippedVersion, {}));
        return CompareVersions(latest, QString::fromLatin1(Build::Version)) > 0 && latest != skipped;
    });
}

int CompareVersions(const QString &a, const QString &b)
{
    const QStringList left = a.split('.');
    const QStringList right = b.split('.');
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const int l = i < left.size() ? left[i].toInt() : 0;
        const int r = i < right.size() ? right[i].toInt() : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

} // namespace Corvanta
