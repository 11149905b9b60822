#pragma once

#include <QMetaType>

#include <string>

namespace Corvanta::Backend {

// What one member's client reports about its connection and machine. -1 in a number: no figure.
struct ConnectivityStats {
    double uploadBitrate = -1;   // bits per second
    double downloadBitrate = -1; // bits per second
    int jitter = -1;             // milliseconds
    int roundTripTime = -1;      // milliseconds
    std::string connectionType;
    std::string applicationVersion;
    std::string operatingSystem;
    std::string platformVersion;
    std::string cpuType;
    std::string cpuAppUsage;
    std::string cpuSystemUsage;

    bool operator==(const ConnectivityStats &) const = default;
};

} // namespace Corvanta::Backend

Q_DECLARE_METATYPE(Corvanta::Backend::ConnectivityStats)
