// The pieces rich text (RTF) is made of, and the control words the
// program's reader acts on. No widgets or documents: tools use this too.
#pragma once

#include <QByteArrayView>

namespace rlv::platform {

// One piece of rich text as the reader sees it.
struct RtfToken {
    enum Kind { End, GroupOpen, GroupClose, Word, Symbol, Hex, Text };
    Kind kind = End;
    QByteArrayView word; // Word: the letters; Text: the bytes
    int parameter = 0;
    bool hasParameter = false;
    char symbol = 0; // Symbol: the character after the backslash; Hex: the byte
};

// Splits rich text into tokens. Line ends between tokens are dropped; a
// number parameter is clamped to the range of a 32-bit int.
class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView input) : m_in(input) {}
    RtfToken next();
    // Skips or takes n bytes of the input (after \binN), at most what is left.
    void skipBytes(qint64 n);
    QByteArrayView takeBytes(qint64 n);
    qsizetype position() const { return m_pos; }

private:
    QByteArrayView m_in;
    qsizetype m_pos = 0;
};

// Whether the reader acts on a control word (rather than passing over it).
bool rtfReaderKnows(QByteArrayView word);
// Whether a control word starts a destination whose contents do not show.
bool rtfSkippedDestination(QByteArrayView word);

} // namespace rlv::platform
