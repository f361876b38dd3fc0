// The exit confirmation: shown when the questionnaire mode is left while a
// child's scores are in memory. It shows which of the usual steps have been
// taken (saved, wheels printed, results printed), can print the cover
// sheet, and goes back to the main menu (dropping the scores) or stays.
#pragma once

#include "platform/screens.h"

#include <array>

class QCheckBox;

namespace rlv::platform {
class PictureButton;
}

namespace rlv {

class Status : public platform::ChildScreen {
    Q_OBJECT
public:
    Status();
    ~Status() override;

    void onLoad() override;
    void onActivate() override;

    // Check1(0) .. Check1(4), the boxes of status flags 0 to 4.
    QCheckBox* check(int i) const { return m_checks[size_t(i)]; }
    platform::PictureButton* command(int i) const { return m_commands[size_t(i - 1)]; } // Command1 .. Command4

    void ja();
    void nee();
    void printenMetDialoog();
    void printenSchutblad();
    void help();

private:
    void showFlag(int i);

    std::array<QCheckBox*, 5> m_checks{};
    std::array<platform::PictureButton*, 4> m_commands{};
};

// Registers the exit confirmation under its form name "status".
void registerStatus();

} // namespace rlv
