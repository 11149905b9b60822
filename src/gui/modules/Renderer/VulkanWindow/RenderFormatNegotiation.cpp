/*
 * Keeps the list of formats that the renderers of one window ask for and derives a single output
 * from it. NegotiateRenderFormat first drops dead requests and updates or adds the caller's, then
 * has HdrMetadataAgrees look at the whole list and sorts it with ComesFirst. The first entry
 * supplies the result, which is then narrowed by what the other entries say. The list belongs to
 * the caller and carries over between calls, so its order and contents change here.
 */
#include "modules/Renderer/VulkanWindow/RenderFormat.h"

#include "modules/Renderer/Frames/RenderFrameSource.h"

#include "Corvanta/Logger.h"
#include "Corvanta/Render/RenderUtils.h"

#include <algorithm>

namespace {

using Corvanta::TransferCharacteristic;
using Corvanta::Render::RenderUtils::GetRenderPriority;

bool IsHdr(const RenderFormatRequest &request)
{
    const auto transfer = request.preference.colorCharacteristics.transfer;
    return transfer == TransferCharacteristic::PQ || transfer == TransferCharacteristic::HLG;
}

// HDR10 metadata can only be handed to the display when the HDR streams competing for the output
// carry the same metadata (or none between them).
bool HdrMetadataAgrees(const std::vector<RenderFormatRequest> &requests)
{
    for (size_t i = 0; i < requests.size(); ++i) {
        for (size_t j = i + 1; j < requests.size(); ++j) {
            const auto &a = requests[i];
            const auto &b = requests[j];
            // Only pairs of equal priority that are both HDR are compared, so an SDR request
            // cannot cost the output its metadata. Two PQ requests of equal priority, one with
            // metadata and one without, do disagree.
            if (a.preference.priority != b.preference.priority || !IsHdr(a) || !IsHdr(b))
                continue;
            if (a.preference.colorCharacteristics.hdrMetadata != b.preference.colorCharacteristics.hdrMetadata)
                return false;
        }
    }
    return true;
}

bool ComesFirst(const RenderFormatRequest &a, const RenderFormatRequest &b)
{
    // Priority outranks colour: an SDR request with it sorts ahead of a PQ request without it.
    if (a.preference.priority != b.preference.priority)
        return a.preference.priority;
    const auto &ca = a.preference.colorCharacteristics;
    const auto &cb = b.preference.colorCharacteristics;
    const int transferA = GetRenderPriority(ca.transfer);
    const int transferB = GetRenderPriority(cb.transfer);
    if (transferA != transferB)
        return transferA > transferB;
    return GetRenderPriority(ca.primaries) > GetRenderPriority(cb.primaries);
}

std::string DescribeRequests(const std::vector<RenderFormatRequest> &requests)
{
    std::string text;
    for (const auto &request : requests) {
        text += "[" + std::to_string(request.preference.bitDepth) + "-bit "
            + request.preference.colorCharacteristics.GetShortDescription() + " ("
            + (request.preference.priority ? "" : "not ") + "controller)] ";
    }
    return text;
}

} // namespace

bool RenderFormatRequest::operator==(const RenderFormatRequest &other) const
{
    // A dead request equals nothing, itself included, so a list holding one always compares as
    // changed.
    return !IsDead() && controller == other.controller && preference == other.preference;
}

RenderFormatPreference NegotiateRenderFormat(std::vector<RenderFormatRequest> &requests,
                                             RenderFrameSource *controller,
                                             const RenderFormatPreference &preference)
{
    const std::vector<RenderFormatRequest> before = requests;
    std::erase_if(requests, [](const RenderFormatRequest &request) { return request.IsDead(); });

    auto existing = std::find_if(requests.begin(), requests.end(), [controller](const RenderFormatRequest &request) {
        return request.controller == controller;
    });
    if (existing != requests.end())
        existing->preference = preference;
    else
        requests.push_back({controller, preference});

    const bool keepMetadata = HdrMetadataAgrees(requests);
    std::sort(requests.begin(), requests.end(), ComesFirst);
    if (before != requests) {
        LOG(Corvanta::Logger::Debug, "Render", "Render settings controller priority: %s",
            DescribeRequests(requests).c_str());
    }

    // The list cannot be empty here, as the caller's request was just updated or added.
    RenderFormatPreference result = requests.front().preference;
    if (!keepMetadata)
        result.colorCharacteristics.hdrMetadata.reset();
    // Replaces the winner's own flag: if it allows tone mapping and one other request does not,
    // the result is off.
    result.toneMappingEnabled = std::all_of(requests.begin(), requests.end(), [](const RenderFormatRequest &request) {
        return request.preference.toneMappingEnabled;
    });
    return result;
}
