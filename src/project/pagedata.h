#pragma once
// The data of one screen page: its live objects and its page records. The
// page window owns one; the page data writer, the loaders and the setting
// dialogs work on it.
#include "objects/kaobj.h"
#include "objects/objselection.h"
#include "objects/panelrecords.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace prj {
// "n:title": how the page tree, the page list, the page windows' captions and
// the messages that name a page call page n.
QString PageEntryText(int pageNo, const QString& title);
} // namespace prj

class THmPageData {
public:
    static constexpr int kMaxPgJumps = 20;

    // A new page: zoom from the project, every function key empty, alarms
    // and the page-number write address unset.
    THmPageData();

    int PageNo = 0; // index of the page's record in the project's page list
    QString PageTitle;
    int Zoom = 1;
    std::vector<std::unique_ptr<TKaObj>> Objects; // drawing order, bottom first
    // The page is the one keeper of its window's selection.
    TObjSelection Selection;
    TKaObj* CurObj = nullptr;

    TPgHideRec PageHide{};
    std::vector<std::unique_ptr<TPgJmpRec>> PgJumps; // at most kMaxPgJumps
    TPgJmpRec* NewPgJump = nullptr; // appended last
    std::array<TPgFunKeyRec, kFunKeyCount> FunKeys{}; // by key index; bkNone: no key
    std::array<std::uint8_t, kFunKeyCount> PgKeyUsed{}; // key has a page record
    std::array<std::uint8_t, kFunKeyCount> ObjKeyUsed{}; // key is bound to an object of the page
    std::array<TPgSysRec, 2> PgSysRecs{}; // [0] buzzer, [1] LED; DevAddr -1 unset
    TPLCValSetRec PageWriteRec{}; // where the panel writes the page number; Addr -1 none

    std::uint8_t Pasting = 0; // 1 while a paste reads clipboard data

    bool IsSelected(const gfx::Control& obj) const { return Selection.Contains(obj); }
    void Select(TKaObj& obj) { Selection.Select(obj); }
    void ClearSelection() { Selection.DeselectAll(); }

    void ClearPgJumps();
    // Appends a condition with the project's reference defaults; nullptr when
    // the page already holds kMaxPgJumps.
    TPgJmpRec* AddPgJump();
    void ClearHide() { PageHide = {}; }
    // Empties every defined key (passwords stay) and clears its used flag.
    void ResetFunKeys();
    // Unsets both alarms; their condition fields stay.
    void ResetSysRecs();
};
