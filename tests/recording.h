// Looking up what a RecordingSurface recorded.
#pragma once

#include "platform/surface.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace rlv::testing {

using Call = platform::RecordingSurface::Call;

// The calls of one kind ("pie", "text", ...), in order.
inline QList<Call> callsOf(const platform::RecordingSurface& s, const QString& op)
{
    QList<Call> out;
    for (const Call& c : s.calls())
        if (c.op == op)
            out << c;
    return out;
}

// The first text call with this text.
inline std::optional<Call> textCall(const platform::RecordingSurface& s, const QString& text)
{
    for (const Call& c : s.calls())
        if (c.op == QLatin1String("text") && c.text == text)
            return c;
    return std::nullopt;
}

// Every text printed, in order.
inline QStringList texts(const platform::RecordingSurface& s)
{
    QStringList out;
    for (const Call& c : s.calls())
        if (c.op == QLatin1String("text"))
            out << c.text;
    return out;
}

} // namespace rlv::testing
