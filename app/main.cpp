/*
 * Starts the program: reads the start options, builds the main frame from them and runs the event
 * loop, or ends with exit code 2 when the options are refused.
 */
#include "shell/application.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    rlv::beginDisplayGuard();
    QApplication app(argc, argv);
    rlv::endDisplayGuard();
    QString error;
    // Needs the QApplication, whose arguments() it reads.
    const std::optional<rlv::StartOptions> options = rlv::parseStartOptions(app.arguments(), &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 2;
    }
    rlv::prepareApplication(app);
    rlv::MDIForm1 frame(*options);
    frame.showMaximized();
    // After the frame's own start (queued the same way when it is shown).
    QTimer::singleShot(0, &frame, [] { rlv::moveEarlierFilesOnce(); });
    return app.exec();
}
