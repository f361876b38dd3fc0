// Reads arbitrary bytes as a score file, the way the load screen and the
// follow-up loader do, so that no file a user brings can crash the reader.
#include "scores/scorefile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    rlv::ScoreFileRecord record;
    int read = 0;
    const rlv::platform::AppError e = rlv::readScoreFile(bytes, &record, &read);
    if (read < 0 || read > rlv::scoreFileValues || (!e.isError() && read != rlv::scoreFileValues))
        __builtin_trap();
    // Whatever was read can be offered to the writer without harm.
    QByteArray out;
    if (!e.isError() && rlv::encodeScoreFile(record, &out)) {
        rlv::ScoreFileRecord again;
        int readAgain = 0;
        if (rlv::readScoreFile(out, &again, &readAgain).isError() || again.naam != record.naam
            || again.antwoorden_B2 != record.antwoorden_B2)
            __builtin_trap();
    }
    // Value by value, with every kind of field.
    rlv::SequentialReader in(bytes);
    for (int i = 0; i < 200 && !in.atEnd(); ++i) {
        QString t;
        float f = 0;
        rlv::Integer n = 0;
        switch (i % 3) {
        case 0: in.readText(&t); break;
        case 1: in.readSingle(&f); break;
        default: in.readInteger(&n); break;
        }
    }
    return 0;
}
