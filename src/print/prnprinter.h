#pragma once
// The program's one printer, kept for the run so that a printer setup holds
// from one print to the next.
class QPrinter;

namespace prn {

// High resolution; tests point it at a PDF file.
QPrinter& PrnPrinter();

} // namespace prn
