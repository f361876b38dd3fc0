#include "platform/richtextbox.h"

#include "platform/basics.h"
#include "platform/fonts.h"
#include "platform/longlines.h"
#include "platform/rtfreader.h"

#include "platform/plaintext.h"
#include "platform/regularfile.h"
#include "platform/rtfwriter.h"
#include "platform/safewrite.h"

#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

namespace rlv::platform {

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setTabChangesFocus(false);
    setWordWrapMode(QTextOption::WordWrap);
    // Lines wrap at the right margin, so the box scrolls up and down only.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    applyDocumentSettings(document());
    watchRuns(document());
}

namespace {

// A run counts as one when it holds no blank and no "/".
bool breaksRun(QChar c)
{
    return c.isSpace() || c == QLatin1Char('/');
}

// Of a longer run only its start is measured: that is wide enough.
constexpr int kMeasuredRun = 4096;

} // namespace

bool RichTextBox::hasTooWideRun(const QTextDocument& doc, int from, int to) const
{
    const qreal shown = viewport()->width() - 2 * doc.documentMargin();
    const qreal limit = std::max<qreal>(lineWrapMode() == FixedPixelWidth ? lineWrapColumnOrWidth() : 0, shown);
    if (limit <= 0)
        return false;
    // The metrics of each character format, and the shortest run that can
    // be wider in it, whatever its letters.
    struct Measure {
        QFontMetricsF metrics;
        qsizetype shortest;
    };
    QHash<int, Measure> measures;
    for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            auto m = measures.find(fragment.charFormatIndex());
            if (m == measures.end()) {
                const QFontMetricsF metrics(fragment.charFormat().font().resolve(doc.defaultFont()));
                m = measures.insert(fragment.charFormatIndex(),
                                    {metrics, qsizetype(limit / std::max<qreal>(metrics.maxWidth(), 1.0))});
            }
            if (fragment.length() <= m->shortest)
                continue;
            const QString text = fragment.text();
            qsizetype start = 0;
            for (qsizetype i = 0; i <= text.size(); ++i) {
                if (i < text.size() && !breaksRun(text.at(i)))
                    continue;
                const qsizetype length = i - start;
                if (length > m->shortest
                    && m->metrics.horizontalAdvance(text.mid(start, std::min<qsizetype>(length, kMeasuredRun))) > limit)
                    return true;
                start = i + 1;
            }
        }
    }
    return false;
}

void RichTextBox::wrapRuns(bool anywhere)
{
    const QTextOption::WrapMode mode = anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap;
    if (wordWrapMode() != mode)
        setWordWrapMode(mode); // Qt lays the text out again
}

void RichTextBox::watchRuns(QTextDocument* doc)
{
    connect(doc, &QTextDocument::contentsChange, this, [this, doc](int at, int, int added) {
        if (doc == document() && wordWrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere && hasTooWideRun(*doc, at, at + added))
            wrapRuns(true);
    });
}

void RichTextBox::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    if (viewport()->width() != m_runsCheckedAt) {
        m_runsCheckedAt = viewport()->width();
        wrapRuns(hasTooWideRun(*document(), 0, document()->characterCount()));
    }
}

void RichTextBox::applyDocumentSettings(QTextDocument* doc)
{
    doc->setDocumentMargin(1);
    QFont font = namedFont(QStringLiteral("MS Sans Serif"), 8.25);
    font.setFamilies({QStringLiteral("MS Sans Serif"), installedFamily(QStringLiteral("MS Sans Serif"))});
    doc->setDefaultFont(font);
    // Paragraphs of no tab stops of their own (plain text, a new report)
    // have them where rich text of the box's own has them, so a saved
    // report reads back with its tabs where they were.
    QTextOption option = doc->defaultTextOption();
    option.setTabStopDistance(twipsInPixels(kDefaultTabTwips));
    doc->setDefaultTextOption(option);
}

std::unique_ptr<QTextDocument> RichTextBox::freshDocument()
{
    auto doc = std::make_unique<QTextDocument>();
    applyDocumentSettings(doc.get());
    return doc;
}

void RichTextBox::adoptDocument(std::unique_ptr<QTextDocument> doc)
{
    // The box lays the document out once, here, rather than at every
    // insertion of the reader; the document object itself is kept, with
    // whatever resources (pictures) the reader gave it.
    QTextDocument* old = document();
    const bool undo = old->isUndoRedoEnabled();
    const bool ownedHere = old->parent() == this; // Qt's own first document is deleted by Qt
    doc->setParent(this);
    doc->setUndoRedoEnabled(false); // a loaded text cannot be undone back to the old one
    splitLongLines(*doc);
    doc->setUndoRedoEnabled(undo);
    // No page size: Qt lays it out first when the box gives it its width,
    // not once more before, at no width.
    doc->setPageSize(QSizeF(0, 0));
    QTextDocument* adopted = doc.release();
    const bool anywhere = hasTooWideRun(*adopted, 0, adopted->characterCount());
    setDocument(adopted);
    wrapRuns(anywhere);
    watchRuns(adopted);
    if (ownedHere)
        delete old;
    adopted->setModified(false);
    // A new insertion point: Qt would give the new one the typing format of
    // the old document's insertion point.
    setTextCursor(QTextCursor(adopted));
}

bool RichTextBox::setTextRTF(QByteArrayView rtf)
{
    std::unique_ptr<QTextDocument> doc = freshDocument();
    if (!readRtf(rtf, doc.get()))
        return false;
    adoptDocument(std::move(doc));
    return true;
}

QString RichTextBox::text() const
{
    return joinedText(*document(), 0, plainTextOfRaw(document()->toRawText()));
}

QString RichTextBox::selectionText() const
{
    const QTextCursor c = textCursor();
    return joinedText(*document(), c.selectionStart(), plainTextOfRaw(c.selection().toRawText()));
}

void RichTextBox::dropEmptySelection()
{
    QTextCursor c = textCursor();
    if (c.hasSelection() && sameTextPosition(*document(), c.anchor(), c.position())) {
        c.clearSelection();
        setTextCursor(c);
    }
}

bool RichTextBox::edit(Run kind, bool goesOn, const std::function<void()>& change)
{
    QTextDocument* doc = document();
    dropEmptySelection();
    QTextCursor block = textCursor(); // undo puts the insertion point back here
    const int from = block.selectionStart();
    const int characters = doc->characterCount();
    const int paragraphs = doc->blockCount();
    const int undoSteps = doc->availableUndoSteps();
    const bool outer = !m_editing;
    const LineEdit lines(*doc, from);
    m_editing = true;
    m_settled = false;
    if (goesOn)
        block.joinPreviousEditBlock();
    else
        block.beginEditBlock();
    change();
    // Qt tells of a change only at the end of the edit block; before, its
    // undo steps count each change (one that replaces a paragraph end by
    // another changes no length), and the paragraphs it changes carry the
    // revision the block opened.
    const int at = textCursor().position();
    const int first = std::min(from, at);
    const bool changed = doc->characterCount() != characters || doc->blockCount() != paragraphs
                         || doc->availableUndoSteps() != undoSteps
                         || doc->findBlock(first).revision() == doc->revision()
                         || doc->findBlock(at).revision() == doc->revision();
    if (changed && !m_settled)
        lines.settle(*doc, first, at);
    block.endEditBlock();
    m_settled = !outer && changed;
    m_editing = !outer;
    if (changed)
        m_run = {kind, doc, textCursor().position(), doc->availableUndoSteps()};
    return changed;
}

void RichTextBox::replaceSelection(const std::function<void(QTextCursor&)>& insert)
{
    edit(Run::None, false, [&] {
        QTextCursor c = textCursor();
        insert(c);
        setTextCursor(c);
    });
    ensureCursorVisible();
}

void RichTextBox::pastePlainText(const QString& plain)
{
    replaceSelection([&plain](QTextCursor& c) { c.insertText(plain); });
}

void RichTextBox::setText(const QString& plain)
{
    // Plain text starts in the box's own format, never in that of the
    // text it replaces.
    std::unique_ptr<QTextDocument> doc = freshDocument();
    doc->setPlainText(plain);
    adoptDocument(std::move(doc));
}

QByteArray RichTextBox::textRTF() const
{
    return writeRtf(*document());
}

namespace {

// Larger report files are refused rather than read.
constexpr qint64 kMaxReportFile = 256LL * 1024 * 1024;

// The clipboard types taken as RTF, in the order insertFromMimeData() tries them.
const char* const kRtfTypes[] = {"text/rtf", "application/rtf", "text/richtext"};

} // namespace

bool RichTextBox::loadFile(const QString& path, bool richText, QString* reason)
{
    QByteArray bytes;
    const FileProblem problem = readRegularFile(path, kMaxReportFile, &bytes);
    if (problem != FileProblem::None) {
        if (reason)
            *reason = fileProblemText(problem);
        return false;
    }
    if (richText) {
        // A file that is no rich text leaves the box as it was.
        if (!setTextRTF(QByteArrayView(bytes))) {
            if (reason)
                *reason = QStringLiteral("is geen RTF-tekst");
            return false;
        }
    } else {
        setText(decodePlainText(bytes));
    }
    return true;
}

bool RichTextBox::saveFile(const QString& path, bool richText, QString* reason) const
{
    const WriteResult written = writeFileSafely(path, richText ? textRTF() : encodePlainText(text()));
    if (!written.ok() && reason)
        *reason = writeProblemText(written.problem);
    return written.ok();
}

QMimeData* RichTextBox::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(selectionText());
    return data;
}

void carryPictures(QTextDocument& from, QTextDocument& into)
{
    struct Picture {
        int position, length;
        QTextImageFormat format;
    };
    QList<Picture> pictures;
    for (QTextBlock b = from.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const QTextFragment f = it.fragment(); f.charFormat().isImageFormat())
                pictures.append({f.position(), f.length(), f.charFormat().toImageFormat()});
    QHash<QString, QString> names; // in from, in into
    for (Picture& p : pictures) {
        const QString name = p.format.name();
        if (!names.contains(name)) {
            names.insert(name, name);
            const QVariant picture = from.resource(QTextDocument::ImageResource, QUrl(name));
            if (!picture.isValid())
                continue;
            QString free = name;
            for (int n = 2; into.resource(QTextDocument::ImageResource, QUrl(free)).isValid(); ++n)
                free = name + QLatin1Char('-') + QString::number(n);
            into.addResource(QTextDocument::ImageResource, QUrl(free), picture);
            names.insert(name, free);
        }
        if (names.value(name) == name)
            continue;
        QTextCursor c(&from);
        c.setPosition(p.position);
        c.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
        p.format.setName(names.value(name));
        c.setCharFormat(p.format);
    }
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    for (const char* type : kRtfTypes)
        if (source->hasFormat(QLatin1String(type)))
            return true;
    return source->hasText();
}

void RichTextBox::insertFromMimeData(const QMimeData* source)
{
    for (const char* type : kRtfTypes) {
        if (!source->hasFormat(QLatin1String(type)))
            continue;
        // Read apart, then put in at once.
        QTextDocument read;
        if (readRtf(source->data(QLatin1String(type)), &read)) {
            carryPictures(read, *document());
            replaceSelection([&read](QTextCursor& c) { c.insertFragment(QTextDocumentFragment(&read)); });
            return;
        }
    }
    if (source->hasText())
        pastePlainText(source->text());
}

namespace {

// Qt's own characters that end a word as blanks do.
bool isWordSeparator(QChar c)
{
    return QStringView(u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\").contains(c);
}

// The characters of a line held as several paragraphs, one place at a time
// (the paragraph ends that only continue the line are passed over).
struct LineWalk {
    const QTextDocument& doc;

    bool splitEnd(int end) const { return continuesAfter(doc, end); }
    // The character after the place and the place after it; none at the
    // end of the line.
    bool forward(int& at, QChar& c) const
    {
        while (at < doc.characterCount() - 1 && splitEnd(at))
            ++at;
        c = doc.characterAt(at);
        if (at >= doc.characterCount() - 1 || c == QChar::ParagraphSeparator)
            return false;
        ++at;
        return true;
    }
    bool peekForward(int at, QChar& c) const { return forward(at, c); }
    bool backward(int& at, QChar& c) const
    {
        while (at > 0 && splitEnd(at - 1))
            --at;
        if (at == 0 || doc.characterAt(at - 1) == QChar::ParagraphSeparator)
            return false;
        c = doc.characterAt(--at);
        return true;
    }
    bool peekBackward(int at, QChar& c) const { return backward(at, c); }
};

// Where a word move from position goes in a line held as several
// paragraphs, by Qt's rule for one paragraph: over a run of separators, or
// of other characters that are no blanks, and the blanks after it
// (forward) or before it (backward). At the line's end (or start), where
// Qt's own move goes on over the line end, that end, with edge set.
int wordMove(const QTextDocument& doc, int position, bool forward, bool* edge)
{
    const LineWalk walk{doc};
    QChar c;
    int at = position;
    *edge = false;
    if (forward) {
        if (!walk.peekForward(at, c)) {
            while (walk.splitEnd(at))
                ++at;
            *edge = true;
            return at;
        }
        const bool separators = isWordSeparator(c);
        while (walk.peekForward(at, c) && !c.isSpace() && isWordSeparator(c) == separators)
            walk.forward(at, c);
        while (walk.peekForward(at, c) && c.isSpace())
            walk.forward(at, c);
        return at;
    }
    if (!walk.peekBackward(at, c)) {
        while (at > 0 && walk.splitEnd(at - 1))
            --at;
        *edge = true;
        return at;
    }
    while (walk.peekBackward(at, c) && c.isSpace())
        walk.backward(at, c);
    if (walk.peekBackward(at, c)) {
        const bool separators = isWordSeparator(c);
        while (walk.peekBackward(at, c) && !c.isSpace() && isWordSeparator(c) == separators)
            walk.backward(at, c);
    }
    return at;
}

// Whether the paragraph at the place is part of a line held as several.
bool inLongLine(const QTextBlock& block)
{
    return continuesLine(block) || (block.next().isValid() && continuesLine(block.next()));
}

} // namespace

void RichTextBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        // Qt puts the paragraphs back with the marks they had.
        QTextEdit::keyPressEvent(event);
        m_run = {};
        return;
    }
    QTextDocument* doc = document();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const QString typed = event->text();
    Run kind = Run::None;
    if (event->key() == Qt::Key_Backspace && !(mods & ~Qt::ShiftModifier))
        kind = Run::Backspace;
    else if (event->matches(QKeySequence::Delete))
        kind = Run::Delete;
    else if (!typed.isEmpty() && (typed.at(0).isPrint() || typed.at(0) == QLatin1Char('\t'))
             && !(mods & (Qt::ControlModifier | Qt::MetaModifier)))
        kind = Run::Typing;

    // A split is no character: Backspace just after one and Delete just
    // before one take the character beyond it.
    dropEmptySelection();
    QTextCursor c = textCursor();
    if (!c.hasSelection() && kind == Run::Backspace)
        while (c.position() > 0 && c.atBlockStart() && continuesLine(c.block()))
            c.setPosition(c.position() - 1);
    if (!c.hasSelection() && kind == Run::Delete)
        while (c.atBlockEnd() && c.block().next().isValid() && continuesLine(c.block().next()))
            c.setPosition(c.position() + 1);
    if (c.position() != textCursor().position())
        setTextCursor(c);

    // A line end typed in a long line is a paragraph of its own, also in an
    // empty piece of it (where Qt would rather take the paragraph's format
    // away).
    if (event->matches(QKeySequence::InsertParagraphSeparator) && inLongLine(c.block())) {
        replaceSelection([](QTextCursor& k) { k.insertBlock(); });
        return;
    }
    // Word moves and word deletions in a long line go as in one paragraph.
    if (inLongLine(c.block())) {
        struct WordKey {
            QKeySequence::StandardKey key;
            bool forward, select, remove;
        };
        static const WordKey wordKeys[] = {{QKeySequence::MoveToNextWord, true, false, false},
                                           {QKeySequence::MoveToPreviousWord, false, false, false},
                                           {QKeySequence::SelectNextWord, true, true, false},
                                           {QKeySequence::SelectPreviousWord, false, true, false},
                                           {QKeySequence::DeleteEndOfWord, true, true, true},
                                           {QKeySequence::DeleteStartOfWord, false, true, true}};
        for (const WordKey& w : wordKeys) {
            if (!event->matches(w.key))
                continue;
            bool edge = false;
            const int to = w.remove && c.hasSelection() ? c.position() : wordMove(*doc, c.position(), w.forward, &edge);
            c.setPosition(to, w.select && !(w.remove && edge) ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            setTextCursor(c);
            if (edge)
                break; // at the line's end: Qt's own move goes on over it
            if (w.remove)
                replaceSelection([](QTextCursor& r) { r.removeSelectedText(); });
            ensureCursorVisible();
            return;
        }
    }

    const bool goesOn = kind != Run::None && !c.hasSelection() && m_run.kind == kind && m_run.document == doc
                        && m_run.undoSteps == doc->availableUndoSteps() && m_run.at <= doc->characterCount()
                        && sameTextPosition(*doc, m_run.at, c.position());
    const int before = c.position();
    if (edit(kind, goesOn, [&] { QTextEdit::keyPressEvent(event); }))
        return;
    // A move that only crossed a split goes on.
    for (int from = before, guard = doc->blockCount(); guard > 0; --guard) {
        const int at = textCursor().position();
        if (at == from || !sameTextPosition(*doc, at, from))
            break;
        from = at;
        QTextEdit::keyPressEvent(event);
    }
}

void RichTextBox::dropEvent(QDropEvent* event)
{
    // A drop of text dragged inside the box also takes it away where it
    // was: one edit of two places. The text put in is settled as it goes in
    // (insertFromMimeData); the paragraphs that the taking away joined get
    // the mark of the first of them.
    QTextCursor dragged = textCursor();
    const bool selected = dragged.hasSelection();
    const bool continued = selected && LineEdit(*document(), dragged.selectionStart()).continuedAt(*document(), dragged.selectionStart());
    edit(Run::None, false, [&] {
        QTextEdit::dropEvent(event);
        if (selected && !dragged.hasSelection())
            LineEdit::settle(*document(), dragged.position(), dragged.position(), continued);
    });
}

void RichTextBox::inputMethodEvent(QInputMethodEvent* event)
{
    edit(Run::None, false, [&] { QTextEdit::inputMethodEvent(event); });
}

void RichTextBox::keyReleaseEvent(QKeyEvent* event)
{
    QTextEdit::keyReleaseEvent(event);
    // A key held down sends repeated releases; only the real one is reported.
    if (!event->isAutoRepeat())
        emit keyUp(event->key(), event->modifiers());
}

void RichTextBox::setRightMargin(int twips)
{
    if (twips == m_rightMargin)
        return; // Qt would lay the whole text out again
    m_rightMargin = twips;
    if (twips <= 0) {
        setLineWrapMode(QTextEdit::WidgetWidth);
        return;
    }
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(twipsToPixels(twips));
}

} // namespace rlv::platform
