// Typing in the answers of all four questionnaires on one screen.
#pragma once

#include "platform/screens.h"
#include "platform/toolbar.h"

#include <array>
#include <memory>

class QTabWidget;
class QPushButton;

namespace rlv {

class TypIn : public platform::ChildScreen {
    Q_OBJECT
public:
    TypIn();
    ~TypIn() override;
    void onLoad() override;
    void closeRequested() override { sluiten(); }
    // Once a row is answered, ending the program first asks the close
    // question.
    bool mayClose() override;

    // Answer row r (0..47): 0..15 A1, 16..23 A2, 24..39 B1, 40..47 B2.
    platform::ToolbarModel& row(int r) { return *m_rows[r]; }
    platform::ToolbarModel& toolbar() { return *m_toolbar; }
    QTabWidget* tabs() const { return m_tabs; }
    bool answered(int r) const { return m_answered[r] != 0; }

    void klaar();   // the done button
    void sluiten(); // close, after asking
    void help();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void valuePressed(int r, int button);

    QTabWidget* m_tabs = nullptr;
    QPushButton* m_done = nullptr;
    std::array<platform::ToolbarModel*, 48> m_rows{};
    std::array<int, 48> m_answered{}; // rij_ingevuld
    std::unique_ptr<platform::ImageList> m_images;
    platform::ToolbarModel* m_toolbar = nullptr;
};

void registerTypIn();

} // namespace rlv
