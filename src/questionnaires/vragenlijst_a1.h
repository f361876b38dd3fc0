// The questionnaire screen for A1, A2 and B1: one statement at a time, the
// re-ask pass over the question pairs of A1 and B1, the end line and the
// switch to the next questionnaire.
#pragma once

#include "platform/screens.h"

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace rlv {

namespace platform {
class CaptionLabel;
}

class VragenlijstA1 : public platform::ChildScreen {
    Q_OBJECT
public:
    VragenlijstA1();
    ~VragenlijstA1() override;
    void onLoad() override;
    void onActivate() override;
    void closeRequested() override { sluiten(); }
    // Once answers are given, ending the program first asks the close
    // question.
    bool mayClose() override;

    int vraagteller() const { return m_vraagteller; }
    QListWidget* list() const { return m_list; }
    QCheckBox* check() const { return m_check; }
    QGroupBox* panel() const { return m_panel; }
    QGroupBox* questionFrame() const { return m_vraagframe; }
    platform::CaptionLabel* label(int n) const; // Label1..Label5, Label8
    QPushButton* terugButton() const { return m_terug; }
    QPushButton* verderButton() const { return m_verder; }
    QPushButton* eindeButton() const { return m_einde; }

    void verder();
    void terug();
    void sluiten();
    void help();
    // Selecting an entry by code runs the list's click rule, as a click does.
    void selectEntry(int index);
    // Ticking the box by code runs its click rule too.
    void setCheck(bool ticked);
    // The width the list's entries have for their text, in pixels.
    int listTextWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void maken_vragenlijst_A1() { makenVijfpunts(true); }
    void maken_vragenlijst_B1() { makenVijfpunts(false); }
    void makenVijfpunts(bool a1);
    void maken_vragenlijst_A2();
    void maken();
    void listClick();
    void checkClick();
    void toelichting(int keyBase);
    void setRed(QWidget* w);
    void fitListFont();
    bool listEntriesFit(const QFont& font) const;

    QWidget* m_container = nullptr;
    QGroupBox* m_vraagframe = nullptr;
    QListWidget* m_list = nullptr;
    QCheckBox* m_check = nullptr;
    QGroupBox* m_panel = nullptr;
    QPushButton* m_einde = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_terug = nullptr;
    QPushButton* m_verder = nullptr;
    int m_vraagteller = 0;
    bool m_explanationWarned = false;
    bool m_answered = false; // an answer was stored on this screen
};

void registerVragenlijstA1();

} // namespace rlv
