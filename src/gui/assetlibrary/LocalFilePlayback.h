#pragma once

#include <memory>
#include <string>

namespace Corvanta {
class FilePlayback;
}

// The timeline of a file that this client publishes under the id; null when it publishes no file there.
std::shared_ptr<Corvanta::FilePlayback> LocalFilePlayback(const std::string &streamId);
