// The print choice: four previews of the wheel pages (the B-wiel page and
// the page with both wheels, each in black and white and in colour); the
// marked preview is the choice, and the print entry prints that page in
// its colour mode.
#pragma once

#include "platform/screens.h"
#include "platform/toolbar.h"
#include "printing/print_service.h"

#include <QColor>
#include <QImage>
#include <array>
#include <memory>

namespace rlv::printing {

// A page as its preview shows it: drawn by the page's own drawing, scaled
// to fit the size given, in grey for the black-and-white choices.
QImage pagePreview(const Page& page, const QSize& fit, ColorMode mode);

// A picture box that holds a preview. Its border style and back colour are
// what marks it as the choice.
class PreviewPicture : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPicture(QWidget* parent = nullptr);
    void setPreview(const QImage& image);
    const QImage& preview() const { return m_preview; }
    int borderStyle() const { return m_borderStyle; } // 0 none, 1 single
    void setBorderStyle(int style);
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor& color);

signals:
    void gotFocus();
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_preview;
    int m_borderStyle = 0;
    QColor m_backColor;
};

class Printkeuze : public platform::ChildScreen {
    Q_OBJECT
public:
    Printkeuze();
    ~Printkeuze() override;

    void onLoad() override;
    void closeRequested() override { sluiten(); }

    platform::ToolbarModel& toolbar() { return *m_toolbar; }
    // Picture1 .. Picture4.
    PreviewPicture* picture(int i) const { return m_pictures[size_t(i - 1)]; }
    // The marked picture, 0 when none is.
    int marked() const;

    void printen();
    void terug();
    void sluiten();
    void help();

private:
    void onButton(int index, const QString& key);
    void mark(int i);
    void focusPicture(int i);
    void onKeyUp(int i, int key);

    std::unique_ptr<platform::ImageList> m_images;
    platform::ToolbarModel* m_toolbar = nullptr;
    std::array<PreviewPicture*, 4> m_pictures{};
};

} // namespace rlv::printing
