// Compile > Compile and the simulator commands: the project layer builds,
// checks and reports; the main window only hands the command over.
#include "mainwin/gorm.h"
#include "project/compilecheck.h"
#include "project/simfile.h"

namespace mw {

void TGorm::MmTranslateClick() { prj::CompileProject(); }

void TGorm::MmSimOnLineClick() { prj::RunSimulator(true); }

void TGorm::MmSimOFFLineClick() { prj::RunSimulator(false); }

} // namespace mw
