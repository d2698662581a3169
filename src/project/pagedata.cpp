#include "pagedata.h"

#include "model/projectmodel.h"
#include "project/projectrecords.h"

#include <algorithm>
#include <utility>

QString prj::PageEntryText(int pageNo, const QString& title) { return QString::number(pageNo) + u':' + title; }

THmPageData::THmPageData()
{
    Zoom = Gorm().PageZoom;
    ResetFunKeys(); // zero-filled keys count as defined, so every slot is emptied
    prj::ResetValSetRec(PageWriteRec);
    ResetSysRecs();
}

bool THmPageData::IsSelected(const gfx::Control& obj) const
{
    return Selection.contains(&obj);
}

void THmPageData::Select(TKaObj& obj)
{
    if (IsSelected(obj))
        return;
    Selection.push_back(&obj);
    obj.Invalidate();
}

void THmPageData::ClearSelection()
{
    const std::vector<TKaObj*> left = std::exchange(Selection, {});
    for (TKaObj* obj : left)
        obj->Invalidate();
}

void THmPageData::ClearPgJumps()
{
    PgJumps.clear();
    NewPgJump = nullptr;
}

TPgJmpRec* THmPageData::AddPgJump()
{
    if (PgJumps.size() >= kMaxPgJumps)
        return nullptr;
    auto rec = std::make_unique<TPgJmpRec>();
    prj::InitPgJmpRec(*rec);
    NewPgJump = rec.get();
    PgJumps.push_back(std::move(rec));
    return NewPgJump;
}

void THmPageData::ResetFunKeys()
{
    for (int i = 0; i < kFunKeyCount; ++i) {
        TPgFunKeyRec& key = FunKeys[i];
        if (key.BtnKind == bkNone)
            continue;
        const auto password = key.Password;
        prj::ResetFunKeyRec(key);
        key.Password = password;
        PgKeyUsed[i] = 0;
    }
}

void THmPageData::ResetSysRecs()
{
    for (TPgSysRec& rec : PgSysRecs)
        prj::ResetSysRecRef(rec);
}
