/*
 * Gives command buttons a visible focus and a working Enter key, and builds picture buttons from
 * two child labels in a box layout. A PictureButton inherits both behaviours and keeps its caption
 * and picture in those labels, not in the text and icon of QPushButton. Picture changes also show
 * or hide the picture label, so without a picture the caption gets the room.
 */
#include "platform/buttons.h"

#include "platform/pictures.h"
#include "platform/programfolder.h"
#include "platform/screens.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace rlv::platform {

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {}

void CommandButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    // A button with the focus shows it, however it got the focus (the style
    // shows it only after a key moved it): a dotted rectangle inside its edge.
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(focusRect());
}

QRect CommandButton::focusRect() const
{
    // The extra 1 at the right and bottom is there because drawRect with a one-pixel pen paints
    // one pixel past the width and height. On a button 100 wide the rectangle is 93 wide from 3,
    // paints columns 3 to 96 and leaves 3 free.
    return rect().adjusted(focusInset, focusInset, -focusInset - 1, -focusInset - 1);
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

PictureButton::PictureButton(QWidget* parent, Qt::Orientation layout) : CommandButton(parent)
{
    auto* box = new QBoxLayout(layout == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    box->setContentsMargins(4, 4, 4, 4);
    box->setSpacing(4);
    m_picture = new QLabel(this);
    m_picture->setAlignment(Qt::AlignCenter);
    // Both labels let the mouse through, so that presses on them reach the button beneath.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_caption = new CaptionLabel(this);
    m_caption->setWordWrap(true);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->addWidget(m_picture, 0, Qt::AlignCenter);
    box->addWidget(m_caption, 1);
    m_picture->hide();
}

void PictureButton::setCaption(const QString& caption)
{
    m_caption->setCaption(caption);
}

QString PictureButton::caption() const
{
    return m_caption->caption();
}

bool PictureButton::setPictureFile(const QString& bareName, const QSize& size)
{
    QPixmap p = programPixmap(bareName);
    if (p.isNull()) {
        clearPicture();
        return false;
    }
    // The default size is invalid and keeps the picture as it is. Otherwise it is fitted inside:
    // 64 x 32 into 32 x 32 gives 32 x 16.
    if (size.isValid())
        p = p.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPicture(p);
    return true;
}

void PictureButton::setPicture(const QPixmap& picture)
{
    m_picture->setPixmap(picture);
    m_picture->setVisible(!picture.isNull());
}

void PictureButton::clearPicture()
{
    m_picture->setPixmap(QPixmap());
    m_picture->hide();
}

bool PictureButton::hasPicture() const
{
    return !m_picture->pixmap().isNull();
}

} // namespace rlv::platform
