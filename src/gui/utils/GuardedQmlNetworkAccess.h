#pragma once

class QQmlEngine;

// Every request that documents of this engine make (the release notes, pictures given by address)
// gives up when its server does not answer or stops sending, and a warning in the log says which
// time-out ended it (Corvanta::Network::TransferGuard).
void UseGuardedNetworkAccess(QQmlEngine &engine);
