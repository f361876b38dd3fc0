#include "shell/application.h"

#include "platform/pictures.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "platform/userfolders.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace rlv {

void prepareApplication(QApplication& app)
{
    // No display name: on X11 Qt would append it to every window's title,
    // and each window shows exactly its own caption.
    app.setApplicationName(platform::appTitle());
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    // Qt's own dialogs in Dutch; our boxes set their own Dutch button texts.
    static QTranslator qtTranslator;
    // The translator is static because Qt keeps only a pointer to it. If no Dutch file is found,
    // Qt's own dialogs simply keep their built-in texts.
    if (qtTranslator.load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);
    app.setWindowIcon(applicationIcon());
    platform::enterProgramFolder();
}

const QIcon& applicationIcon()
{
    static const QIcon icon = platform::programIcon(QStringLiteral("rlv.png"));
    return icon;
}

void moveEarlierFilesOnce()
{
    const QString text = platform::movedFilesMessage(platform::moveEarlierUserFiles());
    if (!text.isEmpty())
        platform::MsgBox(text, platform::vbInformation);
}

std::optional<StartOptions> parseStartOptions(const QStringList& arguments, QString* error)
{
    StartOptions options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--alle-onderdelen")) {
            options.alleOnderdelen = true;
            continue;
        }
        // The caller may pass null when it does not want the reason.
        if (error)
            *error = QStringLiteral("Onbekende optie \"%1\"; het programma kent alleen --alle-onderdelen.").arg(a);
        return std::nullopt;
    }
    return options;
}

QString noDisplayMessage()
{
    return QStringLiteral("Geen beeldscherm gevonden: Relavisor Brumo v.3 werkt alleen in een grafische sessie.");
}

namespace {

struct DisplayGuard {
    QtMessageHandler previous = nullptr;
    QStringList held;
    bool displayUnreachable = false;
};

// A message handler is a plain function without data of its own, so its state has to be reachable
// from here.
DisplayGuard& guard()
{
    static DisplayGuard g;
    return g;
}

void writeHeld()
{
    // The list is emptied as it is taken, so no line is written twice.
    for (const QString& line : std::exchange(guard().held, {}))
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

void guardedMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    DisplayGuard& g = guard();
    // Only the first six characters count, so "qt.qpa.xcb" belongs to the window system too.
    const bool windowSystem = context.category && qstrncmp(context.category, "qt.qpa", 6) == 0;
    if (windowSystem && message.contains(QLatin1String("could not connect to display")))
        g.displayUnreachable = true;
    if (type == QtFatalMsg && (g.displayUnreachable || (qEnvironmentVariableIsEmpty("DISPLAY") &&
                                                        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")))) {
        std::fprintf(stderr, "%s\n", noDisplayMessage().toLocal8Bit().constData());
        std::fflush(stderr);
        // Returning from a fatal message would let Qt abort. _Exit skips the normal clean-up,
        // hence the flush before it; held lines are dropped.
        std::_Exit(1);
    }
    if (windowSystem && type != QtFatalMsg) {
        // Formatted at once, because the context is valid only during this call.
        g.held << qFormatLogMessage(type, context, message);
        return;
    }
    writeHeld();
    if (g.previous)
        g.previous(type, context, message);
}

} // namespace

void beginDisplayGuard()
{
    // Begin and end must alternate: a second begin would store this handler as its own
    // predecessor.
    guard().previous = qInstallMessageHandler(guardedMessage);
}

void endDisplayGuard()
{
    DisplayGuard& g = guard();
    qInstallMessageHandler(g.previous);
    writeHeld();
}

} // namespace rlv
