/*
 * Derives short decimal codes from a shared key and the current 30-second step, and checks a typed
 * code against them. Secrets are handed out as base32 text while Code and Accepts work on raw
 * bytes, so the text has to go through DecodeBase32 first. No function keeps state.
 */
#include "Demo/Totp.h"

#include "Backend/Secrets.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace Corvanta::Demo::Totp {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
// 20 bytes are 160 bits, which fill exactly 32 base32 characters with no remainder.
constexpr int SecretBytes = 20;

int Base32Value(char c)
{
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= '2' && c <= '7')
        return c - '2' + 26;
    return -1;
}

} // namespace

std::optional<QByteArray> DecodeBase32(const std::string &text)
{
    QByteArray bytes;
    quint32 buffer = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '=' || c == ' ' || c == '-')
            continue;
        const int value = Base32Value(c);
        if (value < 0)
            return std::nullopt;
        buffer = (buffer << 5) | static_cast<quint32>(value);
        bits += 5;
        // Two characters bring 10 bits: one byte goes out and 2 bits wait for the next character.
        // Fewer than 8 bits left at the end are dropped.
        if (bits >= 8) {
            bits -= 8;
            bytes.append(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    return bytes;
}

std::string EncodeBase32(const QByteArray &bytes)
{
    std::string text;
    quint32 buffer = 0;
    int bits = 0;
    for (const char byte : bytes) {
        buffer = (buffer << 8) | static_cast<quint8>(byte);
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            text += Alphabet[(buffer >> bits) & 0x1f];
        }
    }
    // Left-over bits are filled with zeros on the right, and no "=" is added: the single byte 0xff
    // becomes "74".
    if (bits > 0)
        text += Alphabet[(buffer << (5 - bits)) & 0x1f];
    return text;
}

std::string NewSecret()
{
    return EncodeBase32(Backend::RandomBytes(SecretBytes));
}

std::string Code(const QByteArray &key, qint64 unixTime, int digits)
{
    const quint64 counter = static_cast<quint64>(unixTime / StepSeconds);
    QByteArray message(8, '\0');
    // The step number goes in with its highest byte first: time 59 is step 1, so only the last
    // byte is set.
    for (int i = 0; i < 8; ++i)
        message[7 - i] = static_cast<char>((counter >> (8 * i)) & 0xff);
    const QByteArray mac = QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha1);
    // The last four bits of the hash give an offset of 0 to 15, so the four bytes read end at
    // index 18 at most, within SHA-1's 20. Masking the first byte keeps the number to 31 bits.
    const int offset = mac.at(mac.size() - 1) & 0x0f;
    const quint32 truncated = (static_cast<quint32>(mac.at(offset) & 0x7f) << 24) |
                              (static_cast<quint32>(static_cast<quint8>(mac.at(offset + 1))) << 16) |
                              (static_cast<quint32>(static_cast<quint8>(mac.at(offset + 2))) << 8) |
                              static_cast<quint32>(static_cast<quint8>(mac.at(offset + 3)));
    quint32 modulus = 1;
    for (int i = 0; i < digits; ++i)
        modulus *= 10;
    std::string code = std::to_string(truncated % modulus);
    // Leading zeros lost in the number are put back: 1234 becomes "001234" at six digits.
    return std::string(static_cast<size_t>(digits) - code.size(), '0') + code;
}

bool Accepts(const QByteArray &key, const std::string &code, qint64 unixTime)
{
    bool accepted = false;
    for (const qint64 step : {-1, 0, 1})
        accepted |= Backend::SameSecret(QByteArray::fromStdString(Code(key, unixTime + step * StepSeconds)),
                                       QByteArray::fromStdString(code));
    return accepted;
}

} // namespace Corvanta::Demo::Totp
