// The score file (".rlb"): 54 values, one a line, each ended by CR LF; texts
// between double quotes, numbers bare in their shortest form; texts in
// Windows-1252. Read back by the same sequential rules the files were
// always read with.
#pragma once

#include "platform/basics.h"
#include "scores/current_scores.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace rlv {

constexpr int scoreFileValues = 54;

struct ScoreFileRecord {
    QString versieregel;
    QString naam;
    QString geslacht;
    QString leeftijd;
    QString ingevuld_door;
    QString invuldatum;
    std::array<float, 17> antwoorden_A1{};   // 1..16
    std::array<Integer, 9> antwoorden_A2{};  // 1..8
    std::array<float, 17> antwoorden_B1{};   // 1..16
    std::array<Integer, 9> antwoorden_B2{};  // 1..8
};

// The record of the current scores, and back (values 2..count only).
ScoreFileRecord recordFromCurrentScores();
void storeIntoCurrentScores(const ScoreFileRecord& record, int firstValue, int lastValue);

// Why a text cannot go into a score file (empty when it can).
QString scoreFileTextProblem(const QString& text);

// The bytes of a file. Fails (returns false) when a text holds a double
// quote or a character the code page lacks; *problem names it in Dutch.
bool encodeScoreFile(const ScoreFileRecord& record, QByteArray* bytes, QString* problem = nullptr);
// Writes the file whole through a temporary file, so that a failed write
// never damages the file that was there: the temporary file takes the old
// one's place only when every byte of it is known to be on disk. A full
// disk is error 61, no permission (or a read-only medium) 70.
platform::AppError writeScoreFile(const QString& path, const QByteArray& bytes);
// What the save screen writes with; tests put a failing writer in its place.
using ScoreFileWriter = std::function<platform::AppError(const QString& path, const QByteArray& bytes)>;
ScoreFileWriter& scoreFileWriter();

// A real score file is well under a kilobyte; a larger file than this is
// refused before anything of it is read.
constexpr qint64 maxScoreFileBytes = 1024 * 1024;

// What opening a file for loading gave.
struct ScoreFileInput {
    enum Refusal { None, NotRegular, TooLarge };
    Refusal refusal = None;  // refused before reading: told in a box of its own
    platform::AppError error; // otherwise any error of opening and reading
    QByteArray bytes;
};
// Reads a file that is to be loaded: only a regular file of at most
// maxScoreFileBytes bytes.
ScoreFileInput readScoreFileInput(const QString& path);

// Sequential reading of values, as the original input statement reads them.
class SequentialReader {
public:
    explicit SequentialReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    platform::AppError readText(QString* value);
    platform::AppError readSingle(float* value);
    platform::AppError readInteger(Integer* value);
    bool atEnd() const { return m_pos >= m_bytes.size(); }

private:
    // The next raw value; *quoted tells whether it stood between quotes.
    platform::AppError nextValue(QByteArray* value, bool* quoted);
    // The next value as a number; nullopt when it is none.
    platform::AppError readNumber(std::optional<double>* number);
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

// A number as text, the way a numeric field takes it: nullopt when the
// text is not a number (then the field gets 0).
std::optional<double> parseNumber(const QByteArray& text);

// Reads the values in file order into *record. *valuesRead says how many
// were read before an error (or 54).
platform::AppError readScoreFile(const QByteArray& bytes, ScoreFileRecord* record, int* valuesRead);

} // namespace rlv
