// Help files: readable sources (.txt) and the compiled form (.hlp) that the
// program's help engine opens.
//
// Source syntax (UTF-8):
//
//   # comment lines, only before the first topic
//   == 1000 | Title of the topic
//   Body text. Paragraphs are separated by an empty line.
//
// A topic runs up to the next line that starts with "==". Leading and
// trailing empty lines of a body are dropped, trailing white space on each
// line is removed.
//
// Compiled form (UTF-8):
//
//   RLVHELP 1\n
//   <number of topics>\n
//   per topic, sorted by context number:
//   @<context> <title byte length> <body byte length>\n
//   <title bytes>\n
//   <body bytes>\n
//
// Only QtCore is used here, so the asset generator can compile the sources at
// build time with the very same code that reads them at run time.

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace rlv::platform {

struct HelpTopic {
    int context = 0;
    QString title;
    QString body;
};

// Largest context number accepted in sources and compiled files.
inline constexpr int kMaxHelpContext = 999999999;

// Parses a help source. On success the topics are returned in source order.
// On failure returns false and, if error is non-null, a Dutch message that
// names the offending line.
bool parseHelpSource(const QString& sourceText, QList<HelpTopic>* topics, QString* error);

// Writes topics in the compiled form, sorted by context number. The caller
// guarantees unique contexts and titles without line breaks (parseHelpSource
// does).
QByteArray serializeHelpTopics(QList<HelpTopic> topics);

// parseHelpSource followed by serializeHelpTopics.
bool compileHelpSource(const QString& sourceText, QByteArray* out, QString* error);

class HelpFile {
public:
    // Reads and checks a compiled help file. Damaged or foreign files give
    // nullopt and a Dutch message in error.
    static std::optional<HelpFile> load(const QString& path, QString* error = nullptr);

    // Same as load, for data already in memory.
    static std::optional<HelpFile> fromData(const QByteArray& data, QString* error = nullptr);

    std::optional<HelpTopic> topic(int context) const;

    // All context numbers, ascending.
    QList<int> contexts() const;

    // All topics, ascending by context number.
    const QList<HelpTopic>& topics() const { return m_topics; }

private:
    HelpFile() = default;

    QList<HelpTopic> m_topics; // sorted by context, unique
};

} // namespace rlv::platform
