// The picture and lamp dialog's logic: loading the three modes, counts and
// order, pictures, the state table's reach, and OK with its checks and
// write-back.
#include "dialogfixture.h"
#include "dialogs/bmpsetlogic.h"
#include "model/msgno.h"
#include "objects/actbmp.h"
#include "objects/light.h"
#include "objects/valuetext.h"
#include "project/objfactory.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using dlg::kPass;
using dlg::TBmpSetLogic;
using dlg::TEditKey;
using dlg::TStateSource;

namespace {

// A new object of the kind as the page makes it, the page's current one.
template <typename T>
T& NewObj(dlgfix::Host& host, TKaObjType type)
{
    // The factory hands back a base pointer; the cast gives the tests the concrete type they read
    // fields from.
    std::unique_ptr<TKaObj> obj = prj::CreateObj(host.Page, type);
    auto* typed = dynamic_cast<T*>(obj.get());
    EXPECT_NE(typed, nullptr);
    // Away from the page's corner, where it was drawn.
    obj->SetLeft(8);
    obj->SetTop(8);
    // The typed pointer below takes over the object, so the base pointer has to let go or it would
    // be deleted twice. The host then owns it.
    obj.release();
    return host.Put(std::unique_ptr<T>(typed));
}

// A lamp reading D12 by value: falling values, each state its text and a
// picture as wide as its number + 1.
TLight& ValueLamp(dlgfix::Host& host, std::uint8_t order, std::vector<std::uint32_t> values)
{
    TLight& l = NewObj<TLight>(host, otLamp);
    // The count comes first, as the loop below writes StateTexts and StatePics by index and relies
    // on their size. It has to fit in a byte.
    l.SetStateNum(std::uint8_t(values.size()));
    l.StateMode = 0x10;
    l.RangeOrder = order;
    l.StateVals = values;
    for (std::size_t j = 0; j < values.size(); ++j) {
        // Text and width tie each entry to its value: {100, 50, 0} gives "t100" at width 1, "t50"
        // at 2 and "t0" at 3. A list turned round without the others then shows up.
        l.StateTexts[j] = TTextItem(QStringLiteral("t%1").arg(values[j]));
        l.StatePics[j] = gfx::Bitmap(int(j) + 1, 3);
    }
    l.DevAddr = 0x1000 + 12;
    l.CurPt = 0;
    return l;
}

// Widths the tests pin: one pixel a character, 100 more in the font "Wide".
class FakeWidths {
public:
    FakeWidths()
    {
        // The measure is global, so the one in place is kept and put back at the end of the test.
        // Real font metrics differ between machines, and a check at an exact pixel limit needs
        // fixed ones.
        previous_ = gfx::SetTextWidthMeasure([](const gfx::Font& font, const QString& text) {
            return int(text.size()) + (font.Name == QStringLiteral("Wide") ? 100 : 0);
        });
    }
    ~FakeWidths() { gfx::SetTextWidthMeasure(previous_); }

private:
    gfx::TextWidthMeasure previous_;
};

QString Picture(const QTemporaryDir& dir, int w, int h)
{
    // The width must be at least 3, since three pixels of the first row are set below.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    // Mid grey, pure red and pure blue on black probe where the conversion to two colours draws
    // its line.
    image.setPixel(0, 0, qRgb(128, 128, 128));
    image.setPixel(1, 0, qRgb(255, 0, 0));
    image.setPixel(2, 0, qRgb(0, 0, 255));
    // The size is part of the name, so pictures of different sizes in one folder do not overwrite
    // each other.
    const QString path = dir.filePath(QStringLiteral("p%1x%2.bmp").arg(w).arg(h));
    EXPECT_TRUE(image.save(path));
    return path;
}

::testing::AssertionResult Stored(TBmpSetLogic& l)
{
    // Wraps the result so that a failed ASSERT_TRUE prints the error text.
    const ka::Result r = l.Store();
    if (r)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.Error.toStdString();
}

} // namespace

TEST(BmpSetLogic, LoadsValueModeInTheChosenOrderAndTurnsTheListsRound)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TLight& lamp = ValueLamp(host, 1, {100, 50, 0});
    lamp.Station = 5;
    // The constructor takes the object, and FormShow then loads the fields, so it comes before any
    // other call.
    TBmpSetLogic l(lamp);
    l.FormShow();
    EXPECT_EQ(l.C.Mode, TStateSource::Value);
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("D12"));
    EXPECT_EQ(l.Ref.RefStation, 5);
    EXPECT_EQ(l.C.Order, 1);
    EXPECT_TRUE(l.C.OrderVisible);
    // Order 1 shows the stored 100, 50, 0 turned round, and texts and pictures turn with the
    // values: row 0 has "t0" and the width 3 of the object's last entry.
    EXPECT_EQ(l.Rows.RangeTexts, (QStringList{"0", "50", "100"}));
    EXPECT_EQ(l.Rows.TextItems[0].text, QStringLiteral("t0"));
    EXPECT_EQ(l.Rows.PicList[0].Width(), 3);
    EXPECT_EQ(l.C.State, 0);
    EXPECT_EQ(l.C.CompTxt, QStringLiteral("0"));
    EXPECT_EQ(l.C.BmpTxt, QStringLiteral("t0"));
    EXPECT_TRUE(l.C.TxtEnabled);

    // The tests stand in for the form: they set the field as the control would and then call its
    // handler.
    l.C.Order = 0;
    l.OrderClick();
    EXPECT_EQ(l.Rows.RangeTexts, (QStringList{"100", "50", "0"}));
    EXPECT_EQ(l.Rows.TextItems[0].text, QStringLiteral("t100"));
    EXPECT_EQ(l.Rows.PicList[0].Width(), 1);
    // The state index stays 0, and the fields are refreshed from the row that is now there.
    EXPECT_EQ(l.C.CompTxt, QStringLiteral("100"));
    EXPECT_EQ(l.C.BmpTxt, QStringLiteral("t100"));

    // Up and Down walk the states; a typed value is kept trimmed and upper-cased.
    EXPECT_EQ(l.CompKey(TEditKey::Down), kPass);
    EXPECT_EQ(l.C.State, 1);
    EXPECT_EQ(l.C.CompTxt, QStringLiteral("50"));
    // Typing accepts any text and stores "4A" in the row of the current state; whether it is a
    // number is decided in Check.
    l.C.CompTxt = QStringLiteral(" 4a ");
    EXPECT_EQ(l.CompKey(TEditKey::Other), kPass);
    EXPECT_EQ(l.Rows.RangeTexts[1], QStringLiteral("4A"));
    l.C.BmpTxt = QStringLiteral("middle");
    EXPECT_EQ(l.TextKey(TEditKey::Other), kPass);
    EXPECT_EQ(l.Rows.TextItems[1], TTextItem(QStringLiteral("middle")));
    // With no state chosen there is no row to write to, so the key is answered with a message and
    // the typed text is dropped.
    l.C.State = -1;
    l.C.CompTxt = QStringLiteral("7");
    EXPECT_EQ(l.CompKey(TEditKey::Other), kMsgStateUnused);
    EXPECT_TRUE(l.C.CompTxt.isEmpty());
    EXPECT_EQ(l.TextClick(), kMsgStateUnused);
}

TEST(BmpSetLogic, ModesCountsAndDefaultDevices)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    auto& pic = NewObj<TActBmp>(host, otMultiStatePicture);
    pic.SetStateNum(3);
    // LSB mode works with 16 states whatever the object holds, so three are filled up to 16 on
    // loading and the added ones have no picture.
    pic.StateMode = 0x20; // LSB with three states
    pic.DevAddr = ka::kNoDevAddr;
    TBmpSetLogic l(pic);
    l.FormShow();
    EXPECT_EQ(l.C.Mode, TStateSource::Lsb);
    EXPECT_EQ(l.Rows.Count(), 16);
    EXPECT_EQ(l.C.RgNumTxt, QStringLiteral("16"));
    EXPECT_EQ(l.Rows.PicList[2].Width(), 16); // the object's own
    EXPECT_TRUE(l.Rows.PicList[3].Empty());
    EXPECT_TRUE(l.C.DevRefTxt.isEmpty()); // an unset address shows nothing
    EXPECT_FALSE(l.C.TxtEnabled);
    EXPECT_FALSE(l.C.FontEnabled);

    // A typed count is put back to 16, as the mode fixes it.
    l.C.RgNumTxt = QStringLiteral("3");
    l.RgNumTyped();
    EXPECT_EQ(l.C.RgNumTxt, QStringLiteral("16"));

    // Value mode on an unset address: the controller's default word device.
    l.ValClick();
    EXPECT_EQ(l.C.DevRefTxt, KaType().DefaultWordText);
    EXPECT_FALSE(l.C.DevRefTxt.isEmpty());
    EXPECT_EQ(l.C.ValType, 0);
    EXPECT_EQ(l.C.Order, 0);
    // Counts are kept in 1 to 255: 300 becomes 255, a step up from there wraps to 1 and a step
    // down wraps back.
    l.C.RgNumTxt = QStringLiteral("300");
    l.RgNumTyped();
    EXPECT_EQ(l.Rows.Count(), 255);
    EXPECT_EQ(l.C.RgNumTxt, QStringLiteral("255"));
    l.RgNumStep(true);
    EXPECT_EQ(l.Rows.Count(), 1);
    l.RgNumStep(false);
    EXPECT_EQ(l.Rows.Count(), 255);
    // Text that is no number restores the present count, whereas 0 is a number and is raised to 1.
    l.C.RgNumTxt = QStringLiteral("x");
    l.RgNumTyped();
    EXPECT_EQ(l.C.RgNumTxt, QStringLiteral("255"));
    l.C.RgNumTxt = QStringLiteral("0");
    l.RgNumTyped();
    EXPECT_EQ(l.Rows.Count(), 1);
    // Rows cut off by a smaller count are gone, so growing again from 1 to 2 gives a blank state
    // and not the earlier one.
    l.RgNumStep(true); // a new state: "0", no text, no picture
    EXPECT_EQ(l.Rows.RangeTexts[1], QStringLiteral("0"));
    EXPECT_TRUE(l.Rows.TextItems[1].text.isEmpty());
    EXPECT_TRUE(l.Rows.PicList[1].Empty());

    // Bit mode: two states and the default bit device; with panel memory
    // the panel's own devices and their first numbers.
    l.BitClick();
    EXPECT_EQ(l.Rows.Count(), 2);
    EXPECT_FALSE(l.C.RgNumEnabled);
    // No value type is selected, as a bit has none.
    EXPECT_EQ(l.C.ValType, -1);
    EXPECT_EQ(l.C.DevRefTxt, KaType().DefaultBitText);
    // The panel memory flag belongs to the reference and is read at the next change of mode, which
    // then picks a default from the panel's devices.
    l.Ref.RefPanelMem = true;
    l.ValClick();
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("@V0"));
    l.BitClick();
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("@B0"));
    // The step is ignored in bit mode, where the count stays 2.
    l.RgNumStep(true);
    EXPECT_EQ(l.Rows.Count(), 2);
}

TEST(BmpSetLogic, PicturesAreCutBlackAndWhiteAndNeedAState)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    QTemporaryDir dir;
    TLight& lamp = ValueLamp(host, 0, {9, 5});
    TBmpSetLogic l(lamp);
    l.FormShow();
    // Pictures are loaded into the current state, so all checks below look at row 1.
    l.C.State = 1;
    ASSERT_TRUE(l.LoadPicture(Picture(dir, 40, 20)));
    EXPECT_EQ(l.PictureSizeText(1), QStringLiteral("[ 40 x 20 ]"));
    const gfx::Bitmap& p = l.Rows.PicList[1];
    // Grey 128 turns white, yet red and blue turn black although one channel is at 255, so the
    // strongest channel alone does not decide.
    EXPECT_EQ(p.Pixel(0, 0), gfx::clWhite); // grey 128
    EXPECT_EQ(p.Pixel(1, 0), gfx::clBlack); // pure red
    EXPECT_EQ(p.Pixel(2, 0), gfx::clBlack); // pure blue
    EXPECT_EQ(p.Pixel(3, 0), gfx::clBlack);

    ASSERT_TRUE(l.LoadPicture(Picture(dir, 300, 90))); // cut to the 128 x 64 screen
    EXPECT_EQ(l.PictureSizeText(1), QStringLiteral("[ 128 x 64 ]"));

    // A file that is no picture names itself and changes nothing.
    const QString junk = dir.filePath(QStringLiteral("junk.bmp"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file starts with the BM mark of a bitmap but has no usable header, so a look at the
    // first two bytes is not enough to accept it.
    f.write("BMnot really");
    f.close();
    const ka::Result r = l.LoadPicture(junk);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.Error.contains(junk));
    // The picture from the step before is still there at its full width.
    EXPECT_EQ(l.Rows.PicList[1].Width(), 128);

    EXPECT_EQ(l.ClearPicture(), kPass);
    EXPECT_TRUE(l.PictureSizeText(1).isEmpty());
    // Without a chosen state neither clearing nor loading has a target. The file in the last call
    // is valid, so its failure comes from the state.
    l.C.State = -1;
    EXPECT_EQ(l.ClearPicture(), kMsgStateCountNotSet);
    EXPECT_FALSE(l.LoadPicture(Picture(dir, 4, 4)));
}

TEST(BmpSetLogic, TheStateTableTakesColumnsPerObjectAndMode)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TLight& lamp = ValueLamp(host, 0, {9, 5});
    TBmpSetLogic l(lamp);
    l.FormShow();
    EXPECT_TRUE(l.TableAllowed());
    // The view mode is shared by the whole program, so it is set to 3 again before the test goes
    // on.
    Gorm().ViewMode = 1;
    EXPECT_FALSE(l.TableAllowed());
    Gorm().ViewMode = 3;
    l.TakeTable({"8", "4"}, {"eight", "four"});
    EXPECT_EQ(l.Rows.RangeTexts, (QStringList{"8", "4"}));
    EXPECT_EQ(l.Rows.TextItems[1], TTextItem(QStringLiteral("four")));
    // State 0 is current, and its fields follow the table at once.
    EXPECT_EQ(l.C.CompTxt, QStringLiteral("8"));
    EXPECT_EQ(l.C.BmpTxt, QStringLiteral("eight"));

    l.BitClick(); // a bit lamp's table holds only texts
    EXPECT_FALSE(l.TableHasValues());
    // Without values the first column carries the texts and the second list is empty. The values 8
    // and 4 must survive, as the table did not show them.
    l.TakeTable({"off", "on"}, {});
    EXPECT_EQ(l.Rows.TextItems[1].text, QStringLiteral("on"));
    EXPECT_EQ(l.Rows.RangeTexts, (QStringList{"8", "4"}));

    l.C.RgNumTxt = QStringLiteral("1");
    l.ValClick();
    // The typed count takes effect through RgNumTyped, after the change to value mode. With a
    // single state the table is not offered.
    l.C.RgNumTxt = QStringLiteral("1");
    l.RgNumTyped();
    EXPECT_FALSE(l.TableAllowed());
}

TEST(BmpSetLogic, OkChecksInOrder)
{
    // Must stand before the checks run, since the text widths in the cases are counted in its
    // units.
    FakeWidths widths;
    struct Case {
        const char* name;
        TStateSource mode;
        const char* dev;
        // The type and length are indexes of the dialog's boxes, with -1 for nothing selected.
        // Length 1 is the 32-bit choice.
        int type, len, order;
        QStringList values;
        QString font;
        QString text2; // state 2's text
        QString message;
    };
    // The messages are built from the loaded texts. The two about state 2 differ in a space before
    // the number, so they cannot share one string.
    const QString field0 = dlgfix::OrderFault(1, 0);
    const QString state2 = dlgfix::Msg(88) + QStringLiteral(" 2 ") + dlgfix::Msg(5);
    const QString long2 = dlgfix::Msg(88) + QStringLiteral("2 ") + dlgfix::Msg(99);
    const QString wide = QStringLiteral("Wide");
    const QString plain = QStringLiteral("MS Sans Serif");
    const QString x25(25, u'x');
    // In "Wide" 25 letters measure 125 and pass, while 26 measure 126 and fail; the plain font
    // measures the same 26 as 26. Equal neighbours count as ordered, so 100, 100, 50 passes. The
    // signed type puts -5 above -10. The bit case passes with "x" and "y" as values and a text far
    // too wide, as that mode checks neither.
    const Case cases[] = {
        // Device refusals go on with the devices the controller takes there.
        {"empty device", TStateSource::Value, "", 0, 0, 0, {"1", "0", "0"}, plain, {},
         dlgfix::DeviceFaultHead({}, {}) + u'\n'},
        {"bit device by value", TStateSource::Value, "M2", 0, 0, 0, {"1", "0", "0"}, plain, {},
         dlgfix::Msg(53) + QStringLiteral("\n: M2\n")},
        {"word device as bit", TStateSource::Bit, "C5", 0, -1, 0, {"0", "0"}, plain, {},
         dlgfix::Msg(53) + QStringLiteral("\n: C5\n")},
        {"bit device as bit", TStateSource::Bit, "M2", -1, -1, 0, {"x", "y"}, wide, QString(200, u'x'), {}},
        {"word device LSB", TStateSource::Lsb, "D12", 0, 0, 0, {"0", "0", "0"}, plain, {}, {}},
        {"32-bit range", TStateSource::Value, "C200", 0, 0, 0, {"1", "0", "0"}, plain, {}, dlgfix::Msg(104)},
        {"32-bit range 32", TStateSource::Value, "C200", 0, 1, 0, {"1", "0", "0"}, plain, {}, {}},
        {"bad row 2", TStateSource::Value, "D12", 0, 0, 0, {"3", "2", "1x"}, plain, {}, state2},
        {"width 125", TStateSource::Value, "D12", 0, 0, 0, {"3", "2", "1"}, wide, x25, {}},
        {"width 126", TStateSource::Value, "D12", 0, 0, 0, {"3", "2", "1"}, wide, x25 + u'x', long2},
        {"plain font", TStateSource::Value, "D12", 0, 0, 0, {"3", "2", "1"}, plain, x25 + u'x', {}},
        {"equal", TStateSource::Value, "D12", 0, 0, 0, {"100", "100", "50"}, plain, {}, {}},
        {"rising", TStateSource::Value, "D12", 0, 0, 0, {"50", "100", "0"}, plain, {}, field0},
        {"small to large", TStateSource::Value, "D12", 0, 0, 1, {"0", "50", "100"}, plain, {}, {}},
        {"signed", TStateSource::Value, "D12", dtSigned, 0, 0, {"-5", "-10", "-10"}, plain, {}, {}},
        {"signed rising", TStateSource::Value, "D12", dtSigned, 0, 0, {"-10", "-5", "-5"}, plain, {}, field0},
        {"unsigned", TStateSource::Value, "D12", 0, 0, 0, {"65535", "0", "0"}, plain, {}, {}},
    };
    for (const Case& c : cases) {
        // Texts, host and lamp are made anew for each case, so no case inherits a field from the
        // one before.
        dlgfix::Load(dlgfix::kGeneral);
        dlgfix::Host host;
        TLight& lamp = ValueLamp(host, 0, {2, 1, 0});
        TBmpSetLogic l(lamp);
        l.FormShow();
        // The mode is clicked before the fields are set, because the click handlers fill in the
        // device and value type themselves and would overwrite the case's own.
        if (c.mode == TStateSource::Bit)
            l.BitClick();
        else if (c.mode == TStateSource::Lsb)
            l.LsbClick();
        l.C.DevRefTxt = QString::fromLatin1(c.dev);
        l.C.ValType = c.type;
        l.C.ValLen = c.len;
        l.C.Order = c.order;
        l.Rows.RangeTexts = c.values;
        // Only the values were replaced, so Resize brings the texts and pictures to the same count
        // before the last text is set.
        l.Rows.Resize(int(c.values.size()));
        l.Rows.TextItems.back() = TTextItem(c.text2);
        l.TextFont.Name = c.font;
        const QString got = l.Check();
        // An expected message ending in a line break is just the head of the full one, which goes
        // on with a list of devices.
        if (c.message.endsWith(u'\n'))
            EXPECT_TRUE(got.startsWith(c.message)) << c.name << ": " << got.toStdString();
        else
            EXPECT_EQ(got, c.message) << c.name;
    }
}

TEST(BmpSetLogic, OkWritesEachPathAndAFailedOneNothing)
{
    FakeWidths widths;
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TLight& lamp = ValueLamp(host, 0, {2, 1, 0});
    lamp.Port = 0;
    TBmpSetLogic l(lamp);
    l.FormShow();
    // The port changes in the dialog's reference, not in the lamp, so the lamp shows whether
    // anything was written too early.
    l.Ref.RefPort = 1;
    l.C.Order = 1;
    // The lists are turned first and filled afterwards; the other way round the new rows would be
    // turned as well.
    l.OrderClick();
    l.Rows.RangeTexts = {QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("100")};
    l.Rows.PicList[2] = gfx::Bitmap(7, 5);
    l.Rows.TextItems[2] = TTextItem(QStringLiteral("top"));
    l.TextFont.Name = QStringLiteral("Wide");
    // Thirty letters in "Wide" measure 130, above the 125 that fits, so Check has to refuse.
    l.Rows.TextItems[0] = TTextItem(QString(30, u'x'));

    // A refusal writes nothing: not the port, not the font.
    ASSERT_FALSE(l.Check().isEmpty());
    EXPECT_EQ(lamp.Port, 0);
    EXPECT_NE(lamp.Bmp.canvas().font.Name, QStringLiteral("Wide"));

    l.Rows.TextItems[0] = TTextItem(QStringLiteral("low"));
    Gorm().Modified = false;
    // Store is called after Check has returned an empty text, which means no fault.
    ASSERT_EQ(l.Check(), QString());
    ASSERT_TRUE(Stored(l));
    // The rows were 0, 50, 100. The object takes them back falling, so row 2 with its 7-pixel
    // picture and "top" lands at index 0.
    EXPECT_EQ(lamp.StateVals, (std::vector<std::uint32_t>{100, 50, 0}));
    EXPECT_EQ(lamp.RangeOrder, 1);
    EXPECT_EQ(lamp.StateMode, 0x10);
    EXPECT_EQ(lamp.StatePics[0].Width(), 7);
    EXPECT_EQ(lamp.StateTexts[0].text, QStringLiteral("top"));
    EXPECT_EQ(lamp.StateTexts[2].text, QStringLiteral("low"));
    EXPECT_EQ(lamp.Port, 1);
    EXPECT_EQ(lamp.DevAddr, 0x1000u + 12);
    EXPECT_EQ(lamp.Bmp.canvas().font.Name, QStringLiteral("Wide"));
    EXPECT_TRUE(Gorm().Modified);

    // 32-bit: 0x11; LSB: 0x20 and order 0.
    l.C.ValLen = 1;
    ASSERT_EQ(l.Check(), QString());
    ASSERT_TRUE(Stored(l));
    EXPECT_EQ(lamp.StateMode, 0x11);
    // The 32-bit choice made before does not show in the LSB mode byte, and the order goes back to
    // 0.
    l.LsbClick();
    ASSERT_EQ(l.Check(), QString());
    ASSERT_TRUE(Stored(l));
    EXPECT_EQ(lamp.StateMode, 0x20);
    EXPECT_EQ(lamp.RangeOrder, 0);
    EXPECT_EQ(lamp.TotalState, 16);

    // Bit mode keeps the values and the value type.
    lamp.StateVals = {7, 3};
    lamp.SetStateNum(2);
    // Set again after the change of count, so the values are exactly 7 and 3 whatever SetStateNum
    // does to the list.
    lamp.StateVals = {7, 3};
    lamp.ValType = dtHex;
    // The dialog's own rows still come from the LSB step. If Store copied them in bit mode, the 7
    // and 3 checked below would be lost.
    l.BitClick();
    l.C.DevRefTxt = QStringLiteral("M2");
    ASSERT_EQ(l.Check(), QString());
    ASSERT_TRUE(Stored(l));
    EXPECT_EQ(lamp.StateMode, 0);
    EXPECT_EQ(lamp.RangeOrder, 0);
    EXPECT_EQ(lamp.ValType, dtHex);
    EXPECT_EQ(lamp.StateVals, (std::vector<std::uint32_t>{7, 3}));
}

TEST(BmpSetLogic, AMultiStatePictureTakesPicturesInObjectOrder)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    auto& pic = NewObj<TActBmp>(host, otMultiStatePicture);
    TBmpSetLogic l(pic);
    l.FormShow();
    EXPECT_EQ(l.C.Mode, TStateSource::Bit);
    l.ValClick();
    l.C.RgNumTxt = QStringLiteral("3");
    l.RgNumTyped();
    // The third state was just added without a picture as row 2, and turning the lists moves it to
    // row 0.
    l.C.Order = 1;
    l.OrderClick();
    l.Rows.RangeTexts = {QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("100")};
    // Row 2 belongs to value 100, so the 9-pixel picture must arrive at index 0 of the object.
    l.Rows.PicList[2] = gfx::Bitmap(9, 4);
    l.C.DevRefTxt = QStringLiteral("D3");
    ASSERT_EQ(l.Check(), QString());
    ASSERT_TRUE(Stored(l));
    EXPECT_EQ(pic.StateVals, (std::vector<std::uint32_t>{100, 50, 0}));
    EXPECT_EQ(pic.StatePics[0].Width(), 9);
    // The blank state, moved to row 0 by the turn, ends at index 2 beside the value 0.
    EXPECT_TRUE(pic.StatePics[2].Empty());
    EXPECT_EQ(pic.RangeOrder, 1);
}
