// Reads arbitrary bytes as a score file, the way the load screen and the
// follow-up loader do, so that no file a user brings can crash the reader:
// first through the loader's file checks on a temporary file, then from
// memory.
#include "scores/scorefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>

namespace {

// The loader's checks (a regular file, within the size bound) on the bytes
// as a file: what they give back is exactly what was written.
void throughTheFile(const QByteArray& bytes)
{
    // In memory where the system has such a folder: every input is written.
    static QTemporaryFile file((QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath())
                               + QStringLiteral("/rlv-fuzz-XXXXXX.rlb"));
    if (!file.isOpen() && !file.open())
        __builtin_trap();
    if (!file.resize(0) || !file.seek(0) || file.write(bytes) != bytes.size() || !file.flush())
        __builtin_trap();
    const rlv::ScoreFileInput in = rlv::readScoreFileInput(file.fileName());
    const bool fits = bytes.size() <= rlv::maxScoreFileBytes;
    if (in.error.isError() || in.refusal != (fits ? rlv::ScoreFileInput::None : rlv::ScoreFileInput::TooLarge)
        || (fits && in.bytes != bytes))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    throughTheFile(bytes);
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
