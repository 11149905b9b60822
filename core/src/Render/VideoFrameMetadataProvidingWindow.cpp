/*
 * A QWindow subclass that hands its parent to the base and adds no further setup.
 */
#include "Corvanta/VideoFrameMetadataProvidingWindow.h"

namespace Corvanta {

VideoFrameMetadataProvidingWindow::VideoFrameMetadataProvidingWindow(QWindow *parent)
    : QWindow(parent)
{
}

VideoFrameMetadataProvidingWindow::~VideoFrameMetadataProvidingWindow() = default;

} // namespace Corvanta
