#include "platform/richtextbox.h"

#include "platform/basics.h"
#include "platform/fonts.h"
#include "platform/longlines.h"
#include "platform/rtfreader.h"

#include "platform/plaintext.h"
#include "platform/regularfile.h"
#include "platform/rtfwriter.h"
#include "platform/safewrite.h"

#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <functional>
#include <memory>

namespace rlv::platform {

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setTabChangesFocus(false);
    // Lines break between words only: a word longer than the line (such as
    // a rule of underscores a little wider in the stand-in font) runs on
    // into the box's margin rather than breaking in two.
    setWordWrapMode(QTextOption::WordWrap);
    // Lines wrap at the right margin, so the box scrolls up and down only.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    applyDocumentSettings(document());
}

void RichTextBox::applyDocumentSettings(QTextDocument* doc)
{
    doc->setDocumentMargin(1);
    QFont font = namedFont(QStringLiteral("MS Sans Serif"), 8.25);
    font.setFamilies({QStringLiteral("MS Sans Serif"), installedFamily(QStringLiteral("MS Sans Serif"))});
    doc->setDefaultFont(font);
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
    QTextCursor whole(doc.get());
    settleLines(whole, 0, doc->characterCount());
    doc->setUndoRedoEnabled(undo);
    // No page size: Qt lays it out first when the box gives it its width,
    // not once more before, at no width.
    doc->setPageSize(QSizeF(0, 0));
    QTextDocument* adopted = doc.release();
    setDocument(adopted);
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

void RichTextBox::replaceSelection(const std::function<void(QTextCursor&)>& insert)
{
    // One step to undo; paragraphs the insertion makes continue no line,
    // and long lines it brings are held as several paragraphs.
    QTextCursor c = textCursor();
    c.beginEditBlock();
    const int from = c.selectionStart();
    insert(c);
    settleLines(c, from, c.position());
    c.endEditBlock();
    setTextCursor(c);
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

void RichTextBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    // A paragraph made by a line end continues no line, even when it is
    // made inside one that does.
    QTextCursor c = textCursor();
    c.beginEditBlock();
    const int from = c.selectionStart();
    QTextEdit::keyPressEvent(event);
    settleLines(c, from, textCursor().position());
    c.endEditBlock();
}

void RichTextBox::keyReleaseEvent(QKeyEvent* event)
{
    QTextEdit::keyReleaseEvent(event);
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
