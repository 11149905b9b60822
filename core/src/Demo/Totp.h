#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <string>

// Time-based one-time codes as authenticator apps compute them (RFC 6238 over HMAC-SHA1), with the
// shared secret written in base32 as those apps take it.
namespace Corvanta::Demo::Totp {

inline constexpr int StepSeconds = 30;
inline constexpr int Digits = 6;

// Upper or lower case; padding and blanks are ignored. Empty on any other character.
std::optional<QByteArray> DecodeBase32(const std::string &text);
std::string EncodeBase32(const QByteArray &bytes);
// A new random secret, base32.
std::string NewSecret();

std::string Code(const QByteArray &key, qint64 unixTime, int digits = Digits);
// The code of the step that holds `unixTime` or of a step next to it, so that a clock a little off or
// a code typed at the turn of a step still counts.
bool Accepts(const QByteArray &key, const std::string &code, qint64 unixTime);

} // namespace Corvanta::Demo::Totp
