#include "shell/application.h"
#include "shell/mainwindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    rlv::prepareApplication(app);
    rlv::MDIForm1 frame;
    frame.showMaximized();
    return app.exec();
}
