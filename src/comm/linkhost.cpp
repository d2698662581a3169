#include "linkhost.h"

#include "model/projectmodel.h"
#include "project/projectnotifier.h"
#include "project/projectrecords.h"
#include "ui/uiprompt.h"

TLinkMessage TLinkMessage::FromList(int number) { return {number, ui::MessageText(number)}; }

void TLinkHost::CloseProjectForUpload()
{
    TProjectModel& g = Gorm();
    g.PageRecs.clear();
    g.CurPageRec = nullptr;
    g.UserMenuRecs.clear();
    g.StartScreenRec.reset();
    g.PageOffsets.clear();
    g.UserMenuOffsets.clear();
    g.ImageBuf.clear();
    g.ImageLen = 0;
    g.CommonAreaLen = 0;
    g.PageTableBuf.clear();
    g.PageTableLen = 0;
    g.ViewMode = 3;
    prj::SetModified(false);
    prj::ResetProjectRecords(prj::ResetMoment::ProjectClosed);
    emit prj::Notifier().ProjectClosed();
}

int TLinkHost::PackUserScreens(bool, std::span<std::uint8_t>) { return 0; }

void TLinkHost::ShowUploadedProject() {}
