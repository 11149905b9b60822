#include "Corvanta/Backend/CredentialStore.h"

#include "Corvanta/Configuration.h"
#include "Corvanta/Logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <mutex>

namespace Corvanta::Backend::CredentialStore {
namespace {

std::mutex mutex;

QString FilePath()
{
    return QString::fromStdString(Configuration::GetFileLocation()) + "/credentials.json";
}

} // namespace

std::optional<Credentials> Load()
{
    std::lock_guard lock(mutex);
    QFile file(FilePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    if (object.value("accessToken").toString().isEmpty())
        return std::nullopt;
    return Credentials{object.value("accessToken").toString().toStdString(),
                       object.value("refreshToken").toString().toStdString(),
                       object.value("idToken").toString().toStdString(),
                       static_cast<long long>(object.value("expiresAt").toDouble())};
}

bool Store(const Credentials &credentials)
{
    std::lock_guard lock(mutex);
    const QString path = FilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QJsonObject object{
        {"accessToken", QString::fromStdString(credentials.accessToken)},
        {"refreshToken", QString::fromStdString(credentials.refreshToken)},
        {"idToken", QString::fromStdString(credentials.idToken)},
        {"expiresAt", static_cast<double>(credentials.expiresAt)},
    };
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    return file.commit();
}

void Clear()
{
    std::lock_guard lock(mutex);
    QFile::remove(FilePath());
}

} // namespace Corvanta::Backend::CredentialStore
