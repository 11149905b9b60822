#include "Demo/DemoBackend.h"

#include "Corvanta/Exceptions.h"
#include "Demo/DemoRecords.h"
#include "Demo/DemoService.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>

#include <atomic>

// A room's "watermark" record: {"expiresInSeconds"} issues an image that lasts that long, {"refusal":
// {"message", "code", "status"}} refuses it. A room without the record issues none.
namespace Corvanta::Demo {
namespace {

constexpr int DemoWatermarksDefaultLifetimeSeconds = 300;
// The mark is a grid of faint squares that spells out whom and when it was issued to; stretched over
// the picture it stays readable by the service and barely in the way of the viewer.
constexpr int DemoWatermarksColumns = 16;
constexpr int DemoWatermarksRows = 9;
constexpr int DemoWatermarksCell = 16;

std::atomic<int> &IssuedWatermarks()
{
    static std::atomic<int> issued{0};
    return issued;
}

std::string WatermarkPng(const std::string &issuedTo)
{
    const QByteArray code = QCryptographicHash::hash(QByteArray::fromStdString(issuedTo), QCryptographicHash::Sha256);
    QImage image(DemoWatermarksColumns * DemoWatermarksCell, DemoWatermarksRows * DemoWatermarksCell,
                 QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QColor set(255, 255, 255, 70);
    const QColor clear(0, 0, 0, 40);
    for (int row = 0; row < DemoWatermarksRows; ++row)
        for (int column = 0; column < DemoWatermarksColumns; ++column) {
            const int bit = row * DemoWatermarksColumns + column;
            const bool on = (uchar(code[(bit / 8) % code.size()]) >> (bit % 8)) & 1;
            const int size = on ? 6 : 2;
            const int left = column * DemoWatermarksCell + (DemoWatermarksCell - size) / 2;
            const int top = row * DemoWatermarksCell + (DemoWatermarksCell - size) / 2;
            for (int y = top; y < top + size; ++y)
                for (int x = left; x < left + size; ++x)
                    image.setPixelColor(x, y, on ? set : clear);
        }
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    return png.data().toBase64().toStdString();
}

} // namespace

std::vector<Backend::WatermarkEntity> DemoBackend::GetWatermarks(const OptionalAccount &account,
                                                                 const std::string &roomId)
{
    DemoService::Instance().Answer("BackendAPIService.GetWatermarks");
    const auto room = FindRoomBy(DemoService::Instance().Section("rooms"), "id", roomId);
    const auto record = room.value("watermark", nlohmann::json());
    if (!record.is_object())
        return {};
    if (const auto refusal = record.find("refusal"); refusal != record.end() && refusal->is_object())
        throw Backend::Exception(refusal->value("message", std::string("Watermark refused")),
                                 refusal->value("code", std::string("watermark_refused")),
                                 refusal->value("status", 403));
    const int serial = ++IssuedWatermarks();
    const std::string viewer = account ? account->userId : std::string("guest");
    Backend::WatermarkEntity watermark;
    watermark.id = "wm-" + roomId + "-" + std::to_string(serial);
    watermark.imageData = WatermarkPng(roomId + "|" + viewer + "|" + std::to_string(serial));
    watermark.mediaType = "image/png";
    watermark.expiresAt = QDateTime::currentDateTimeUtc().addSecs(
        record.value("expiresInSeconds", DemoWatermarksDefaultLifetimeSeconds));
    return {watermark};
}

} // namespace Corvanta::Demo
