/*
 * Turns a link into the bytes sent to the running client and back, and does the same for the
 * answer. Encode and Decode share the length-prefixed layout that Length and Size read from the
 * first four bytes. No function keeps state, so Decode can be called again on the same buffer as
 * it grows.
 */
#include "SingleInstanceMessage.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QUrl>

namespace SingleInstanceMessage {
namespace {
constexpr quint32 NullLength = 0xFFFFFFFFu;
}

quint32 Length(const QByteArray &head)
{
    // Without the casts through quint8 a byte from 0x80 up could be sign-extended and spoil the
    // higher bytes; 00 00 01 02 gives 258.
    return (quint32(quint8(head[0])) << 24) | (quint32(quint8(head[1])) << 16) | (quint32(quint8(head[2])) << 8)
        | quint32(quint8(head[3]));
}

qint64 Size(const QByteArray &head)
{
    if (head.size() < 4)
        return 4;
    const quint32 length = Length(head);
    // A null or too large length has no body to wait for, so the head is the whole message; a
    // length of 16 gives 20.
    return length == NullLength || length > MaxSize ? 4 : 4 + qint64(length);
}

QByteArray Encode(const QByteArray &encodedLink)
{
    // QDataStream's form of a byte array: a null one is FF FF FF FF, as QUrl writes an empty URL.
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream << (encodedLink.isEmpty() ? QByteArray() : encodedLink);
    // The length left behind is still the real one, above MaxSize, so Decode answers Oversized
    // from it.
    if (message.size() > 4 + qsizetype(MaxSize))
        message.truncate(4);
    return message;
}

QByteArray EncodeAnswer(const Answer &answer)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << quint8(answer.taken ? 0 : 1) << answer.reason;
    return bytes;
}

std::optional<Answer> DecodeAnswer(const QByteArray &bytes)
{
    if (bytes.size() > MaxAnswerSize)
        return std::nullopt;
    QDataStream stream(bytes);
    quint8 refused = 0;
    Answer answer;
    stream >> refused >> answer.reason;
    if (stream.status() != QDataStream::Ok || refused > 1)
        return std::nullopt;
    answer.taken = refused == 0;
    return answer;
}

Decoded Decode(const QByteArray &bytes, QUrl &url)
{
    if (bytes.size() < 4)
        return Decoded::Incomplete;
    const quint32 length = Length(bytes);
    if (length == NullLength) {
        url = QUrl();
        return Decoded::Url;
    }
    if (length > MaxSize)
        return Decoded::Oversized;
    if (bytes.size() < Size(bytes))
        return Decoded::Incomplete;
    QDataStream stream(bytes.left(Size(bytes)));
    QUrl read;
    stream >> read;
    if (stream.status() != QDataStream::Ok || (!read.isEmpty() && !read.isValid()))
        return Decoded::NotAUrl;
    url = read;
    return Decoded::Url;
}

} // namespace SingleInstanceMessage
