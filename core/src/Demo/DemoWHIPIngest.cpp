#include "Demo/DemoBackend.h"

#include "Corvanta/Exceptions.h"
#include "Demo/DemoRecords.h"
#include "Demo/DemoService.h"
#include "Json/JsonFields.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <algorithm>

// A room offers WHIP ingest when its features hold 15. Its "whipIngest" record may name the "serverUrl"
// and the "bearerToken" (null leaves the field out of the answer) and, with "refreshGivesNoToken", make a
// reset answer without a token. Without a record the endpoint is the data's "whipIngestEndpoint" followed
// by the room id, and the token is made on the first request. Tokens live in memory only.
namespace Corvanta::Demo {
namespace {

constexpr int DemoWHIPIngestFeature = 15;

std::string NewDemoWHIPToken()
{
    QByteArray bytes(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

// The room's stored record, made when missing; throws the service's failures for a room that is
// unknown or has no WHIP ingest.
nlohmann::json &DemoWHIPRecord(nlohmann::json &data, const std::string &roomId)
{
    nlohmann::json *room = FindStoredRoom(data, roomId);
    if (!room)
        throw Backend::Exception("Room not found (40400)", "40400", 404);
    const auto features = room->value("features", nlohmann::json::array());
    const bool enabled = features.is_array() && std::find(features.begin(), features.end(),
                                                          DemoWHIPIngestFeature) != features.end();
    if (!enabled)
        throw Backend::Exception("WHIP ingest is not available in this room", "whip_ingest_disabled", 403);
    auto &record = (*room)["whipIngest"];
    if (!record.is_object()) {
        record = nlohmann::json::object();
        record["serverUrl"] = data.value("whipIngestEndpoint", std::string("https://whip.corvanta.example/rooms/"))
                              + roomId;
        record["bearerToken"] = NewDemoWHIPToken();
    }
    return record;
}

} // namespace

Backend::WHIPConnectionInfoEntity DemoBackend::GetWHIPConnectionInfo(const std::string &roomId)
{
    DemoService::Instance().Answer("BackendAPIService.GetWHIPConnectionInfo");
    return DemoService::Instance().Modify([&](nlohmann::json &data) {
        const auto &record = DemoWHIPRecord(data, roomId);
        return Backend::WHIPConnectionInfoEntity{JsonOptionalString(record, "serverUrl"),
                                                 JsonOptionalString(record, "bearerToken")};
    });
}

std::optional<std::string> DemoBackend::RefreshWHIPKey(const std::string &roomId)
{
    DemoService::Instance().Answer("BackendAPIService.RefreshWHIPKey");
    return DemoService::Instance().Modify([&](nlohmann::json &data) -> std::optional<std::string> {
        auto &record = DemoWHIPRecord(data, roomId);
        if (record.value("refreshGivesNoToken", false))
            return std::nullopt;
        // The previous token stops working at once: only the new one is kept.
        const std::string token = NewDemoWHIPToken();
        record["bearerToken"] = token;
        return token;
    });
}

} // namespace Corvanta::Demo
