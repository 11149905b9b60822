/*
 * Builds the address of a version's release notes and answers requests for it from the demo data.
 * Url and Answer must form the path alike: version "2.1.0" gives "/release-notes/2.1.0.json" in
 * both.
 */
#include "Demo/ReleaseNotesPage.h"

#include "Demo/DemoService.h"
#include "Demo/SignInPageServer.h"

namespace Corvanta::Demo::ReleaseNotesPage {

std::string Url(const std::string &version)
{
    return SignInPageServer::Instance().PageAddress(QLatin1String(Prefix) + QString::fromStdString(version) +
                                                    QStringLiteral(".json"));
}

SignInPages::Response Answer(const SignInPages::Request &request)
{
    // Read on each request, so the announced version is the one current at that moment.
    const nlohmann::json update = DemoService::Instance().Section("update");
    const std::string announced = update.is_object() ? update.value("latestVersion", std::string()) : std::string();
    const nlohmann::json notes = update.is_object() ? update.value("releaseNotes", nlohmann::json()) : nlohmann::json();
    const QString wanted = QLatin1String(Prefix) + QString::fromStdString(announced) + QStringLiteral(".json");
    // Without the empty check, a request for "/release-notes/.json" would match when no version is
    // announced.
    if (announced.empty() || request.path != wanted || !notes.is_object())
        return SignInPages::Page(404, "Not found", "<p>There are no release notes for this version.</p>");
    return {200, {}, QByteArray::fromStdString(notes.dump())};
}

} // namespace Corvanta::Demo::ReleaseNotesPage
