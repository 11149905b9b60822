/*
 * Looks up text members without exceptions: `find` on a non-object yields `end()`, and the type is
 * checked before the conversion.
 */
#include "Json/JsonFields.h"

namespace Corvanta {

std::string JsonString(const nlohmann::json &object, const char *key)
{
    return JsonOptionalString(object, key).value_or(std::string());
}

std::optional<std::string> JsonOptionalString(const nlohmann::json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

} // namespace Corvanta
