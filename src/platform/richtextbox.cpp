#include "platform/richtextbox.h"

#include "platform/basics.h"
#include "platform/fonts.h"
#include "platform/rtfreader.h"

#include "platform/plaintext.h"
#include "platform/regularfile.h"
#include "platform/rtfwriter.h"
#include "platform/safewrite.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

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
    document()->setDocumentMargin(1);
    QFont font = namedFont(QStringLiteral("MS Sans Serif"), 8.25);
    font.setFamilies({QStringLiteral("MS Sans Serif"), installedFamily(QStringLiteral("MS Sans Serif"))});
    document()->setDefaultFont(font);
}

bool RichTextBox::setTextRTF(QByteArrayView rtf)
{
    QTextDocument* doc = document();
    if (!readRtf(rtf, doc))
        return false;
    doc->setModified(false);
    moveCursor(QTextCursor::Start);
    return true;
}

QString RichTextBox::text() const
{
    return document()->toPlainText();
}

void RichTextBox::setText(const QString& plain)
{
    setPlainText(plain);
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
                *reason = QStringLiteral("geen RTF-tekst");
            return false;
        }
    } else {
        setPlainText(decodePlainText(bytes));
        document()->setModified(false);
        moveCursor(QTextCursor::Start);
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
    data->setText(textCursor().selection().toPlainText());
    return data;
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
        QTextDocument read;
        if (readRtf(source->data(QLatin1String(type)), &read)) {
            textCursor().insertFragment(QTextDocumentFragment(&read));
            ensureCursorVisible();
            return;
        }
    }
    if (source->hasText()) {
        textCursor().insertText(source->text());
        ensureCursorVisible();
    }
}

void RichTextBox::keyReleaseEvent(QKeyEvent* event)
{
    QTextEdit::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit keyUp(event->key(), event->modifiers());
}

void RichTextBox::setRightMargin(int twips)
{
    m_rightMargin = twips;
    if (twips <= 0) {
        setLineWrapMode(QTextEdit::WidgetWidth);
        return;
    }
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(twipsToPixels(twips));
}

} // namespace rlv::platform
