/*
 * Feeds made-up DeckLink, NDI and Lodestar metadata to the observers of a capture. The three
 * overloads share DeliverOnCoreThread, where each kind becomes the observers' common record type.
 */
#include "Corvanta/Testing.h"

#include "Streams/StreamMetadataObservers.h"

#include <thread>

namespace Corvanta::Testing {
namespace {

void DeliverOnCoreThread(const std::string &captureId, const StreamMetadataObservers::Record &record)
{
    std::thread core([&] { StreamMetadataObservers::Instance().Deliver(captureId, record); });
    // Deliver has finished once this returns, and the references held by the lambda stay valid
    // until then.
    core.join();
}

} // namespace

void DeliverStreamMetadata(const std::string &captureId, const DeckLinkMetadata &metadata)
{
    DeliverOnCoreThread(captureId, metadata);
}

void DeliverStreamMetadata(const std::string &captureId, const NDIMetadata &metadata)
{
    DeliverOnCoreThread(captureId, metadata);
}

void DeliverStreamMetadata(const std::string &captureId, const LodestarMetadata &metadata)
{
    DeliverOnCoreThread(captureId, metadata);
}

} // namespace Corvanta::Testing
