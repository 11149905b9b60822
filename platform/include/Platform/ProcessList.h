#pragma once

#include <QString>

#include <vector>

namespace Platform {

// The names of the processes running on this machine that we may see (their command names, as
// /proc gives them); a process that ends while it is being read is left out.
std::vector<QString> RunningProcessNames();

} // namespace Platform
