/*
 * Reads, builds and saves the user-menu file of a panel model. Reading checks the whole file
 * first, then switches the project to the file's machine and model, and only then fills the image
 * buffer, the offsets, the records and the screen windows. From there on Gorm().UserMenuRecs is
 * the source: UserMenuFileBytes and SaveUserMenuFile derive segments, offsets and image from the
 * records' order and sizes. Saving lets the host store its screens before anything is measured.
 */
#include "usermenufile.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "project/panelimage.h"
#include "project/projcontainer.h"
#include "project/projecthost.h"
#include "project/projectnotifier.h"
#include "ui/uiprompt.h"

#include <QFile>

#include <algorithm>

namespace prj {

namespace {

constexpr std::size_t kScreensAt = kProjHeadSize + kSegmentHeadSize;

// The caption of the user-menu item, which names the user menu.
QString MenuCaption() { return ProjectHost().MenuCaption(QStringLiteral("MmMenuSet")); }

// The screens of a user-menu file, checked; nothing is changed.
ka::Result ParseScreens(std::span<const std::uint8_t> file, const QString& path, std::vector<TProjSegment>& screens)
{
    // This length check has to come first: the two reads below take eight bytes behind the header.
    if (file.size() < kScreensAt)
        return DamagedFile(path, file.size(), QStringLiteral("the header and its empty segment are cut short"));
    if (GetLE32(file.data() + kProjHeadSize) != 0 || GetLE32(file.data() + kProjHeadSize + 4) != 0)
        return DamagedFile(path, kProjHeadSize, QStringLiteral("the segment at 512 is not empty"));
    if (ka::Result r = ReadSegments(file, kScreensAt, 0, screens); !r)
        return DamagedFile(path, r.ErrorOffset, r.Error);
    return {};
}

} // namespace

QString UserMenuFileName(int model)
{
    switch (model) {
    case 0:
        return QStringLiteral("UserMenu/Qv04/UserMenu.Men");
    case 1:
        return QStringLiteral("UserMenu/Qv02/UserMenu.Men");
    default:
        return {};
    }
}

QString UserMenuFileToRead(int model)
{
    const QString name = UserMenuFileName(model);
    if (name.isEmpty())
        return {};
    // The order decides: the per-user copy hides the program's file of the same name. Folder and
    // name are joined as they stand, so each folder path needs its own trailing separator.
    for (const QString& folder : {Gorm().UserPath, Gorm().AppPath})
        if (QFile::exists(folder + name))
            return folder + name;
    return {};
}

QString UserMenuSavePath(int model)
{
    const QString name = UserMenuFileName(model);
    return name.isEmpty() ? QString() : Gorm().UserPath + name;
}

QString UserMenuScreenCaption(int index) { return MenuCaption() + u'-' + QString::number(index); }

ka::Result ReadUserMenuFile(int model)
{
    const QString path = UserMenuFileToRead(model);
    if (path.isEmpty())
        return ka::Result::Failed(QStringLiteral("Panel model %1 has no user-menu file.").arg(model));
    QByteArray raw;
    if (ka::Result r = ReadWholeFile(path, raw); !r)
        return r;
    const std::span<const std::uint8_t> file = AsBytes(raw);
    std::vector<TProjSegment> screens;
    if (ka::Result r = ParseScreens(file, path, screens); !r)
        return r;

    TProjectModel& g = Gorm();
    // The image's capacity is known only once the file's model data is loaded, so the ids are
    // switched on trial and the old ones kept for the way back.
    const std::int16_t oldMachine = g.PlcType, oldModel = g.MmiType;
    g.PlcType = std::int16_t(GetLE16(file.data()));
    g.MmiType = std::int16_t(GetLE16(file.data() + kHeadModelAt));
    KaType().LoadModelData();
    const std::size_t capacity = RegionSize(g.ObjDataAddr, g.ObjDataAddrEnd);
    // The last segment's end stands for the whole image, because the screens follow each other in
    // ascending order.
    const std::uint32_t end = screens.empty() ? 0 : screens.back().End;
    if (end > capacity) {
        // The last screen is already known to exceed the capacity, so the search always finds one;
        // it reports the first that does.
        const std::size_t at = std::find_if(screens.begin(), screens.end(),
                                            [capacity](const TProjSegment& s) { return s.End > capacity; })
                                   ->FileOffset;
        g.PlcType = oldMachine;
        g.MmiType = oldModel;
        // Restoring the ids is not enough: the addresses loaded for the file's model have to be
        // replaced as well.
        KaType().LoadModelData();
        return DamagedFile(path, at, QStringLiteral("a screen ends beyond the %1 bytes of the image").arg(capacity));
    }

    // No check fails from here on, so the project's old contents can be overwritten.
    g.ViewMode = 2;
    g.ImageBuf.assign(capacity, 0);
    g.ImageLen = 0;
    // Capped before the cast, since a stored version above INT32_MAX would not fit an int.
    g.FileVersion = int(std::min<std::uint32_t>(GetLE32(file.data() + kHeadVersionAt), INT32_MAX));
    g.LinkStation = file[kHeadStationAt];
    g.CommonAreaLen = 0;
    g.UserMenuOffsets.clear();
    g.UserMenuRecs.clear();
    for (std::size_t n = 0; n < screens.size(); ++n) {
        const TProjSegment& screen = screens[n];
        g.UserMenuOffsets << QString::number(screen.Start);
        std::copy(screen.Bytes.begin(), screen.Bytes.end(), g.ImageBuf.begin() + screen.Start);
        ProjectHost().OpenUserMenuScreen(int(n), UserMenuScreenCaption(int(n)), screen.Bytes);
        auto rec = std::make_unique<PgDataStr>();
        rec->Data.assign(screen.Bytes.begin(), screen.Bytes.end());
        g.UserMenuRecs.push_back(std::move(rec));
    }
    // The closing entry gives the last screen its length: screens of 100 and 50 bytes yield 0,
    // 100, 150. Without screens the list holds a single 0.
    g.UserMenuOffsets << QString::number(end);
    g.ImageLen = int(end);
    return {};
}

std::vector<std::uint8_t> UserMenuFileBytes()
{
    const TProjectModel& g = Gorm();
    std::vector<std::uint8_t> out = ProjHeadStart(ProjectHost().LinkPort());
    AppendSegment(out, 0, {});
    // Starts are recomputed from the record sizes, so a screen that grew moves all later ones:
    // sizes 120 and 50 give starts 0 and 120.
    std::uint32_t start = 0;
    for (const std::unique_ptr<PgDataStr>& rec : g.UserMenuRecs) {
        AppendSegment(out, start, rec->Data);
        start += std::uint32_t(rec->Data.size());
    }
    return out;
}

int SaveUserMenuFile()
{
    TProjectModel& g = Gorm();
    ProjectHost().StoreUserMenuScreens();
    // One bit per pixel: 320 x 240 would take 9600 bytes. Negative dimensions count as 0, as the
    // unsigned conversion would make them huge.
    const std::size_t screenBytes = std::size_t(std::max(KaType().ScreenWidth, 0)) *
                                    std::size_t(std::max(KaType().ScreenHeight, 0)) / 8;
    std::size_t streams = 0;
    for (const std::unique_ptr<PgDataStr>& rec : g.UserMenuRecs)
        streams += rec->Data.size();
    // Two separate limits: the screens as bitmaps against the main-menu region, and their stored
    // bytes against the object-data region.
    if (g.UserMenuRecs.size() * screenBytes > RegionSize(g.MainMenuAddr, g.MainMenuEnd) ||
        streams > RegionSize(g.ObjDataAddr, g.ObjDataAddrEnd)) {
        ui::ShowMessage(kMsgOverMemory);
        return ui::mrCancel;
    }

    // The buffer only grows here; the copies below need room for the sum of all records.
    if (g.ImageBuf.size() < streams)
        g.ImageBuf.resize(streams, 0);
    g.PageOffsets.clear();
    g.ImageLen = 0;
    for (const std::unique_ptr<PgDataStr>& rec : g.UserMenuRecs) {
        g.PageOffsets << QString::number(g.ImageLen);
        std::copy(rec->Data.begin(), rec->Data.end(), g.ImageBuf.begin() + g.ImageLen);
        g.ImageLen += rec->Size();
    }
    // With no records the list stays empty instead of holding a lone end offset.
    if (!g.UserMenuRecs.empty())
        g.PageOffsets << QString::number(g.ImageLen);

    // The image has been rebuilt by now even if nothing is to be saved.
    if (!g.Modified)
        return ui::mrNo;
    const int answer = ui::ConfirmYesNoCancel(ui::MessageText(kMsgSaveProjectTo) + MenuCaption() + u'?');
    if (answer != ui::mrYes)
        return answer == ui::mrNo ? ui::mrNo : ui::mrCancel;
    if (ka::Result r = WriteWholeFile(UserMenuSavePath(g.MmiType), UserMenuFileBytes()); !r) {
        ui::ShowError(r.Error);
        return ui::mrCancel;
    }
    // Reached only after a successful write, so a failed one leaves the changes marked as unsaved.
    SetModified(false);
    return ui::mrYes;
}

} // namespace prj
