/*
 * Make derives a hash from the password and a fresh random salt, and Matches derives it again with
 * the salt and iteration count kept in the record. Because the count travels with each record,
 * changing Iterations affects new records and leaves older ones verifiable.
 */
#include "Demo/PasswordHash.h"

#include "Backend/Secrets.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>

namespace Corvanta::Demo::PasswordHash {
namespace {

constexpr int Iterations = 20000;
constexpr int SaltBytes = 16;
// Not kept in the record, so a different length would no longer match the hashes already stored.
constexpr int HashBytes = 32;
// Bounds against a data file that would make one sign-in attempt run for minutes.
constexpr int MaxIterations = 1000000;

QByteArray Derive(const std::string &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QByteArray::fromStdString(password), salt,
                                              iterations, HashBytes);
}

} // namespace

nlohmann::json Make(const std::string &password)
{
    const QByteArray salt = Backend::RandomBytes(SaltBytes);
    return {{"salt", salt.toBase64().toStdString()},
            {"iterations", Iterations},
            {"hash", Derive(password, salt, Iterations).toBase64().toStdString()}};
}

bool Matches(const nlohmann::json &record, const std::string &password)
{
    // Presence is tested before each operator[], which must not be used on a const object for a
    // missing key.
    if (!record.is_object() || !record.contains("salt") || !record["salt"].is_string() || !record.contains("hash") ||
        !record["hash"].is_string())
        return false;
    const auto count = record.find("iterations");
    // A missing or non-integer count becomes 0 and is refused below.
    const int iterations = count != record.end() && count->is_number_integer() ? count->get<int>() : 0;
    if (iterations <= 0 || iterations > MaxIterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(QByteArray::fromStdString(record["salt"].get<std::string>()));
    const QByteArray expected = QByteArray::fromBase64(QByteArray::fromStdString(record["hash"].get<std::string>()));
    return Backend::SameSecret(Derive(password, salt, iterations), expected);
}

} // namespace Corvanta::Demo::PasswordHash
