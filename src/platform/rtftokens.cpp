/*
 * Cuts rich text into tokens, one per call, and answers from fixed word lists which control words
 * are skipped as destinations and which are known. The tokenizer's state is its input view and a
 * position that only moves forward, so each call of next() picks up where the last token or the
 * last block of raw bytes ended. Group nesting and the meaning of words are left to the caller.
 * Tokens carry bytes as they stand in the input, not decoded into characters.
 */
#include "platform/rtftokens.h"

#include <QSet>

#include <algorithm>
#include <climits>

namespace rlv::platform {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Returns -1 for a byte that is no hex digit, which next() also uses for a position past the end
// of the input.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Each call either consumes at least one byte or finds the input used up, so a loop over it ends
// on malformed input too.
RtfToken RtfTokenizer::next()
{
    RtfToken t;
    const qsizetype n = m_in.size();
    // Bare line breaks are no content. One after a backslash is not dropped here: it comes out as
    // a Symbol.
    while (m_pos < n && (m_in[m_pos] == '\r' || m_in[m_pos] == '\n'))
        ++m_pos;
    if (m_pos >= n)
        return t;
    const char c = m_in[m_pos];
    if (c == '{') {
        ++m_pos;
        t.kind = RtfToken::GroupOpen;
        return t;
    }
    if (c == '}') {
        ++m_pos;
        t.kind = RtfToken::GroupClose;
        return t;
    }
    if (c != '\\') {
        const qsizetype start = m_pos;
        while (m_pos < n) {
            const char d = m_in[m_pos];
            // A line break ends the run too, so "ab", a newline and "cd" give two Text tokens.
            if (d == '\\' || d == '{' || d == '}' || d == '\r' || d == '\n')
                break;
            ++m_pos;
        }
        t.kind = RtfToken::Text;
        t.word = m_in.sliced(start, m_pos - start);
        return t;
    }
    ++m_pos; // the backslash
    if (m_pos >= n) {
        t.kind = RtfToken::End;
        return t;
    }
    const char d = m_in[m_pos];
    if (isLetter(d)) {
        const qsizetype start = m_pos;
        // A word stops at 32 letters; with 40 in a row the last 8 come out as Text on the next
        // call.
        while (m_pos < n && isLetter(m_in[m_pos]) && m_pos - start < 32)
            ++m_pos;
        t.kind = RtfToken::Word;
        t.word = m_in.sliced(start, m_pos - start);
        bool negative = false;
        // The minus counts only before a digit: "\b-x" gives the word b without a parameter, then
        // the text "-x".
        if (m_pos < n && m_in[m_pos] == '-' && m_pos + 1 < n && isDigit(m_in[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        if (m_pos < n && isDigit(m_in[m_pos])) {
            long long value = 0;
            while (m_pos < n && isDigit(m_in[m_pos])) {
                // Once the value reaches INT_MAX further digits are consumed but not added, so it
                // stays below about 21.5 billion and cannot overflow the long long; the clamp
                // below then makes it fit an int, negated or not.
                if (value < INT_MAX)
                    value = value * 10 + (m_in[m_pos] - '0');
                ++m_pos;
            }
            value = std::min<long long>(value, INT_MAX);
            t.parameter = int(negative ? -value : value);
            t.hasParameter = true;
        }
        // Just one blank is taken; a second is text. Raw data after \bin therefore starts right at
        // the new position.
        if (m_pos < n && m_in[m_pos] == ' ')
            ++m_pos; // the blank that ends the word belongs to it
        return t;
    }
    ++m_pos;
    if (d == '\'') {
        const int hi = m_pos < n ? hexValue(m_in[m_pos]) : -1;
        const int lo = m_pos + 1 < n ? hexValue(m_in[m_pos + 1]) : -1;
        // "\'e9" gives 14 * 16 + 9 = 233 as one byte. If either digit is bad or missing, nothing
        // after the quote is consumed, so "\'4g" yields the symbol ' and then the text "4g".
        if (hi >= 0 && lo >= 0) {
            m_pos += 2;
            t.kind = RtfToken::Hex;
            t.symbol = char(hi * 16 + lo);
            return t;
        }
        t.kind = RtfToken::Symbol;
        t.symbol = '\'';
        return t;
    }
    t.kind = RtfToken::Symbol;
    t.symbol = d;
    return t;
}

void RtfTokenizer::skipBytes(qint64 n)
{
    takeBytes(n);
}

// The count is cut to what is left of the input, and zero or less takes nothing. The result is a
// view into the input, valid only as long as those bytes are.
QByteArrayView RtfTokenizer::takeBytes(qint64 n)
{
    if (n <= 0)
        return {};
    const qsizetype count = qsizetype(std::min<qint64>(n, m_in.size() - m_pos));
    const QByteArrayView bytes = m_in.sliced(m_pos, count);
    m_pos += count;
    return bytes;
}

namespace {

// Built on first use and shared afterwards. Matching is case-sensitive, as "mmathPr" needs.
const QSet<QByteArray>& skippedDestinations()
{
    static const QSet<QByteArray> words = {
        "stylesheet", "info", "object", "header", "headerl", "headerr", "headerf", "footer", "footerl",
        "footerr", "footerf", "footnote", "listtable", "listoverridetable", "fldinst", "themedata",
        "colorschememapping", "datastore", "latentstyles", "xmlnstbl", "rsidtbl", "generator", "filetbl", "revtbl",
        "pgdsctbl", "background", "nonshppict", "shpinst", "xe", "tc", "txe", "pn", "annotation",
        "atnid", "atnauthor", "private", "userprops", "docvar", "mmathPr", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc",
        "ftncn", "aftncn", "comment", "title", "author", "operator", "keywords", "subject", "doccomm", "bkmkstart",
        "bkmkend", "protusertbl", "fchars", "lchars", "wgrffmtfilter", "nonesttables"};
    return words;
}

const QSet<QByteArray>& knownWords()
{
    static const QSet<QByteArray> words = [] {
        QSet<QByteArray> w = {
            "rtf", "ansi", "mac", "pc", "pca", "ansicpg", "deff", "deftab", "deflang", "fonttbl", "colortbl", "red",
            "green", "blue", "f", "fcharset", "fnil", "froman", "fswiss", "fmodern", "fscript", "fdecor", "ftech",
            "fbidi", "par", "pard", "plain", "fs", "tab", "line", "page", "sect", "ql", "qc", "qr", "qj", "li", "ri",
            "fi", "sb", "sa", "tx", "cf", "cb", "highlight", "b", "i", "ul", "ulnone", "uld", "uldb", "ulw", "uldash",
            "ulth", "ulwave", "strike", "super", "sub", "nosupersub", "v", "u", "uc", "cell", "nestcell", "row",
            "nestrow", "bin", "emdash", "endash", "bullet", "lquote", "rquote", "ldblquote", "rdblquote", "emspace",
            "enspace", "qmspace", "field", "fldrslt", "pict", "shppict", "pngblip", "jpegblip", "picwgoal", "pichgoal",
            "picscalex", "picscaley", "pagebb"};
        // A skipped destination counts as known, so a word added to that list need not be repeated
        // here.
        w.unite(skippedDestinations());
        return w;
    }();
    return words;
}

} // namespace

bool rtfSkippedDestination(QByteArrayView word)
{
    return skippedDestinations().contains(word.toByteArray());
}

bool rtfReaderKnows(QByteArrayView word)
{
    return knownWords().contains(word.toByteArray());
}

} // namespace rlv::platform
