#include "printing/print_service.h"

#include "platform/basics.h"
#include "platform/printer.h"
#include "platform/surface.h"
#include "platform/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <exception>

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

// A name not yet taken in the folder: the page's name and the time.
QString freeFileName(const QDir& folder, const QString& name)
{
    const QString base = name + QLatin1Char(' ') + Clock::now().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString candidate = folder.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo::exists(candidate + QStringLiteral(".part")); ++n)
        candidate = folder.filePath(base + QStringLiteral(" (%1).pdf").arg(n));
    return candidate;
}

void tellFolderOnce(const QString& folder)
{
    if (output().toldAbout == folder)
        return;
    output().toldAbout = folder;
    MsgBox(QStringLiteral("De afdrukken worden als PDF-bestand bewaard in de map:") + CRLF
               + QDir::toNativeSeparators(folder),
           vbInformation);
}

bool failed(const QString& partialFile, const QString& description)
{
    if (!partialFile.isEmpty())
        QFile::remove(partialFile);
    MsgBox(QStringLiteral("De pagina kon niet worden afgedrukt (") + description + QStringLiteral(")."), vbExclamation,
           QStringLiteral("ATTENTIE"));
    return false;
}

} // namespace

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

QString pdfFolder()
{
    if (!output().folder.isEmpty())
        return output().folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty()) {
        const QString folder = QDir(documents).filePath(QStringLiteral("Relavisor-afdrukken"));
        if (QDir().mkpath(folder))
            return folder;
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
        .filePath(QStringLiteral("Relavisor-afdrukken"));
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
    QPrinter& printer = platformPrinter();
    const bool files = writesFiles();
    QString target;
    QString partial;
    try {
        // The page is drawn on a recorder first: whatever would stop it
        // part-way stops it there, before the printer has begun a page.
        {
            const QSizeF area = printableArea(page.setup);
            RecordingSurface rehearsal(twipsPerInch, area.width(), area.height());
            page.draw(rehearsal);
        }
        applySetup(printer, page.setup, files);
        QString folder;
        if (files) {
            folder = pdfFolder();
            if (!QDir().mkpath(folder))
                throw AppError(err::PathNotFound);
            target = freeFileName(QDir(folder), page.fileName);
            partial = target + QStringLiteral(".part"); // the file is named only when the page is whole
            printer.setOutputFileName(partial);
        }
        {
            // A fresh surface: the printer's default drawing state.
            PainterSurface surface(&printer, twipsPerInch);
            try {
                page.draw(surface);
                surface.endDoc();
            } catch (...) {
                printer.abort();
                throw;
            }
        }
        if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
            throw AppError(err::PrinterError);
        if (files) {
            if (QFileInfo(partial).size() <= 0)
                throw AppError(err::PrinterError);
            if (!QFile::rename(partial, target))
                throw AppError(err::DeviceIo);
            output().lastFile = target;
            tellFolderOnce(folder);
        } else {
            output().lastFile.clear();
        }
        return true;
    } catch (const AppError& e) {
        return failed(partial, e.description);
    } catch (const std::exception&) {
        return failed(partial, errorDescription(err::PrinterError));
    }
}

} // namespace rlv::printing
