#pragma once

#include <QString>

#include <optional>

class QByteArray;
class QUrl;

// The one message a later start sends to the running client: a QUrl in QDataStream form, that is a
// 4-byte big-endian length and the fully encoded URL, or FF FF FF FF for an empty URL. The running
// client answers once it has acted on it: whether it took the link, and why not. Decoding is pure, so
// that it can be checked on any bytes a local process might send.
namespace SingleInstanceMessage {

// Messages larger than this are not links: they are dropped unread.
constexpr quint32 MaxSize = 64 * 1024;

// What the bytes received so far on one connection hold.
enum class Decoded { Incomplete, Url, Oversized, NotAUrl };

// `url` is set only when the result is Url. Bytes after the message are ignored.
Decoded Decode(const QByteArray &bytes, QUrl &url);
// The message for a link in its fully encoded form (empty: no link). A link too long to be taken goes
// as its length alone: the running client can refuse it, and say why, without reading it.
QByteArray Encode(const QByteArray &encodedLink);

// The running client's answer: a byte (0 taken, 1 refused) and, in QDataStream form, the reason the
// user is shown (empty when taken).
struct Answer {
    bool taken = true;
    QString reason;
};
constexpr qint64 MaxAnswerSize = 4096;
QByteArray EncodeAnswer(const Answer &answer);
// Nothing until the whole answer has arrived, or when the bytes are no answer.
std::optional<Answer> DecodeAnswer(const QByteArray &bytes);

// The bytes the whole message takes, known from its first four (4 until those have arrived).
qint64 Size(const QByteArray &head);
// The length field of a message's first four bytes.
quint32 Length(const QByteArray &head);

} // namespace SingleInstanceMessage
