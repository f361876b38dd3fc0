// The report editor screen: the report and action plan of the current
// child, composed at every load, in a rich text box; the hidden, sorted
// list of the report's headings beside it.
#pragma once

#include "platform/screens.h"

class QListWidget;

namespace rlv {

namespace platform {
class RichTextBox;
}

class Verslag_handplan : public platform::ChildScreen {
    Q_OBJECT
public:
    Verslag_handplan();
    void onLoad() override;
    void onActivate() override;
    void closeRequested() override { sluiten(); }

    platform::RichTextBox* richTextBox() const { return m_box; }
    QListWidget* headingList() const { return m_list; }

    // Unloads the editor (its text goes with it) and restores the
    // questionnaire menu.
    void sluiten();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    platform::RichTextBox* m_box = nullptr;
    QListWidget* m_list = nullptr;
};

// The message shown each time the editor is activated without scores.
QString noScoresMessage();

void registerVerslag();

} // namespace rlv
