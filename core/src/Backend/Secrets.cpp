/*
 * Draws random bytes, hex text and decimal digits from Qt's system generator, and compares two
 * secrets byte by byte.
 */
#include "Backend/Secrets.h"

#include <QRandomGenerator>

namespace Corvanta::Backend {

QByteArray RandomBytes(int count)
{
    QByteArray bytes(count, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return bytes;
}

// Each byte becomes two hex digits, so 16 bytes give 32 characters.
std::string RandomHex(int byteCount)
{
    return RandomBytes(byteCount).toHex().toStdString();
}

std::string RandomDigits(int count)
{
    std::string digits;
    for (int i = 0; i < count; ++i)
        digits += static_cast<char>('0' + QRandomGenerator::system()->bounded(10));
    return digits;
}

bool SameSecret(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Gathers the differing bits of all bytes; one difference anywhere leaves it non-zero.
    char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference = static_cast<char>(difference | (a[i] ^ b[i]));
    return difference == 0;
}

} // namespace Corvanta::Backend
