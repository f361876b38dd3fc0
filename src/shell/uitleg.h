// The explanation screen shown before each questionnaire.
#pragma once

#include "platform/screens.h"
#include "platform/toolbar.h"

#include <memory>

class QGroupBox;

namespace rlv {

// The instruction text and the frame caption for a questionnaire
// ("A1_vragenlijst" ... "B2_vragenlijst"); empty for anything else.
QString uitlegTekst(const QString& vragenlijst);
QString uitlegTitel(const QString& vragenlijst);

class Uitleg : public platform::ChildScreen {
    Q_OBJECT
public:
    Uitleg();
    ~Uitleg() override;
    void onLoad() override;
    void closeRequested() override { sluiten(); }
    // Between two questionnaires the answers given so far are not yet
    // scores: ending the program first asks the close question.
    bool mayClose() override;

    platform::ToolbarModel& toolbar() { return *m_toolbar; }
    QGroupBox* frame() const { return m_frame; }
    platform::CaptionLabel* label() const { return m_label; }

    void verder();
    void sluiten();
    void help();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QGroupBox* m_frame;
    platform::CaptionLabel* m_label;
    std::unique_ptr<platform::ImageList> m_images;
    platform::ToolbarModel* m_toolbar;
};

void registerUitleg();

} // namespace rlv
