// Small helpers shared by every screen: number texts, rounding, colours,
// twips, a settable clock and the error value with the classic error numbers.
#pragma once

#include <QColor>
#include <QRect>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace rlv::platform {

// A number joined into a text: one leading blank when it is 0 or more,
// a minus sign otherwise (" 5", "-3", " 2.5").
QString numText(long long value);
QString numText(double value);
inline QString numText(int value) { return numText(static_cast<long long>(value)); }

// The shortest decimal form of a value, with "." as the decimal sign
// whatever the locale ("2", "2.5", "-0.125").
QString shortestNumber(double value);
QString shortestNumber(float value); // shortest form of the single-precision value

// Texts of the source (UTF-8) joined into one, each line followed by lineEnd.
QString joinedLines(std::initializer_list<const char*> lines, const QString& lineEnd);

// Round half to even ("banker's rounding"): 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -1.5 -> -2.
double roundHalfEven(double value);

// Colours are stored as &H00BBGGRR. Values with the high bit set name a
// system colour (&H8000000C& is the application workspace).
QColor vbColor(std::uint32_t bbggrr);

// 15 twips make one screen pixel.
constexpr int twipsPerPixel = 15;
int twipsToPixels(double twips); // rounded half to even
// A rectangle given in twips, in pixels.
QRect twipsRect(int left, int top, int width, int height);
double pixelsToTwips(double pixels);
// Twips in pixels, unrounded.
inline double twipsInPixels(double twips) { return twips / twipsPerPixel; }

// Error numbers the program reports.
namespace err {
constexpr int None = 0;
constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;
constexpr int BadFileNameOrNumber = 52;
constexpr int FileNotFound = 53;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIo = 57;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int PrinterError = 482;
constexpr int CancelSelected = 32755;
} // namespace err

struct AppError {
    int number = 0;
    QString description;

    AppError() = default;
    explicit AppError(int n); // the standard Dutch description of n
    AppError(int n, QString text) : number(n), description(std::move(text)) {}
    bool isError() const { return number != 0; }
};

QString errorDescription(int number);

// A date as the program writes it, "05 mrt 2004": two-digit day, Dutch
// three-letter month, four-digit year, never the locale's names.
QString standaardInvuldatum(const QDate& date);

// The program's clock. Tests fix it; the program reads the system time.
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static void setFixed(const QDateTime& when);
    static void reset();
};

} // namespace rlv::platform
