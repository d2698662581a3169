#pragma once
// What the print settings dialog chooses: the contents that go on paper,
// their order and how many items share a sheet. The print code reads it
// instead of the dialog's controls, so a printout needs no window.

namespace prn {

// Print order (the order radio group's item index).
enum TPrnOrder : int { poByPage = 0, poByCategory = 1 };

// What is printed: the view mode of what the opener prints.
inline constexpr int kPrintScreenPages = 3;
inline constexpr int kPrintBootScreen = 1;

struct TPrintOptions {
    bool FileNameChk = true; // the file-name line of the sheet header
    bool DispChk = true; // each page's picture with its display line
    bool TitleChk = true; // the page title after the display lines
    bool PgChxChk = true; // the page-change conditions
    bool ObjInfChk = true; // the object data of each page
    int PrintOrder = poByPage;
    int PagesPerSheet = 1; // 1, 2, 4 or 8
    int PrintMode = kPrintScreenPages;
};

// Items per sheet of the layout radio group's item index: 0 and 1 give 1,
// 2 gives 2, 3 gives 4, 4 gives 8.
constexpr int PagesPerSheetOfLayout(int layoutIndex)
{
    switch (layoutIndex) {
    case 2:
        return 2;
    case 3:
        return 4;
    case 4:
        return 8;
    default:
        return 1;
    }
}

} // namespace prn
