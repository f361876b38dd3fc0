// rlv_assetgen <output folder> <help source folder>
//
// Draws the program's pictures and compiles the help files into the output
// folder. Prints nothing on success; on any failure prints one message to
// stderr and exits with a non-zero status.

#include "assetgen.h"
#include "platform/helpfile.h"
#include "platform/utf8.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

using namespace rlv::assetgen;

struct Failure {
    QString message;
};

// Qt's own diagnostics (for example about the runtime folder of the offscreen
// platform) are held back and only shown when the run fails, so a good run
// stays silent.
QStringList& heldMessages()
{
    static QStringList messages;
    return messages;
}

void holdMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    heldMessages().append(message);
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "rlv_assetgen: %s\n", qUtf8Printable(message));
        std::abort();
    }
}

void check(bool ok, const QString& message)
{
    if (!ok)
        throw Failure{message};
}

void bmp(const QImage& image, const QString& path)
{
    QString error;
    const bool ok = writeBmp24(image, path, &error);
    check(ok, error);
}

void png(const QImage& image, const QString& path)
{
    QString error;
    const bool ok = writePng(image, path, &error);
    check(ok, error);
}

void compileHelp(const QString& sourcePath, const QString& targetPath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        throw Failure{QStringLiteral("kan helpbron '%1' niet openen: %2").arg(sourcePath, source.errorString())};
    const QByteArray bytes = source.readAll();
    const std::optional<QString> decoded = rlv::platform::decodeUtf8(bytes);
    check(decoded.has_value(), QStringLiteral("helpbron '%1' is geen geldige UTF-8-tekst").arg(sourcePath));
    const QString text = *decoded;

    QByteArray compiled;
    QString error;
    if (!rlv::platform::compileHelpSource(text, &compiled, &error))
        throw Failure{QStringLiteral("%1: %2").arg(sourcePath, error)};

    // Read the result back with the program's own reader before shipping it.
    if (!rlv::platform::HelpFile::fromData(compiled, &error))
        throw Failure{QStringLiteral("gecompileerd helpbestand '%1' is onleesbaar: %2").arg(targetPath, error)};

    const bool written = writeFile(compiled, targetPath, &error);
    check(written, error);
}

void generate(const QString& outputDir, const QString& helpSourceDir)
{
    QDir out(outputDir);
    check(QDir().mkpath(outputDir), QStringLiteral("kan map '%1' niet aanmaken").arg(outputDir));
    check(out.mkpath(QStringLiteral("pictogrammen")),
          QStringLiteral("kan map '%1' niet aanmaken").arg(out.filePath(QStringLiteral("pictogrammen"))));

    // Help first: a mistake in a help source is the most likely failure.
    const QDir help(helpSourceDir);
    compileHelp(help.filePath(QStringLiteral("rlv-help-bm.txt")), out.filePath(QStringLiteral("rlv-help-bm.hlp")));
    compileHelp(help.filePath(QStringLiteral("rlv-help.txt")), out.filePath(QStringLiteral("rlv-help.hlp")));

    bmp(drawOpeningPicture(OpeningKind::MainMenu), out.filePath(QStringLiteral("rlvkleur_met.bmp")));
    bmp(drawOpeningPicture(OpeningKind::Questionnaire), out.filePath(QStringLiteral("rlvkleur_zonder.bmp")));
    bmp(drawOpeningPicture(OpeningKind::FollowUp), out.filePath(QStringLiteral("rlvkleur_zonder_7.bmp")));

    const QDir pictograms(out.filePath(QStringLiteral("pictogrammen")));
    for (const NamedImage& pictogram : drawPictograms())
        png(pictogram.image, pictograms.filePath(pictogram.fileName));
    for (const NamedImage& pictogram : drawEditingPictograms())
        png(pictogram.image, pictograms.filePath(pictogram.fileName));
    for (const NamedImage& pictogram : drawQuestionnairePictograms())
        png(pictogram.image, pictograms.filePath(pictogram.fileName));
    for (const NamedImage& picture : drawGroupPictures())
        bmp(picture.image, out.filePath(picture.fileName));

    png(drawProgramIcon(), out.filePath(QStringLiteral("rlv.png")));

    bmp(drawPhoto(83, 104, 0), out.filePath(QStringLiteral("foto_programmeur.bmp")));
    bmp(drawPhoto(83, 114, 1), out.filePath(QStringLiteral("foto_auteur1.bmp")));
    bmp(drawPhoto(83, 113, 2), out.filePath(QStringLiteral("foto_auteur2.bmp")));

    for (const NamedImage& figure : drawFigures()) {
        QString error;
        check(writeBmp32(figure.image, out.filePath(figure.fileName), &error), error);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Offscreen rendering needs no display; an explicit platform from the
    // environment still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    qInstallMessageHandler(holdMessage);
    QGuiApplication app(argc, argv);
    // What the platform said while starting up is of no use when a later
    // step fails.
    heldMessages().clear();
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "gebruik: rlv_assetgen <uitvoermap> <map met helpbronnen>\n");
        return 2;
    }

    try {
        generate(args.at(1), args.at(2));
    } catch (const Failure& failure) {
        for (const QString& message : std::as_const(heldMessages()))
            std::fprintf(stderr, "rlv_assetgen: (Qt) %s\n", qUtf8Printable(message));
        std::fprintf(stderr, "rlv_assetgen: %s\n", qUtf8Printable(failure.message));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rlv_assetgen: onverwachte fout: %s\n", e.what());
        return 1;
    }
    return 0;
}
