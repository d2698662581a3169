// New objects from the factory carry the project's defaults.
#include "model/devicefixture.h"
#include "model/projectmodel.h"
#include "objects/actbmp.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kabtn.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kapage.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/light.h"
#include "objects/msgtxt.h"
#include "objects/sttxt.h"
#include "objects/vrgbmp.h"
#include "project/objfactory.h"

#include <gtest/gtest.h>

namespace {

// Checks the defaults that the object factory puts into new objects: device reference, port,
// station, scale, font, note and picture size. The fixture loads a controller with word and bit
// devices and sets port 0 and station 7. Tests change the project globals first and create
// afterwards, since the factory takes its defaults from them at creation. Make goes through the
// same factory and returns the concrete class, and TearDown resets the globals so that no slave
// mode or grid size reaches the next test.
class ObjFactory : public ::testing::Test {
protected:
    void SetUp() override
    {
        devfix::Load(devfix::kGeneral); // default word D0 at 0x1000, bit M0 at 0x800
        Gorm().DefPort = 0;
        Gorm().DefStation = 7;
    }
    void TearDown() override
    {
        ResetGorm();
        ResetKaType();
    }

    // Creates an object through the factory and hands it back as its concrete class T. A different
    // class fails the test and gives null.
    template <typename T>
    std::unique_ptr<T> Make(TKaObjType type)
    {
        std::unique_ptr<TKaObj> obj = prj::CreateObj(page_, type);
        auto* typed = dynamic_cast<T*>(obj.get());
        EXPECT_NE(typed, nullptr) << type;
        if (!typed)
            return nullptr;
        // Ownership moves to the typed pointer. The release comes after the class check, so on a
        // mismatch obj still owns the object and frees it.
        obj.release();
        return std::unique_ptr<T>(typed);
    }

    THmPageData page_;
};

} // namespace

TEST_F(ObjFactory, CodesThatNameNoObjectGiveNothing)
{
    // Unknown codes, negative ones included, must give null.
    for (TKaObjType code : {0, 22, -1, 1000, 1003})
        EXPECT_EQ(prj::CreateObj(page_, code), nullptr) << code;
    // Every code in this range must yield an object that reports the same code and starts
    // unselected.
    for (TKaObjType code = otStaticText; code <= otBitLampWithValue; ++code) {
        const auto obj = prj::CreateObj(page_, code);
        ASSERT_NE(obj, nullptr) << code;
        EXPECT_EQ(obj->ObjType, code);
        EXPECT_FALSE(obj->Selected());
    }
}

TEST_F(ObjFactory, ControllersWithoutBitDevicesGetWordReferences)
{
    struct Case {
        std::int16_t plcType;
        bool bits;
    };
    // 44 and 45 are neighbours with different answers, so a plain range test on the controller
    // number would have to end exactly there.
    for (const Case c : {Case{87, true}, Case{4, false}, Case{6, false}, Case{41, false}, Case{44, false},
             Case{45, true}}) {
        SCOPED_TRACE(c.plcType);
        // Only the controller number changes; the loaded device table stays, so both D0 and M0 can
        // still be named and the choice between them rests on the number.
        Gorm().PlcType = c.plcType;
        EXPECT_EQ(prj::AllowBitLamp(), c.bits);
        const std::uint8_t mode = c.bits ? kStateFromBit : kStateFromValue;
        const std::uint32_t addr = c.bits ? 0x800 : 0x1000;
        const QString text = c.bits ? "M0" : "D0";
        auto act = Make<TActBmp>(otMultiStatePicture);
        auto msg = Make<TMsgTxt>(otMessageText);
        auto light = Make<TLight>(otLamp);
        // The device fields are reached through the shared base, while StateMode is read from each
        // concrete class.
        for (auto [gotMode, ref] : {std::pair{act->StateMode, static_cast<TDevRefFields*>(act.get())},
                 std::pair{msg->StateMode, static_cast<TDevRefFields*>(msg.get())},
                 std::pair{light->StateMode, static_cast<TDevRefFields*>(light.get())}}) {
            EXPECT_EQ(gotMode, mode);
            EXPECT_EQ(ref->DevAddr, addr);
            EXPECT_EQ(ref->DevText, text);
            EXPECT_EQ(ref->Station, 7);
        }
        auto btn = Make<TKaBtn>(otButton);
        EXPECT_EQ(btn->WriteAddr, addr);
        EXPECT_EQ(btn->WriteText, text);
        // With bit devices the button sets a bit and has two states. Without them it becomes a
        // value input with one state, whose 65535 is the largest unsigned 16-bit value and fills
        // the five digits.
        if (c.bits) {
            EXPECT_EQ(btn->BtnKind, bkSetOn);
            EXPECT_EQ(btn->TotalState, 2);
        } else {
            EXPECT_EQ(btn->BtnKind, bkInputValue);
            EXPECT_EQ(btn->TotalState, 1);
            EXPECT_EQ(btn->IntDigits, 5);
            EXPECT_EQ(btn->DecDigits, 0);
            EXPECT_EQ(btn->Is32Bit, 0);
            EXPECT_EQ(btn->KindVal1, 65535u);
            EXPECT_EQ(btn->KindVal2, 0u);
        }
    }
}

TEST_F(ObjFactory, ThePanelsOwnMemoryWhenItIsTheSlaveOnTheDefaultPort)
{
    struct Case {
        bool com1Slave, com2Slave;
        std::uint32_t addr;
        const char* text;
        bool panelMem;
    };
    // With COM2 as the default port, the second flag alone decides: slave mode there selects the
    // panel's own memory, otherwise the controller's default word is used.
    const Case cases[] = {
        {false, true, 0x30000, "@V0", true},
        {true, true, 0x30000, "@V0", true},
        {true, false, 0x1000, "D0", false}, // COM1's slave mode does not matter on COM2
        {false, false, 0x1000, "D0", false},
    };
    Gorm().DefPort = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Gorm().Com1Slave = c.com1Slave;
        Gorm().Com2Slave = c.com2Slave;
        // Created after the flags are set, because the defaults are fixed at creation.
        auto val = Make<TKaVal>(otNumericDisplay);
        EXPECT_EQ(val->DevAddr, c.addr);
        EXPECT_EQ(val->DevText, c.text);
        EXPECT_EQ(val->PanelMem, c.panelMem);
        EXPECT_EQ(val->Port, 1);
        EXPECT_EQ(val->Station, 7);

        auto xy = Make<TKaXyCurve>(otXYCurve);
        EXPECT_EQ(xy->PanelMem, c.panelMem); // the curve's own flag
        EXPECT_EQ(xy->DevAddr, c.addr);
    }
    // The last case left this flag off. A bit lamp takes the panel's first bit, @B0 at address 0,
    // where a word kind takes @V0 at 0x30000.
    Gorm().Com2Slave = true;
    auto lamp = Make<TKaDevBmp>(otBitLamp);
    EXPECT_EQ(lamp->DevText, "@B0");
    EXPECT_EQ(lamp->DevAddr, 0u);
}

TEST_F(ObjFactory, InputKindsSetEveryPortButOnlyTheWriteAddress)
{
    Gorm().DefPort = 1;
    Gorm().Com2Slave = true;
    auto input = Make<TKaGetVal>(otNumericInput);
    auto btn = Make<TKaBtn>(otButton);
    // Both classes share a base with three references: write, read and call.
    for (TTriDevRefFields* r : {static_cast<TTriDevRefFields*>(input.get()), static_cast<TTriDevRefFields*>(btn.get())}) {
        EXPECT_EQ(r->WritePort, 1);
        EXPECT_EQ(r->ReadPort, 1);
        EXPECT_EQ(r->CallPort, 1);
        EXPECT_EQ(r->WriteStation, 7);
        EXPECT_EQ(r->ReadStation, 7);
        EXPECT_EQ(r->CallStation, 7);
        EXPECT_TRUE(r->WritePanelMem);
        // Read and call get a port and a station but no address or text, so they stay unset until
        // something assigns them.
        EXPECT_EQ(r->ReadAddr, ka::kNoDevAddr);
        EXPECT_EQ(r->CallAddr, ka::kNoDevAddr);
        EXPECT_TRUE(r->ReadText.isEmpty());
        EXPECT_TRUE(r->CallText.isEmpty());
    }
    // The input writes a word and the button a bit, hence the different panel devices.
    EXPECT_EQ(input->WriteText, "@V0");
    EXPECT_FALSE(input->ReadPanelMem); // only a button sets the flag of all three
    EXPECT_FALSE(input->CallPanelMem);
    EXPECT_EQ(btn->WriteText, "@B0");
    EXPECT_TRUE(btn->ReadPanelMem);
    EXPECT_TRUE(btn->CallPanelMem);
}

TEST_F(ObjFactory, ZoomDotSizeVersionFontAndNotes)
{
    // Width and height differ so that swapping the two dot sizes would fail the checks below.
    Gorm().GridWidth = 2;
    Gorm().GridHeight = 3;
    Gorm().FileVersion = 110;
    Gorm().Font.Name = QStringLiteral("Main Font");
    // The list is long enough for the highest index used here, 91. Texts unlike the English ones
    // show that the notes come from this list.
    Gorm().MsgList = QStringList(100, QString());
    Gorm().MsgList[36] = QStringLiteral("Texte statique");
    Gorm().MsgList[91] = QStringLiteral("Saisie");
    Gorm().MsgList[43] = QStringLiteral("Barre");
    page_.Zoom = 4;
    page_.PageNo = 5;
    for (TKaObjType code = otStaticText; code <= otBitLampWithValue; ++code) {
        SCOPED_TRACE(code);
        const auto obj = prj::CreateObj(page_, code);
        // The object takes its size factor from the page's zoom, while the dot sizes come from the
        // project's grid.
        EXPECT_EQ(obj->ObjSize, 4);
        EXPECT_EQ(obj->DotWidth, 2); // also for the kinds whose picture is not scaled
        EXPECT_EQ(obj->DotHeight, 3);
        EXPECT_EQ(obj->DataVersion, 110);
        EXPECT_EQ(obj->Bmp.canvas().font.Name, "Main Font");
    }
    EXPECT_EQ(prj::CreateObj(page_, otStaticText)->NoteText, "Texte statique");
    EXPECT_EQ(prj::CreateObj(page_, otNumericInput)->NoteText, "Saisie");
    // Kinds whose constructor leaves the name empty are named too, so the
    // status bar never shows a bare position.
    EXPECT_EQ(prj::CreateObj(page_, otBarGraph)->NoteText, "Barre");
    // A page object starts out with the number of the page it is created on.
    EXPECT_EQ(Make<TKaPage>(otPage)->PageNumber, 5);
}

TEST_F(ObjFactory, LampPicturesGrowByThePixelScale)
{
    Gorm().GridWidth = 2;
    Gorm().GridHeight = 2;
    // The constructors' pictures at panel resolution; the value-range
    // picture's is drawn, the bit lamps' blank.
    const TKaDevBmp lamp;
    const TKaAdvDevBmp advLamp;
    const TVrgBmp range;
    const std::pair<TKaObjType, const TKaObj*> kinds[] = {
        {otBitLamp, &lamp}, {otBitLampWithValue, &advLamp}, {otValueRangePicture, &range}};
    for (auto [code, plain] : kinds) {
        SCOPED_TRACE(code);
        ASSERT_EQ(plain->Bmp.Width(), 16);
        ASSERT_EQ(plain->Bmp.Height(), 16);
        const auto grown = prj::CreateObj(page_, code);
        ASSERT_EQ(grown->Bmp.Width(), 32);
        ASSERT_EQ(grown->Bmp.Height(), 32);
        // With a grid of 2 each source pixel becomes a 2 by 2 block: pixel (5, 3) of the grown
        // picture must equal (2, 1) of the plain one.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(grown->Bmp.Pixel(x, y), plain->Bmp.Pixel(x / 2, y / 2)) << x << "," << y;
    }
    // Shows that the value-range picture holds both black and other pixels. On a blank picture the
    // comparison above would pass with any mapping of pixels.
    ASSERT_TRUE(range.Bmp.IsBlack(0, 0));
    ASSERT_FALSE(range.Bmp.IsBlack(1, 1));
    // Scaled only: the picture grows and the new area stays white.
    const TKaVal val;
    const auto scaled = prj::CreateObj(page_, otNumericDisplay);
    EXPECT_EQ(scaled->Bmp.Width(), val.Bmp.Width() * 2);
    EXPECT_EQ(scaled->Bmp.Height(), val.Bmp.Height() * 2);
    const TActBmp act;
    const auto kept = prj::CreateObj(page_, otMultiStatePicture);
    // The multi-state picture keeps its constructor's width although the grid is 2.
    EXPECT_EQ(kept->Bmp.Width(), act.Bmp.Width());
}
