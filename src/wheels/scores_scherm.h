// The score-table screen: the result of the current child as figures, the
// shown A and B score of each dimension in table order with the symbols of
// its ring question's A2 answer and B2 group code.
#pragma once

#include "platform/drawnscreen.h"
#include "platform/toolbar.h"

#include <array>
#include <memory>

namespace rlv {
struct AppState;
}

namespace rlv::platform {
class CaptionLabel;
}

namespace rlv::wheels {

// The table in table order: label, segment of the dimension, ring question.
struct ScoreRow {
    const char* label;
    int segment;
};
const std::array<ScoreRow, 8>& scoreRows();

// The table drawn on a twips surface: laid out for an inner area of 12000 ×
// 7395 twips and stretched to the surface.
void drawScoreTable(platform::Surface& s, const AppState& scores);

class ScoresScherm : public platform::DrawnScreen {
    Q_OBJECT
public:
    ScoresScherm();
    ~ScoresScherm() override;

    void onLoad() override;
    void onActivate() override;
    void closeRequested() override { sluiten(); }

    platform::ToolbarModel& toolbar() { return *m_toolbar; }

    void printen();
    void naarWielen();
    void sluiten();
    void help();

private:
    void onButton(int index, const QString& key);

    std::unique_ptr<platform::ImageList> m_images;
    platform::ToolbarModel* m_toolbar = nullptr;
    platform::CaptionLabel* m_label1 = nullptr;
};

} // namespace rlv::wheels
