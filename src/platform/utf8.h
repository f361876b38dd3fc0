// UTF-8 decided on the whole input: bytes are UTF-8 only when every
// sequence in them is whole and valid, the last one included (a decoder
// that keeps its state would hold a cut-off sequence at the end back as
// the start of more input, and report no error).
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <optional>

namespace rlv::platform {

// The text of bytes that are UTF-8 to their end, without a byte-order mark
// they begin with; nothing when they are not UTF-8.
inline std::optional<QString> decodeUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace rlv::platform
