#pragma once
// The Compile command and the check of a compiled project for what the panel
// cannot honour: a screen resolution other than the project's, operator
// levels no password defines, buttons without a kind, fonts not installed
// here. Every finding is one line beginning with "[Error]"; the check-result
// window reads the page number and the position back out of a line, so the
// lines keep their composition exactly.
#include <QString>
#include <QStringList>

#include <cstddef>

namespace prj {

// True for level 0 and for a level one of the ten password entries has.
bool FindPasswordLevel(int level);

struct CheckFindings {
    QStringList Lines;
    int Errors = 0; // lines that fail the check; resolution and font lines do not
};

// The findings of the project's function keys and of every page record, in
// that order, behind the resolution line.
CheckFindings CollectCheckFindings();

// Collects the findings and, when there are any, shows them in the
// check-result window. True when no error was counted.
bool CheckPanelImage();

// The share of the object-data region the image takes, in whole percent; a
// non-empty image that rounds to 0 shows 1, and an empty region 0.
int MemoryUsedPercent(std::size_t imageLen, std::size_t regionSize);

struct CompileOutcome {
    bool Built = false; // the image fitted
    bool Checked = false; // and the check counted no error
    int Percent = 0; // memory used, when built
};

// The Compile command: commits a pending inspector edit, builds the image
// (message 27 when it does not fit), checks it and ends with message 27 or
// with message 63 and the memory used. A built project counts as compiled,
// also when the check found errors.
CompileOutcome CompileProject();

} // namespace prj
