// The road into the follow-up system that the follow-up tests share: the
// main window in the follow-up mode, "Laden scores", and the selection
// screen showing a folder.
#pragma once

#include "followup/volgladen.h"
#include "platform/filelists.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <memory>

namespace rlv::testing {

inline Volgladen* openSelectionScreen(std::unique_ptr<MDIForm1>& frame, const QString& folder)
{
    frame = std::make_unique<MDIForm1>();
    frame->show();
    frame->activateOnce();
    QApplication::setActiveWindow(frame.get());
    frame->starten_volgsysteem();
    frame->menuItem(QStringLiteral("volgsysteem_laden"))->trigger();
    auto* v = frame->host().find<Volgladen>(QStringLiteral("Volgladen"));
    if (v)
        v->dir1()->setPath(folder); // the user opens the folder of the files
    return v;
}

} // namespace rlv::testing
