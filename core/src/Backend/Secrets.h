#pragma once

#include <QByteArray>

#include <string>

namespace Corvanta::Backend {

// Bytes from the system's secure source, for sign-in states, codes, tokens, salts and secrets.
QByteArray RandomBytes(int count);
std::string RandomHex(int byteCount);
// Decimal digits, leading zeros kept.
std::string RandomDigits(int count);
// Compares in a time that does not tell where two secrets differ.
bool SameSecret(const QByteArray &a, const QByteArray &b);

} // namespace Corvanta::Backend
