#include "printing/print_service.h"

#include "platform/basics.h"
#include "platform/printer.h"
#include "platform/safewrite.h"
#include "platform/surface.h"
#include "platform/ui.h"
#include "platform/userfolders.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>
#include <exception>
#include <memory>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace rlv::printing {

using namespace platform;

namespace {

constexpr double twipsPerInch = 1440;
constexpr double twipsPerPoint = 20;
// Pages written as files have the resolution and the printable area of a
// common office printer: 600 dots per inch, 12 points (240 twips) clear of
// every edge.
constexpr int fileResolution = 600;
const QMarginsF fileMargins(12, 12, 12, 12);

const QString CRLF = QStringLiteral("\r\n");

struct Output {
    QString folder;    // set by setPdfFolder; empty: the system decides
    QString toldAbout; // the folder the user has been told about
    QString lastFile;
};

Output& output()
{
    static Output o;
    return o;
}

bool writesFiles()
{
    return !output().folder.isEmpty() || QPrinterInfo::availablePrinters().isEmpty();
}

QPageLayout::Orientation qtOrientation(Orientation o)
{
    return o == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The page layout a page gets: the printer's, with the page's set-up.
QPageLayout layoutFor(const QPrinter& printer, const PageSetup& setup, bool files)
{
    QPageLayout layout = printer.pageLayout();
    if (files) {
        layout.setUnits(QPageLayout::Point);
        layout.setMargins(fileMargins);
    }
    if (setup.a4)
        layout.setPageSize(QPageSize(QPageSize::A4));
    layout.setOrientation(qtOrientation(setup.orientation));
    return layout;
}

void applySetup(QPrinter& printer, const PageSetup& setup, bool files)
{
    if (files) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(fileResolution);
        printer.setPageMargins(fileMargins, QPageLayout::Point);
    }
    if (setup.a4)
        printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(qtOrientation(setup.orientation));
}

// Gives the whole page its name in the folder: the page's name and the
// time, with " (2)", " (3)", ... while a name is taken. The page is only
// ever a new file: nothing of that name (a link neither) is replaced or
// followed.
QString nameNewPage(UnnamedFile& file, const QString& folder, const QString& name);

void tellFolderOnce(const QString& folder)
{
    if (output().toldAbout == folder)
        return;
    output().toldAbout = folder;
    MsgBox(QStringLiteral("De afdrukken worden als PDF-bestand bewaard in de map:") + CRLF
               + QDir::toNativeSeparators(folder),
           vbInformation);
}

// What stops a page because of the folder it is to be written to; the
// text names the folder.
struct FolderProblem {
    QString text;
};

QString shown(const QString& folder)
{
    return QDir::toNativeSeparators(folder);
}

FolderProblem folderFull(const QString& folder)
{
    return {QStringLiteral("de map ") + shown(folder) + QStringLiteral(" is vol")};
}

FolderProblem folderNotWritable(const QString& folder)
{
    return {QStringLiteral("in de map ") + shown(folder) + QStringLiteral(" kan niet worden geschreven")};
}

FolderProblem folderProblem(const QString& folder, int error)
{
    return error == ENOSPC || error == EDQUOT ? folderFull(folder) : folderNotWritable(folder);
}

// Whether the PDF file was written whole and is on disk: a whole file ends
// in its end-of-file mark.
bool writtenWhole(UnnamedFile& file)
{
    const int fd = file.descriptor();
    char tail[32] = {};
    const off_t size = ::lseek(fd, 0, SEEK_END);
    const off_t from = size > off_t(sizeof tail) ? size - off_t(sizeof tail) : 0;
    const ssize_t n = size > 0 ? ::pread(fd, tail, size_t(size - from), from) : 0;
    return file.sync() == 0 && n > 0 && QByteArray(tail, int(n)).contains("%%EOF");
}

// Why a page was not written whole: a full folder, or another failure.
[[noreturn]] void throwUnfinished(const QString& folder)
{
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) == 0
        && double(fs.f_bavail) * double(fs.f_frsize) < 256.0 * 1024)
        throw folderFull(folder);
    throw folderNotWritable(folder);
}

bool failed(const QString& reason)
{
    MsgBox(QStringLiteral("De pagina kon niet worden afgedrukt") + reason + QStringLiteral("."), vbExclamation,
           QStringLiteral("ATTENTIE"));
    return false;
}

QString nameNewPage(UnnamedFile& file, const QString& folder, const QString& name)
{
    const QString base = QDir(folder).filePath(name + QLatin1Char(' ')
                                               + Clock::now().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")));
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = base + (n == 1 ? QString() : QStringLiteral(" (%1)").arg(n)) + QStringLiteral(".pdf");
        const int error = file.nameAs(candidate);
        if (error == 0)
            return candidate;
        if (error != EEXIST)
            throw folderProblem(folder, error);
    }
    throw folderNotWritable(folder);
}

} // namespace

void showPageIn(PrintSetupRequest& request, const PageSetup& setup)
{
    request.orientation = qtOrientation(setup.orientation);
    request.a4 = setup.a4;
}

Orientation orientation()
{
    return platformPrinter().pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                                 : Orientation::Portrait;
}

void setOrientation(Orientation o)
{
    platformPrinter().setPageOrientation(qtOrientation(o));
}

ColorMode colorMode()
{
    return platformPrinter().colorMode() == QPrinter::GrayScale ? ColorMode::Monochrome : ColorMode::Color;
}

void setColorMode(ColorMode mode)
{
    platformPrinter().setColorMode(mode == ColorMode::Monochrome ? QPrinter::GrayScale : QPrinter::Color);
}

QSizeF printableArea(const PageSetup& setup)
{
    const QRectF paint = layoutFor(platformPrinter(), setup, writesFiles()).paintRect(QPageLayout::Point);
    return paint.size() * twipsPerPoint;
}

QSizeF paperSize(const PageSetup& setup)
{
    return layoutFor(platformPrinter(), setup, writesFiles()).fullRect(QPageLayout::Point).size() * twipsPerPoint;
}

QSizeF printableOffset(const PageSetup& setup)
{
    const QRectF paint = layoutFor(platformPrinter(), setup, writesFiles()).paintRect(QPageLayout::Point);
    return QSizeF(paint.left(), paint.top()) * twipsPerPoint;
}

QStringList pdfFolderChoices()
{
    return userFolderChoices(QStringLiteral("Relavisor-afdrukken"));
}

QString pdfFolder()
{
    if (!output().folder.isEmpty())
        return output().folder;
    for (const QString& folder : pdfFolderChoices()) {
        int error = 0;
        if (usablePrivateFolder(folder, &error))
            return folder;
    }
    return QString();
}

void setPdfFolder(const QString& folder)
{
    output().folder = folder;
    if (folder.isEmpty() && !QPrinterInfo::availablePrinters().isEmpty())
        platformPrinter().setOutputFileName(QString()); // back to the system's printer
}

QString lastPdfFile()
{
    return output().lastFile;
}

bool printPage(const Page& page)
{
    return printJob({page.fileName, page.setup, 1, [&page](Surface& surface, int) { page.draw(surface); }});
}

bool printJob(const Job& page)
{
    QPrinter& printer = platformPrinter();
    const bool files = writesFiles();
    const auto drawPages = [&page](Surface& surface) {
        for (int n = 0; n < page.pages; ++n) {
            if (n > 0)
                surface.newPage();
            page.draw(surface, n);
        }
    };
    try {
        // The page is drawn on a recorder first: whatever would stop it
        // part-way stops it there, before the printer has begun a page.
        {
            const QSizeF area = printableArea(page.setup);
            RecordingSurface rehearsal(twipsPerInch, area.width(), area.height());
            drawPages(rehearsal);
        }
        applySetup(printer, page.setup, files);
        QString folder;
        // A page written as a file is drawn on a printer of its own with the
        // run's printer's page and colours: a printer that once failed to
        // write a file fails every file after it.
        std::unique_ptr<QPrinter> filePrinter;
        std::unique_ptr<UnnamedFile> file; // named only when the page is whole
        if (files) {
            folder = pdfFolder();
            if (folder.isEmpty())
                throw FolderProblem{QStringLiteral("er is geen map waarin de afdrukken kunnen worden bewaard (")
                                    + shown(pdfFolderChoices().join(QStringLiteral(", ")))
                                    + QStringLiteral(")")};
            if (int error = 0; !usablePrivateFolder(folder, &error))
                throw folderProblem(folder, error);
            file = std::make_unique<UnnamedFile>(folder);
            if (file->error() != 0)
                throw folderProblem(folder, file->error());
            filePrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
            filePrinter->setOutputFormat(QPrinter::PdfFormat);
            filePrinter->setResolution(fileResolution);
            filePrinter->setPageLayout(layoutFor(printer, page.setup, true));
            filePrinter->setColorMode(printer.colorMode());
            filePrinter->setOutputFileName(file->openName());
        }
        QPrinter& device = files ? *filePrinter : printer;
        {
            // A fresh surface: the printer's default drawing state.
            PainterSurface surface(&device, twipsPerInch);
            try {
                drawPages(surface);
                surface.endDoc();
            } catch (...) {
                device.abort();
                // The rehearsal drew the page whole: what stops it now is
                // the file it goes to.
                if (files)
                    throwUnfinished(folder);
                throw;
            }
        }
        if (device.printerState() == QPrinter::Error || device.printerState() == QPrinter::Aborted) {
            if (files)
                throwUnfinished(folder);
            throw AppError(err::PrinterError);
        }
        if (files) {
            filePrinter.reset(); // done with the file
            if (!writtenWhole(*file))
                throwUnfinished(folder);
            output().lastFile = nameNewPage(*file, folder, page.fileName);
            syncFolder(folder);
            tellFolderOnce(folder);
        } else {
            output().lastFile.clear();
        }
        return true;
    } catch (const FolderProblem& p) {
        return failed(QStringLiteral(": ") + p.text);
    } catch (const AppError& e) {
        return failed(QStringLiteral(" (") + e.description + QStringLiteral(")"));
    } catch (const std::exception&) {
        return failed(QStringLiteral(" (") + errorDescription(err::PrinterError) + QStringLiteral(")"));
    }
}

} // namespace rlv::printing
