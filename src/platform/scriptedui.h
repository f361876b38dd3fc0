// A seam for tests: answers every modal question from a prepared list and
// records everything that was shown or asked.
#pragma once

#include "platform/ui.h"

#include <QList>
#include <deque>
#include <functional>

namespace rlv::platform {

class ScriptedUi : public Ui {
public:
    ScriptedUi();  // installs itself
    ~ScriptedUi() override; // puts the Qt implementation back

    // Answers for the next message boxes, in order. Without an answer a box
    // is closed with its default button (and counted as unanswered).
    std::deque<int> messageAnswers;
    // Called for each box just before it is answered (may push answers).
    std::function<void(const MessageRequest&)> onMessage;
    std::deque<FileDialogResult> fileAnswers; // none left: cancelled
    std::deque<bool> printSetupAnswers;       // none left: accepted
    std::deque<std::optional<QFont>> fontAnswers; // none left: cancelled
    std::function<QAction*(QMenu*)> popupAnswer;  // default: choose nothing

    QList<MessageRequest> messages;
    QList<FileDialogRequest> fileDialogs;
    QList<PrintSetupRequest> printSetups;
    QList<QPageLayout> printerLayouts; // the printer's page as each set-up dialog showed it
    QList<FontRequest> fontDialogs;
    QList<HelpRequest> helps;
    QList<QMenu*> popups;
    int unansweredMessages = 0;
    int endProgramCalls = 0;

    int messageBox(const MessageRequest& request) override;
    FileDialogResult fileDialog(const FileDialogRequest& request) override;
    bool printSetup(const PrintSetupRequest& request, QPrinter* printer) override;
    std::optional<QFont> fontDialog(const FontRequest& request) override;
    void help(const HelpRequest& request) override;
    QAction* popupMenu(QMenu* menu, const QPoint& globalPos) override;
    void endProgram() override;

    void clearRecords();
};

} // namespace rlv::platform
