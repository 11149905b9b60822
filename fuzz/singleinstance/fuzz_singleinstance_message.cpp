// Feeds arbitrary bytes to the single-instance hand-off decoding, as any local process may connect
// and send them. The decoding must also agree with itself as bytes arrive: the message cut short by
// its last byte decodes as incomplete or as the same result, never as another one. The same bytes go
// to the decoding of the running client's answer, which must read back whatever it was given.
#include "SingleInstanceMessage.h"

#include <QByteArray>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using SingleInstanceMessage::Decoded;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QUrl url;
    const Decoded decoded = SingleInstanceMessage::Decode(bytes, url);
    if (decoded == Decoded::Incomplete && qint64(size) >= SingleInstanceMessage::Size(bytes))
        std::abort();
    if (decoded != Decoded::Incomplete && size > 0) {
        QUrl shorter;
        const Decoded prefix = SingleInstanceMessage::Decode(bytes.chopped(1), shorter);
        if (prefix != Decoded::Incomplete && (prefix != decoded || shorter != url))
            std::abort();
    }
    if (const auto answer = SingleInstanceMessage::DecodeAnswer(bytes)) {
        const auto again = SingleInstanceMessage::DecodeAnswer(SingleInstanceMessage::EncodeAnswer(*answer));
        if (!again || again->taken != answer->taken || again->reason != answer->reason)
            std::abort();
    }
    return 0;
}
