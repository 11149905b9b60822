#pragma once

#include <QtGlobal>

class QByteArray;
class QUrl;

// The one message a later start sends to the running client: a QUrl in QDataStream form, that is a
// 4-byte big-endian length and the fully encoded URL, or FF FF FF FF for an empty URL. Decoding is
// pure, so that it can be checked on any bytes a local process might send.
namespace SingleInstanceMessage {

// Messages larger than this are not links: they are dropped unread.
constexpr quint32 MaxSize = 64 * 1024;

// What the bytes received so far on one connection hold.
enum class Decoded { Incomplete, Url, Oversized, NotAUrl };

// `url` is set only when the result is Url. Bytes after the message are ignored.
Decoded Decode(const QByteArray &bytes, QUrl &url);
// The bytes the whole message takes, known from its first four (4 until those have arrived).
qint64 Size(const QByteArray &head);
// The length field of a message's first four bytes.
quint32 Length(const QByteArray &head);

} // namespace SingleInstanceMessage
