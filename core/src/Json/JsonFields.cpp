#include "Json/JsonFields.h"

namespace Corvanta {

std::string JsonString(const nlohmann::json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace Corvanta
