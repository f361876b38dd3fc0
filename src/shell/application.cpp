#include "shell/application.h"

#include "platform/pictures.h"
#include "platform/programfolder.h"
#include "platform/ui.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace rlv {

void prepareApplication(QApplication& app)
{
    // No display name: on X11 Qt would append it to every window's title,
    // and each window shows exactly its own caption.
    app.setApplicationName(platform::appTitle());
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    // Qt's own dialogs in Dutch; our boxes set their own Dutch button texts.
    static QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);
    app.setWindowIcon(platform::programIcon(QStringLiteral("rlv.png")));
    platform::enterProgramFolder();
}

} // namespace rlv
