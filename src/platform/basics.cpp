/*
 * Turns numbers, dates, colours, twips and error numbers into the texts, pixels and values that
 * the screens use. Floating-point texts go through one to_chars template, whole pixels through
 * roundHalfEven, and an AppError built from a number alone takes its text from errorDescription.
 * The functions keep nothing between calls except the clock: one optional time that setFixed
 * fills, reset empties and now() prefers to the system time.
 */
#include "platform/basics.h"

#include <QGuiApplication>
#include <QPalette>
#include <charconv>
#include <cmath>
#include <limits>

namespace rlv::platform {

QString standaardInvuldatum(const QDate& date)
{
    static const char* const months[12] = {"jan", "feb", "mrt", "apr", "mei", "jun",
                                           "jul", "aug", "sep", "okt", "nov", "dec"};
    if (!date.isValid())
        return QString();
    // Built from "dd-mm-yyyy" with a fixed month table, never the locale.
    const QString numeric = QStringLiteral("%1-%2-%3")
                                .arg(date.day(), 2, 10, QLatin1Char('0'))
                                .arg(date.month(), 2, 10, QLatin1Char('0'))
                                .arg(date.year(), 4, 10, QLatin1Char('0'));
    // For 5 March 2004 numeric is "05-03-2004", so day is "05", month 3 and year "2004", and
    // months[2] gives "05 mrt 2004". The isValid test above keeps the month in 1..12 and the index
    // inside the table.
    const QString day = numeric.left(2);
    const int month = numeric.mid(3, 2).toInt();
    const QString year = numeric.right(4);
    return day + QLatin1Char(' ') + QString::fromLatin1(months[month - 1]) + QLatin1Char(' ') + year;
}

QString numText(long long value)
{
    if (value >= 0)
        return QLatin1Char(' ') + QString::number(value);
    return QString::number(value);
}

namespace {
// A template, so that a float is shortened at its own precision: 0.1f gives "0.1", where the same
// value widened to double would give "0.10000000149011612".
template <typename T> QString shortestFixed(T value)
{
    if (value == T(0))
        return QStringLiteral("0"); // never "-0"
    // Room for the longest fixed texts: the largest double has 309 digits, the smallest has 324
    // decimals.
    char buf[512];
    // Shortest fixed-notation text that reads back to the same value.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(buf, int(res.ptr - buf));
}
} // namespace

QString shortestNumber(double value) { return shortestFixed(value); }
QString shortestNumber(float value) { return shortestFixed(value); }

QString numText(double value)
{
    const QString s = shortestNumber(value);
    // -0.0 also counts as >= 0 and its text is "0", so it comes out as " 0".
    return value >= 0 ? QLatin1Char(' ') + s : s;
}

QString joinedLines(std::initializer_list<const char*> lines, const QString& lineEnd)
{
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + lineEnd;
    return text;
}

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    return std::nearbyint(value); // default rounding mode is to nearest, ties to even
}

QColor vbColor(std::uint32_t bbggrr)
{
    // With the high bit set the low byte is a system colour index, not red. The palette is read at
    // each call, so the colour follows the current one; an index without a case gets the window
    // colour.
    if (bbggrr & 0x80000000u) {
        const QPalette pal = QGuiApplication::palette();
        switch (bbggrr & 0xFFu) {
        case 0x05: return pal.color(QPalette::Base);        // window background
        case 0x08: return pal.color(QPalette::Text);        // window text
        case 0x0C: return QColor(128, 128, 128);            // application workspace
        case 0x0F: return pal.color(QPalette::Button);      // button face
        case 0x12: return pal.color(QPalette::ButtonText);
        default: return pal.color(QPalette::Window);
        }
    }
    // Red is the lowest byte: 0x00FF0000 gives QColor(0, 0, 255), which is blue.
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

int twipsToPixels(double twips)
{
    // Halves go to the even pixel: 22.5 twips are 1.5 and give 2, 37.5 twips are 2.5 and also give
    // 2.
    return int(roundHalfEven(twips / twipsPerPixel));
}

QRect twipsRect(int left, int top, int width, int height)
{
    // The four values are rounded one by one, so an edge can differ by a pixel from the rounded
    // sum: left 8 and width 8 give 1 and 1, an edge at 2, while 16 twips alone round to 1.
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

double pixelsToTwips(double pixels)
{
    return pixels * twipsPerPixel;
}

QString errorDescription(int number)
{
    switch (number) {
    case err::None: return QString();
    case err::Overflow: return QStringLiteral("Overloop");
    case err::TypeMismatch: return QStringLiteral("Typen komen niet overeen");
    case err::BadFileNameOrNumber: return QStringLiteral("Ongeldige bestandsnaam of ongeldig bestandsnummer");
    case err::FileNotFound: return QStringLiteral("Bestand niet gevonden");
    case err::FileAlreadyOpen: return QStringLiteral("Bestand is al geopend");
    case err::DeviceIo: return QStringLiteral("I/O-fout van apparaat");
    case err::DiskFull: return QStringLiteral("Schijf vol");
    case err::InputPastEnd: return QStringLiteral("Invoer voorbij einde van bestand");
    case err::PermissionDenied: return QStringLiteral("Toegang geweigerd");
    case err::DiskNotReady: return QStringLiteral("Schijf niet gereed");
    case err::PathFileAccess: return QStringLiteral("Fout bij toegang tot pad/bestand");
    case err::PathNotFound: return QStringLiteral("Pad niet gevonden");
    case err::PrinterError: return QStringLiteral("Printerfout");
    case err::CancelSelected: return QStringLiteral("Annuleren is geselecteerd.");
    default: return QStringLiteral("Toepassingsfout of object-gedefinieerde fout");
    }
}

AppError::AppError(int n) : number(n), description(errorDescription(n)) {}

namespace {
// The static is made at the first call, so the clock can be used at any moment of start-up. The
// reference lets setFixed and reset change it in place.
std::optional<QDateTime>& fixedClock()
{
    static std::optional<QDateTime> when;
    return when;
}
} // namespace

QDateTime Clock::now()
{
    return fixedClock() ? *fixedClock() : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime& when) { fixedClock() = when; }
void Clock::reset() { fixedClock().reset(); }

} // namespace rlv::platform
