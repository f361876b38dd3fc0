/*
 * Answers the program's dialogs from queues filled beforehand instead of asking a user. Each
 * request is recorded first; then the oldest answer is taken from its queue, or a fixed default is
 * given when the queue is empty.
 */
#include "platform/scriptedui.h"

#include <QPrinter>

namespace rlv::platform {

// The destructor sets no interface at all rather than the previous one, so two of these should not
// overlap.
ScriptedUi::ScriptedUi() { setUi(this); }
ScriptedUi::~ScriptedUi() { setUi(nullptr); }

int ScriptedUi::messageBox(const MessageRequest& request)
{
    // Recorded before onMessage runs, and answered after it, so the callback can see the request
    // and still queue its answer.
    messages.append(request);
    if (onMessage)
        onMessage(request);
    if (messageAnswers.empty()) {
        ++unansweredMessages;
        return request.defaultResult();
    }
    const int answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

FileDialogResult ScriptedUi::fileDialog(const FileDialogRequest& request)
{
    fileDialogs.append(request);
    if (fileAnswers.empty())
        return {};
    FileDialogResult r = fileAnswers.front();
    fileAnswers.pop_front();
    return r;
}

bool ScriptedUi::printSetup(const PrintSetupRequest& request, QPrinter* printer)
{
    printSetups.append(request);
    // Without a printer an empty layout is added, which keeps this list in step with printSetups.
    printerLayouts.append(printer ? printer->pageLayout() : QPageLayout());
    if (printSetupAnswers.empty())
        return true;
    const bool r = printSetupAnswers.front();
    printSetupAnswers.pop_front();
    return r;
}

std::optional<QFont> ScriptedUi::fontDialog(const FontRequest& request)
{
    fontDialogs.append(request);
    if (fontAnswers.empty())
        return std::nullopt;
    auto r = fontAnswers.front();
    fontAnswers.pop_front();
    return r;
}

void ScriptedUi::help(const HelpRequest& request) { helps.append(request); }

QAction* ScriptedUi::popupMenu(QMenu* menu, const QPoint&)
{
    popups.append(menu);
    return popupAnswer ? popupAnswer(menu) : nullptr;
}

void ScriptedUi::endProgram() { ++endProgramCalls; }

// Queued answers and callbacks stay; only what was recorded or counted goes.
void ScriptedUi::clearRecords()
{
    messages.clear();
    fileDialogs.clear();
    printSetups.clear();
    printerLayouts.clear();
    fontDialogs.clear();
    helps.clear();
    popups.clear();
    unansweredMessages = 0;
    endProgramCalls = 0;
}

} // namespace rlv::platform
