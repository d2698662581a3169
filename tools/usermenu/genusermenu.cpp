// Writes the user-menu files the program ships, data/UserMenu/Qv04 and Qv02
// "UserMenu.Men": a few screens of static texts and frames per panel model,
// drawn with the editor's own objects and written by its image-page writer.
// Run by hand after a change, from the top of the repository:
//   cmake --build build --target genusermenu && build/tools/genusermenu data
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "objects/geom.h"
#include "objects/sttxt.h"
#include "project/objfactory.h"
#include "project/imagepagerecords.h"
#include "project/projcontainer.h"
#include "project/usermenufile.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <vector>

namespace {

struct Text {
    int X, Y, W, H;
    const char* Line;
};

struct Frame {
    int X0, Y0, X1, Y1;
};

struct Screen {
    std::vector<Text> Texts;
    std::vector<Frame> Frames;
};

const gfx::Font kMenuFont{QStringLiteral("Small Fonts"), 7};

// Object records of one screen, in panel pixels.
std::vector<std::uint8_t> ScreenStream(const Screen& screen)
{
    THmPageData page;
    // Editor pixels: panel pixels times the pixel scale and the page's zoom.
    const int gw = Gorm().GridWidth * page.Zoom, gh = Gorm().GridHeight * page.Zoom;
    for (const Text& t : screen.Texts) {
        std::unique_ptr<TKaObj> obj = prj::CreateObj(page, otStaticText);
        obj->SetBounds(t.X * gw, t.Y * gh, t.W * gw, t.H * gh);
        obj->Bmp.SetSize(t.W * Gorm().GridWidth, t.H * Gorm().GridHeight);
        obj->SetObjFrame(0); // the frames are shapes of their own
        static_cast<TStTxt&>(*obj).SetStatic_Txt({QString::fromLatin1(t.Line)}, kMenuFont);
        page.Objects.push_back(std::move(obj));
    }
    for (const Frame& f : screen.Frames) {
        std::unique_ptr<TKaObj> obj = prj::CreateObj(page, otShape);
        static_cast<TGeom&>(*obj).ObjGeomSet(gtRectangle, {}, f.X0 * gw, f.Y0 * gh, f.X1 * gw, f.Y1 * gh);
        obj->BmpRePaint();
        page.Objects.push_back(std::move(obj));
    }
    // The panel reads a user-menu screen as it reads the boot screen: the
    // image page's records, static texts zero-terminated.
    std::vector<std::uint8_t> out;
    const prj::ImageWriteResult r = prj::WriteImageObjRecs(prj::ObjPointers(page.Objects), out, 0);
    out.resize(r.Outcome.Ok && r.Refused == 0 ? r.End : 0);
    return out;
}

bool WriteMenu(const QString& dataFolder, int model, const std::vector<Screen>& screens)
{
    ResetGorm();
    ResetKaType();
    TProjectModel& g = Gorm();
    g.AppPath = dataFolder;
    g.UserPath = dataFolder; // the file goes where the program ships it
    g.PlcType = 87;
    g.MmiType = std::int16_t(model);
    g.FileVersion = g.CurVersion;
    if (!KaType().LoadModelData()) {
        std::fprintf(stderr, "the model data of panel model %d cannot be read\n", model);
        return false;
    }
    for (const Screen& screen : screens) {
        auto rec = std::make_unique<PgDataStr>();
        rec->Data = ScreenStream(screen);
        g.UserMenuRecs.push_back(std::move(rec));
    }
    const ka::Result r = prj::WriteWholeFile(prj::UserMenuSavePath(model), prj::UserMenuFileBytes());
    if (!r)
        std::fprintf(stderr, "%s\n", qPrintable(r.Error));
    return r.Ok;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: genusermenu DATA-FOLDER\n");
        return 2;
    }
    const QString data = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + u'/';

    // 128 x 64 panel pixels.
    const std::vector<Screen> wide = {
        {{{4, 2, 120, 10, "SYSTEM MENU"}, {8, 16, 112, 10, "1 Contrast"}, {8, 28, 112, 10, "2 Clock"},
          {8, 40, 112, 10, "3 Link"}, {8, 52, 112, 10, "4 Exit"}},
         {{0, 0, 127, 13}}},
        {{{4, 2, 120, 10, "CONTRAST"}, {8, 40, 112, 10, "Up/Down: set"}}, {{0, 0, 127, 13}, {8, 20, 119, 32}}},
        {{{4, 2, 120, 10, "CLOCK"}, {8, 20, 112, 10, "Date 00-00-00"}, {8, 32, 112, 10, "Time 00:00:00"}},
         {{0, 0, 127, 13}}},
        {{{4, 2, 120, 10, "LINK"}, {8, 20, 112, 10, "Station 1"}, {8, 32, 112, 10, "9600,E,7,1"}},
         {{0, 0, 127, 13}}},
    };
    // 128 x 32 panel pixels.
    const std::vector<Screen> narrow = {
        {{{4, 1, 120, 10, "SYSTEM MENU"}, {4, 14, 120, 8, "1 Contrast 2 Clock"}, {4, 23, 120, 8, "3 Link 4 Exit"}},
         {{0, 0, 127, 11}}},
        {{{4, 1, 120, 10, "CONTRAST"}}, {{0, 0, 127, 11}, {8, 16, 119, 28}}},
        {{{4, 1, 120, 10, "CLOCK"}, {4, 14, 120, 8, "00-00-00 00:00"}}, {{0, 0, 127, 11}}},
    };
    return WriteMenu(data, 0, wide) && WriteMenu(data, 1, narrow) ? 0 : 1;
}
