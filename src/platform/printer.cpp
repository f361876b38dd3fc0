#include "platform/printer.h"

#include <QCoreApplication>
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

} // namespace rlv::platform
