// The wheels screen: the A-wiel in the left half with its title and the
// dimension words around it, the B-wiel in the right half with its title
// and the four figure pictures around it, a divider between the halves, and
// the child's data in three boxes on the screen's toolbar.
#pragma once

#include "platform/drawnscreen.h"
#include "platform/toolbar.h"
#include "wheels/figures.h"
#include "wheels/wheel_model.h"

#include <QPoint>
#include <QRect>
#include <array>
#include <memory>

class QLineEdit;
class QPlainTextEdit;

namespace rlv {
struct AppState;
}

namespace rlv::platform {
class CaptionLabel;
}

namespace rlv::wheels {

// Everything the drawing places, from the drawing area's width and height
// in pixels. Below, W and H are those of the area laid out on (wheelsArea),
// and x is counted from its left edge.
struct WheelsLayout {
    int W = 0;     // the whole drawing area
    int H = 0;
    QRect area;    // the part of it laid out on
    double sx = 0; // W / 12000: the layout frame of 12000 × 7395 scaled to the screen
    double sy = 0; // H / 7395
    int R = 0;     // outer radius, W × 0.14 rounded half to even
    int r = 0;     // inner radius, W × 0.12 rounded half to even
    QPoint aCentre; // (W / 4, H / 2), rounded half to even
    QPoint bCentre; // (W × 0.75, H / 2), rounded half to even
    double d = 0;  // R·√2/2
    float px = 0;  // W / 796: the scale of the figure pictures
    float py = 0;  // H / 486
    double fontSize = 0;     // 12 × sx points, as the screen sets it
    double wordFontSize = 0; // what the dimension words show at
    double label1Left = 0;   // the titles, all with their top at labelTop
    double label2Left = 0;
    double label7Left = 0;
    int labelTop = 30;
    std::array<QRect, 4> figures; // by Figure: left, top, width, height

    struct Word {
        QString text;
        double x = 0;
        double y = 0;
    };
    std::array<Word, 8> words; // in drawing order

    WheelPlace aWheel() const;
    WheelPlace bWheel() const;
    const QRect& figure(Figure f) const { return figures[size_t(f)]; }
};

// The part of a drawing area of W × H pixels that the wheels are laid out
// on: the whole area, unless it is wider than the proportion of 1028 : 602;
// then the widest area of that proportion, centred. (On a wide screen the
// radius would follow the width and the words the height, and they would
// no longer meet.)
QRect wheelsArea(int W, int H);
WheelsLayout wheelsLayout(int W, int H);

// The drawing of the screen on a pixel surface: the divider, both wheels,
// the figure pictures and the dimension words, from the scores given.
void drawWheelsPicture(platform::Surface& s, const WheelsLayout& layout, const AppState& scores);

// The texts of the toolbar's boxes.
QString nameBoxText(const AppState& scores); // naam & " (" & geslacht & ")"

class WielenScherm : public platform::DrawnScreen {
    Q_OBJECT
public:
    WielenScherm();
    ~WielenScherm() override;

    void onLoad() override;
    void onActivate() override;
    void closeRequested() override { sluiten(); }

    platform::ToolbarModel& toolbar() { return *m_toolbar; }
    // The layout of the last drawing.
    const WheelsLayout& layout() const { return m_layout; }

    void printen();
    void sluiten();
    void help();

private:
    void onButton(int index, const QString& key);
    void placeTitle(platform::CaptionLabel* label, double left, const QString& text);

    std::unique_ptr<platform::ImageList> m_images;
    platform::ToolbarModel* m_toolbar = nullptr;
    QLineEdit* m_text1 = nullptr;
    QPlainTextEdit* m_text2 = nullptr;
    QLineEdit* m_text3 = nullptr;
    platform::CaptionLabel* m_label1 = nullptr;
    platform::CaptionLabel* m_label2 = nullptr;
    platform::CaptionLabel* m_label7 = nullptr;
    WheelsLayout m_layout;
};

} // namespace rlv::wheels
