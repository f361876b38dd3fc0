// The three follow-up screens: the A wheels of measurements 1..8
// ("volgwielen"), their B wheels ("volg_B_wielen"), and the A wheels of
// 1..4 over their B wheels ("volg_AB_wielen"). One frame serves all three:
// the grey drawn form, the bottom toolbar with the view's title, the eight
// captions, the menus and the commands; each activation draws the view's
// wheels again over what is there.
#pragma once

#include "followup/followup_grid.h"
#include "followup/followup_pages.h"
#include "platform/drawnscreen.h"
#include "platform/toolbar.h"

#include <array>
#include <memory>

namespace rlv {

class FollowUpScreen : public platform::DrawnScreen {
    Q_OBJECT
public:
    explicit FollowUpScreen(FollowUpView view);
    ~FollowUpScreen() override;

    void onLoad() override;
    void onActivate() override;
    void closeRequested() override { sluiten(); }

    FollowUpView view() const { return m_view; }
    platform::ToolbarModel& toolbar() { return *m_toolbar; }
    // Caption p = 1..8 (0 is never used).
    platform::CaptionLabel* caption(int p) const { return m_captions[size_t(p)]; }
    platform::CaptionLabel* title() const { return m_title; }
    // The grid of the last drawing.
    const followup::FollowUpGrid& grid() const { return m_grid; }

    // The form names of the three screens.
    static QString formName(FollowUpView view);

    void sluiten();
    void terugNaarLaden();
    void naar(FollowUpView other);
    // The print set-up dialog, then the view's page.
    void printen();
    void help();

private:
    void onButton(int index, const QString& key);

    FollowUpView m_view;
    std::unique_ptr<platform::ImageList> m_images;
    platform::ToolbarModel* m_toolbar = nullptr;
    platform::CaptionLabel* m_title = nullptr;
    std::array<platform::CaptionLabel*, 9> m_captions{};
    followup::FollowUpGrid m_grid;
};

void registerFollowUpViews();

} // namespace rlv
