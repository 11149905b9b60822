#pragma once

#include <QObject>

#include <memory>

namespace Corvanta::Backend {

// The account's alerts; fetching is added by its callers.
class AlertsService : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<AlertsService> Instance();

private:
    AlertsService() = default;
};

} // namespace Corvanta::Backend
