/*
 * Sets up a page's records in their unset state and manages its list of page jumps. The list owns
 * the jump records, and NewPgJump is a plain pointer to the one appended last.
 */
#include "pagedata.h"

#include "model/projectmodel.h"
#include "project/projectrecords.h"

#include <utility>

QString prj::PageEntryText(int pageNo, const QString& title) { return QString::number(pageNo) + u':' + title; }

THmPageData::THmPageData()
{
    Zoom = Gorm().PageZoom;
    ResetFunKeys(); // zero-filled keys count as defined, so every slot is emptied
    prj::ResetValSetRec(PageWriteRec);
    ResetSysRecs();
}

void THmPageData::ClearPgJumps()
{
    PgJumps.clear();
    // The record it pointed to has just been destroyed.
    NewPgJump = nullptr;
}

TPgJmpRec* THmPageData::AddPgJump()
{
    if (PgJumps.size() >= kMaxPgJumps)
        return nullptr;
    auto rec = std::make_unique<TPgJmpRec>();
    prj::InitPgJmpRec(*rec);
    // The pointer outlives growth of the list, since the vector moves only the owning pointers.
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
        // ResetFunKeyRec rewrites the record, so the password is carried across it.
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
