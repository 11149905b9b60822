#include "RoomAccessException.h"

namespace Corvanta {

RoomAccessException::RoomAccessException(int code, std::optional<std::string> roomHash)
    : code(code), roomHash(std::move(roomHash))
{
}

RoomAccessException::~RoomAccessException() = default;

void RoomAccessException::raise() const
{
    throw *this;
}

RoomAccessException *RoomAccessException::clone() const
{
    return new RoomAccessException(*this);
}

} // namespace Corvanta
