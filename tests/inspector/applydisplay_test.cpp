// The writers of the kinds that show a value, a picture or a clock: what an
// edited row changes in the object, and what it leaves.
#include "fillfixture.h"
#include "objects/cirmeter.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kaval.h"
#include "objects/metrol.h"
#include "objects/rtc.h"
#include "objects/scale.h"
#include "objects/stbmp.h"
#include "objects/valuetext.h"

#include <QFile>
#include <QTemporaryDir>

using namespace testing_fill;

TEST_F(FillTest, NumericDisplayTypeChangeResetsTheDigits)
{
    struct Case {
        int Choice; // of the type row
        int Is32; // of the width row
        std::uint8_t ValType, Is32Bit, IntDigits;
    };
    // From a signed 16-bit display of 7 digits and 2 decimals.
    for (const Case c : {Case{2, 0, dtHex, 0, 4}, Case{3, 1, dtBcd, 1, 8}, Case{0, 1, dtUnsigned, 1, 10},
                         Case{6, 1, dtFloat, 0, 7}, Case{5, 1, dtBinary, 0, 7}}) {
        SCOPED_TRACE(c.Choice);
        auto obj = Make(otNumericDisplay);
        auto& v = dynamic_cast<TKaVal&>(*obj);
        v.ValType = dtSigned;
        v.IntDigits = 7;
        v.DecDigits = 2;
        Fill(v);
        Choose(13, c.Choice);
        Choose(14, c.Is32);
        Enter(15, 3);
        Enter(16, 1);
        Apply();
        EXPECT_EQ(v.ValType, c.ValType);
        EXPECT_EQ(v.Is32Bit, c.Is32Bit);
        EXPECT_EQ(v.IntDigits, c.IntDigits);
        EXPECT_EQ(v.DecDigits, 0);
    }
}

TEST_F(FillTest, NumericDisplayKeepsItsDigitsTypeAndModeWhereNoRowSaysOtherwise)
{
    auto obj = Make(otNumericDisplay);
    auto& v = dynamic_cast<TKaVal&>(*obj);
    v.ValType = dtUnsigned;
    v.IntDigits = 5;
    Fill(v);
    Enter(15, 4);
    Enter(16, 2);
    Apply();
    EXPECT_EQ(v.IntDigits, 4);
    EXPECT_EQ(v.DecDigits, 2);

    // Leading zeros: a hidden row keeps a flashing display flashing; a
    // shown one with choice 0 makes it plain.
    v.DispMode = 1;
    Fill(v);
    RowOf<TPropComboTxt>(12).SetVisible(false);
    Apply();
    EXPECT_EQ(v.DispMode, 1);
    Fill(v);
    Apply();
    EXPECT_EQ(v.DispMode, 0);

    // An octal display shows the floating-point entry's index; it stays octal.
    v.ValType = dtOctal;
    Fill(v);
    Apply();
    EXPECT_EQ(v.ValType, dtOctal);

    // A binary display's bits are not in a row.
    v.ValType = dtBinary;
    v.IntDigits = 12;
    Fill(v);
    Apply();
    EXPECT_EQ(v.IntDigits, 12);
}

TEST_F(FillTest, BitLampWithValueSwitchingToAWordTakesTheDefaultWord)
{
    auto obj = Make(otBitLampWithValue);
    auto& lamp = dynamic_cast<TKaAdvDevBmp&>(*obj);
    lamp.DevAddr = 0x805;
    lamp.DevCode = 3;
    Fill(lamp);
    Choose(9, 1);
    Type(6, QStringLiteral("D77"));
    Apply();
    EXPECT_EQ(lamp.WordMode, 0x10);
    EXPECT_EQ(lamp.DevAddr, KaType().DefaultWordAddr);
    EXPECT_EQ(lamp.DevText, QStringLiteral("D0"));
    EXPECT_EQ(lamp.DevCode, 0);

    // A word lamp hides the shown state and pictures: each apply sets them to 0.
    lamp.BitNo = 5;
    lamp.OnBmp = 7;
    lamp.OffBmp = 8;
    Fill(lamp);
    RowOf<TPropComboVal>(10).SetVisible(false);
    Apply();
    EXPECT_EQ(lamp.BitNo, 0);
    EXPECT_EQ(lamp.CurPt, 0);
    EXPECT_EQ(lamp.OnBmp, 0);
    EXPECT_EQ(lamp.OffBmp, 0);

    Fill(lamp);
    Choose(9, 0);
    Apply();
    EXPECT_EQ(lamp.WordMode, 0);
    EXPECT_EQ(lamp.DevAddr, KaType().DefaultBitAddr);
    EXPECT_EQ(lamp.DevText, KaType().DefaultBitText);
}

TEST_F(FillTest, ScaleDirectionIsTwoNibbles)
{
    auto obj = Make(otScale);
    auto& scale = dynamic_cast<TScale&>(*obj);
    scale.ScaleDir = 0x13;
    Fill(scale);
    Choose(5, 0);
    Choose(6, 2);
    Apply();
    EXPECT_EQ(scale.ScaleDir, 0x02);
}

TEST_F(FillTest, ClockSourceSteps)
{
    Gorm().DefStation = 4;
    Gorm().DefPort = 1;
    auto obj = Make(otClock);
    auto& clock = dynamic_cast<TRtc&>(*obj);
    clock.TimeType = 0x21; // no reference, weekday
    clock.DevAddr = ka::kNoDevAddr;
    Fill(clock);
    EXPECT_FALSE(RowOf<TPropText>(6).IsVisible());
    Choose(12, 0);
    Choose(13, 1);
    Apply();
    EXPECT_EQ(clock.TimeType, 0x01);
    EXPECT_EQ(clock.DevAddr, KaType().DefaultWordAddr);
    EXPECT_EQ(clock.DevText, KaType().DefaultWordText);
    EXPECT_EQ(clock.Station, 4);
    EXPECT_EQ(clock.Port, 1);

    // The controller's clock; then back to no reference, whose address row
    // is hidden.
    Fill(clock);
    Choose(12, 1);
    Apply();
    EXPECT_EQ(clock.TimeType, 0x11);
    Fill(clock);
    Choose(12, 0);
    Choose(13, 0);
    Apply();
    EXPECT_EQ(clock.TimeType, 0x21);
    Fill(clock);
    Apply();
    EXPECT_EQ(clock.DevAddr, ka::kNoDevAddr);
    EXPECT_EQ(clock.DevText, QString());
}

TEST_F(FillTest, UnitSymbolTypeChangeResetsThePicture)
{
    auto obj = Make(otUnitSymbol);
    auto& unit = dynamic_cast<TMetrol&>(*obj);
    Fill(unit);
    PickPicture(6, 2);
    Apply();
    EXPECT_EQ(unit.MetrolIndex, 2);
    Fill(unit);
    Choose(5, 3);
    PickPicture(6, 1);
    Apply();
    EXPECT_EQ(unit.MetrolType, 3);
    EXPECT_EQ(unit.MetrolIndex, 0);
}

TEST_F(FillTest, StaticPictureLoadsOnlyAPictureFileThatIsThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("tank.png"));
    ASSERT_TRUE(SaveBlackPicture(picture, 12, 6));
    const QString empty = dir.filePath(QStringLiteral("empty.png"));
    const QString text = dir.filePath(QStringLiteral("note.png"));
    {
        QFile e(empty);
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
        QFile t(text);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("not a picture");
    }

    auto obj = Make(otStaticPicture);
    auto& st = dynamic_cast<TStBmp&>(*obj);
    st.SetWidth(st.Bmp.Width());
    st.SetHeight(st.Bmp.Height());
    // Read back from the project: no file, so only position and size change.
    Fill(st);
    const std::vector<std::uint8_t> pixels = st.BmpData();
    Enter(1, 5);
    Apply();
    EXPECT_EQ(st.Left(), 5);
    EXPECT_EQ(st.BmpData(), pixels);

    for (const QString& bad : {dir.filePath(QStringLiteral("missing.png")), empty, text, dir.path()}) {
        SCOPED_TRACE(bad.toStdString());
        Fill(st);
        PickFile(5, bad);
        Apply();
        EXPECT_EQ(st.FileName, QString());
        EXPECT_EQ(st.BmpData(), pixels);
    }

    Fill(st);
    PickFile(5, picture);
    Apply();
    EXPECT_EQ(st.FileName, picture);
    EXPECT_EQ(st.Bmp.Width(), 12);
    EXPECT_EQ(st.Bmp.Height(), 6);
}

TEST_F(FillTest, DecimalsNeverExceedTheDigitsAndHexadecimalHasNone)
{
    auto obj = Make(otCircularMeter);
    auto& meter = dynamic_cast<TCirMeter&>(*obj);
    meter.ValType = dtUnsigned;
    meter.IntDigits = 5;
    meter.DecDigits = 4;
    Fill(meter);
    Enter(14, 3);
    Apply();
    EXPECT_EQ(meter.IntDigits, 3);
    EXPECT_EQ(meter.DecDigits, 3);

    meter.ValType = dtHex;
    meter.DecDigits = 2;
    Fill(meter);
    Apply();
    EXPECT_EQ(meter.DecDigits, 0);
}
