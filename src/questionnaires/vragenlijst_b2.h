// The questionnaire screen for B2: eight statements on how the group reacts
// to the child, each answered with one of ten pictured group reactions.
#pragma once

#include "platform/screens.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace rlv {

namespace platform {
class CaptionLabel;
class PictureButton;
} // namespace platform

// The text on the confirm button and the bitmap file for group code 0..9.
QString groepTekst(int code);
QString groepBestand(int code);

class VragenlijstB2 : public platform::ChildScreen {
    Q_OBJECT
public:
    VragenlijstB2();
    ~VragenlijstB2() override;
    void onLoad() override;
    void closeRequested() override { sluiten(); }
    // B2 comes after the answers of A1, A2 and B1: ending the program
    // first asks the close question.
    bool mayClose() override;

    QPushButton* choice(int code) const { return m_choices[code]; }
    platform::PictureButton* verderButton() const { return m_verder; }
    QPushButton* terugButton() const { return m_terug; }
    QCheckBox* check() const { return m_check; }
    QGroupBox* panel() const { return m_panel; }
    platform::CaptionLabel* label(int n) const; // Label1..Label5

    void kies(int code);
    void bevestig();
    void terug();
    void sluiten();
    void help();
    void setCheck(bool ticked);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void maken_vragenlijst_B2();
    void checkClick();
    QString instruction() const;

    QWidget* m_container = nullptr;
    std::array<QPushButton*, 10> m_choices{};
    platform::PictureButton* m_verder = nullptr;
    QPushButton* m_terug = nullptr;
    QPushButton* m_einde = nullptr;
    QPushButton* m_help = nullptr;
    QCheckBox* m_check = nullptr;
    QGroupBox* m_panel = nullptr;
    bool m_explanationWarned = false;
};

void registerVragenlijstB2();

} // namespace rlv
