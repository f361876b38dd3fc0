// The client-data screen: the six client fields of the child, the question
// before scores in memory are dropped, and the way on to the questionnaires
// or to typing in the answers.
#pragma once

#include "platform/basics.h"
#include "platform/screens.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"

#include <QDate>
#include <array>
#include <memory>

namespace rlv {

using platform::standaardInvuldatum;

class Gegevens : public platform::ChildScreen {
    Q_OBJECT
public:
    Gegevens();
    ~Gegevens() override;
    void onLoad() override;
    void onActivate() override;
    void closeRequested() override { sluiten(); }

    platform::TextBox* box(int n) const { return m_boxes[n - 1]; } // Text1..Text6
    platform::ToolbarModel& toolbar() { return *m_toolbar; }

    void verder();
    void sluiten();
    void help();

private:
    void changed(int n);
    void keyUp(int n, int key);
    void onButton(int index, const QString& key);

    std::array<platform::TextBox*, 6> m_boxes{};
    std::unique_ptr<platform::ImageList> m_images;
    platform::ToolbarModel* m_toolbar = nullptr;
    QString m_today;
    // While the question about the scores in memory is open, the boxes only
    // show; the client data is written once the user goes on.
    bool m_writing = true;
};

void registerGegevens();

} // namespace rlv
