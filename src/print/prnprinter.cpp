#include "print/prnprinter.h"

#include <QPrinter>

namespace prn {

QPrinter& PrnPrinter()
{
    // Never destroyed: a printer may not outlive the application object.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

} // namespace prn
