#include "platform/richtextbox.h"

#include "platform/basics.h"
#include "platform/fonts.h"
#include "platform/rtfreader.h"

#include <QTextDocument>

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
