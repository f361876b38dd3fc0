/*
 * Keeps one bordered picture centred. Loading a picture sets the box's size, and both loading and
 * every resize of the form end in place(), which reads that size, so the box must be resized
 * before it is placed.
 */
#include "shell/openingsscherm.h"

#include "platform/basics.h"
#include "platform/pictures.h"
#include "platform/programfolder.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace rlv {

Openingsscherm::Openingsscherm() : ChildScreen(QStringLiteral("openingsscherm"))
{
    setBackColor(0x00808000);
    m_box = new QLabel(this);
    m_box->setObjectName(QStringLiteral("Picturebox_hoofdmenu"));
    m_box->setFrameShape(QFrame::Box);
    m_box->resize(0, 0);
}

void Openingsscherm::loadPicture(const QString& file)
{
    m_file = file;
    const QPixmap pixmap = platform::programPixmap(file);
    // A missing picture leaves the box empty; the program goes on.
    m_box->setPixmap(pixmap);
    // The two extra pixels leave room for the one-pixel border on each side.
    m_box->resize(pixmap.isNull() ? QSize(0, 0) : pixmap.size() + QSize(2, 2));
    place();
}

QPoint Openingsscherm::placeBox(int screenWidth, int formHeight, QSize box)
{
    // Horizontally by the whole screen's width, vertically by the form.
    const int left = int(platform::roundHalfEven((screenWidth - box.width()) / 2.0));
    // Dividing by 2.0 keeps the half: a form height of 601 and a box of 402 give 99.5, rounded to
    // the even 100.
    const int top = int(platform::roundHalfEven((formHeight - box.height()) / 2.0));
    return {left, top};
}

void Openingsscherm::place()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screenWidth = s ? s->geometry().width() : width();
    m_box->move(placeBox(screenWidth, height(), m_box->size()));
}

void Openingsscherm::resizeEvent(QResizeEvent* event)
{
    ChildScreen::resizeEvent(event);
    place();
}

} // namespace rlv
