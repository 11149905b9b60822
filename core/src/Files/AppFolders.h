#pragma once

#include <QStandardPaths>
#include <QString>

namespace Corvanta {

// Our folder under the standard location (GenericConfigLocation, GenericDataLocation). It follows
// QStandardPaths but never depends on the application name having been set: main() reads it before
// the application object exists.
QString AppFolder(QStandardPaths::StandardLocation location);

} // namespace Corvanta
