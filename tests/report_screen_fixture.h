// The main window in the questionnaire mode, its dialogs answered by a
// script, from which the report editor is opened as its entry opens it.
#pragma once

#include "platform/scriptedui.h"
#include "report/verslag_handplan.h"
#include "shell/mainwindow.h"

#include <QCoreApplication>
#include <memory>

namespace fixture {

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

    rlv::Verslag_handplan* open()
    {
        frame->toolbar1().setVisible(10, true);
        frame->toolbar1().click(QStringLiteral("verslag_scherm"));
        return frame->host().find<rlv::Verslag_handplan>(QStringLiteral("Verslag_handplan"));
    }
};

} // namespace fixture
