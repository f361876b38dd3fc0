// The main window in the questionnaire mode, its dialogs answered by a
// script, from which the report editor is opened as its entry opens it.
#pragma once

#include "platform/scriptedui.h"
#include "report/verslag_handplan.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"

#include <QCoreApplication>
#include <memory>

namespace fixture {

// Scores in memory of a child whose report has every section: 8 on every
// dimension of both wheels, group code 5 on every B2 statement.
inline void evenScores()
{
    rlv::state().statusvlaggen[rlv::flag::scores_in_geheugen] = 1;
    for (int s = 1; s <= 8; ++s) {
        rlv::state().scores.scores_A[size_t(s)] = 8;
        rlv::state().scores.scores_B[size_t(s)] = 8;
        rlv::state().answers.antwoorden_B2[size_t(s)] = 5;
    }
}

// The report editor, opened from the frame as its entry opens it.
inline rlv::Verslag_handplan* openReportEditor(rlv::MDIForm1& frame)
{
    frame.toolbar1().setVisible(10, true);
    frame.toolbar1().click(QStringLiteral("verslag_scherm"));
    return frame.host().find<rlv::Verslag_handplan>(QStringLiteral("Verslag_handplan"));
}

struct ReportScreen {
    std::unique_ptr<rlv::platform::ScriptedUi> seam;
    std::unique_ptr<rlv::MDIForm1> frame;

    void start()
    {
        seam = std::make_unique<rlv::platform::ScriptedUi>();
        frame = std::make_unique<rlv::MDIForm1>();
        frame->resize(1024, 768);
        frame->show();
        frame->activateOnce();
        frame->tonen_vragenlijstmenu();
    }

    void stop()
    {
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        seam.reset();
    }

    rlv::Verslag_handplan* open() { return openReportEditor(*frame); }
};

} // namespace fixture
