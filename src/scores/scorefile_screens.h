// The two screens of the questionnaire menu that save and load score files.
// Neither shows anything: the whole operation runs when it is activated.
#pragma once

#include "platform/screens.h"

namespace rlv {

class BewarenScores : public platform::ChildScreen {
    Q_OBJECT
public:
    BewarenScores();
    void onActivate() override;

private:
    void ending();
    bool m_done = false;
};

class LadenScores : public platform::ChildScreen {
    Q_OBJECT
public:
    LadenScores();
    void onActivate() override;

private:
    void ending();
    bool m_done = false;
};

void registerScoreFileScreens();

} // namespace rlv
