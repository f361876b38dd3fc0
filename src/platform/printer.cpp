/*
 * One high-resolution QPrinter, made at first use, sits behind a static pointer, and the set-up
 * changes that object in place, so accepted page settings stay for the next set-up.
 */
#include "platform/printer.h"

#include "platform/ui.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QPrinter>

namespace rlv::platform {

namespace {
QPrinter*& thePrinter()
{
    static QPrinter* printer = nullptr;
    return printer;
}
} // namespace

QPrinter& platformPrinter()
{
    QPrinter*& printer = thePrinter();
    if (!printer) {
        printer = new QPrinter(QPrinter::HighResolution);
        // Gone with the application, before the print system is.
        qAddPostRoutine([] {
            delete thePrinter();
            thePrinter() = nullptr;
        });
    }
    return *printer;
}

bool setUpPrinter(const PrintSetupRequest& request)
{
    QPrinter& printer = platformPrinter();
    // Taken before the request touches the page, so that a cancel also undoes the size and
    // orientation set below.
    const QPageLayout before = printer.pageLayout();
    if (request.a4)
        printer.setPageSize(QPageSize(QPageSize::A4));
    if (request.orientation)
        printer.setPageOrientation(*request.orientation);
    if (ui().printSetup(request, &printer))
        return true;
    printer.setPageLayout(before);
    return false;
}

} // namespace rlv::platform
