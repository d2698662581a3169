// The object setting dialogs of scales, meters, bar graphs, curves, clocks,
// bit lamps, static texts and unit symbols driven offscreen: opened modally
// on the page's current object, filled in, refused with their message and
// the record as it was, OK and Cancel.
#include "common/codepageentry.h"
#include "common/promptscript.h"
#include "dialogdriving.h"
#include "dialogs/curveset.h"
#include "dialogs/devstaset.h"
#include "dialogs/meterset.h"
#include "dialogs/metrolset.h"
#include "dialogs/progbarset.h"
#include "dialogs/rtcset.h"
#include "model/msgno.h"
#include "dialogs/scaleset.h"
#include "dialogs/txtedit.h"
#include "objects/cirmeter.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kaxycurve.h"
#include "objects/metrol.h"
#include "objects/progbar.h"
#include "objects/rtc.h"
#include "objects/scale.h"
#include "objects/sttxt.h"
#include "objects/valuetext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using dlgfix::Choose;
using dlgfix::RecordOf;
using dlgfix::Retype;

// The handler given to script.Modal runs while ui::ExecModal has the dialog open, and its return
// value becomes the result of ExecModal. It therefore has to be queued before the dialog is
// opened.
TEST(ScaleSetDialog, RefusesThenStores)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    auto& scale = dlgfix::NewObj<TScale>(host, otScale);
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TScaleSet&>(d);
        f.show();
        EXPECT_EQ(f.Main_Txt->text(), QString::number(scale.MainDivs));
        f.grab().save(QStringLiteral("/tmp/scaleset.png"));
        // Taken while the dialog is open but before any field is changed, so the comparison after
        // the two refusals covers the whole stored record and not just the limits.
        const std::vector<std::uint8_t> before = RecordOf(scale);
        // One main division is refused with message 56. The next round corrects it to 4 and
        // empties the maximum, so the second OK gets past the divisions and stops at message 58.
        Retype(f.Main_Txt, "1");
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        Retype(f.Main_Txt, "4");
        Retype(f.Max_Txt, "");
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        // The script gathers texts across both clicks, so this checks the order of the messages as
        // well as their wording.
        EXPECT_EQ(script.Texts(), (QStringList{dlgfix::Msg(56), dlgfix::Msg(58)}));
        EXPECT_EQ(RecordOf(scale), before);
        // Both limits are negative with the maximum still above the minimum, which shows that
        // signed limits are accepted and that -10 against -20 counts as ascending.
        Retype(f.Max_Txt, "-10");
        Retype(f.Min_Txt, "-20");
        // The two boxes end up in one byte: side 1 gives the high hex digit and direction 3 the
        // low one, which is the 0x13 expected of ScaleDir below.
        Choose(f.Dir_Box, 3);
        Choose(f.Side_Box, 1);
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    EXPECT_EQ(ui::ExecModal(*std::make_unique<TScaleSet>()), ui::mrOk);
    EXPECT_EQ(scale.ScaleDir, 0x13);
    EXPECT_EQ(scale.MinVal, -20);

    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TScaleSet&>(d);
        f.show();
        Retype(f.Max_Txt, "7");
        QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
        return f.result();
    });
    // The snapshot comes after the handler is queued but before the dialog opens. Nothing in the
    // handler has run yet, so it holds the values stored by the first OK.
    const std::vector<std::uint8_t> before = RecordOf(scale);
    EXPECT_EQ(ui::ExecModal(*std::make_unique<TScaleSet>()), ui::mrCancel);
    EXPECT_EQ(RecordOf(scale), before);
}

// Changing the kind must refill the picture list and put the selection back on its first entry.
// Without that reset an index from the longer list could point past the shorter one.
TEST(MetrolSetDialog, ListsTheKindsPicturesAndStoresTheChoice)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    auto& m = dlgfix::NewObj<TMetrol>(host, otUnitSymbol);
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TMetrolSet&>(d);
        f.show();
        EXPECT_EQ(f.MetrolName_Box->count(), 7);
        EXPECT_FALSE(f.MetrolName_Box->itemIcon(0).isNull());
        Choose(f.MetrolType_Box, 1);
        // Kind 0 offers seven pictures and kind 1 six, so the differing count proves that the list
        // was filled again.
        EXPECT_EQ(f.MetrolName_Box->count(), 6);
        EXPECT_EQ(f.MetrolName_Box->currentIndex(), 0);
        // The list counts from 0 while the resource names count from 1, so index 2 is stored as
        // the name ending in _3.
        Choose(f.MetrolName_Box, 2);
        f.grab().save(QStringLiteral("/tmp/metrolset.png"));
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(ui::ExecModal(*std::make_unique<TMetrolSet>()), ui::mrOk);
    EXPECT_EQ(m.ResName, QStringLiteral("SSQUARE_3"));

    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TMetrolSet&>(d);
        f.show();
        // Kind 6 is chosen only to be thrown away: after Cancel the object must still have kind 1
        // from the first run.
        Choose(f.MetrolType_Box, 6);
        QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(ui::ExecModal(*std::make_unique<TMetrolSet>()), ui::mrCancel);
    EXPECT_EQ(m.MetrolType, 1);
    EXPECT_TRUE(script.Messages.size() == 0);
}

// The length and type boxes act differently on the limits: choosing a type fills in the full
// range, while choosing a length leaves the texts alone. The refusals below rely on that
// difference.
TEST(ProgBarSetDialog, TypeChangeRefusalAndStore)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    auto& bar = dlgfix::NewObj<TProgBar>(host, otBarGraph);
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TProgBarSet&>(d);
        f.show();
        Choose(f.ValLen_Box, 1);
        // With length 1 already chosen, type 1 gives the signed 32-bit range. In the other order
        // the limits would be those of the shorter length.
        Choose(f.ValType_Box, 1);
        EXPECT_EQ(f.Max_Txt->text(), QStringLiteral("2147483647"));
        EXPECT_EQ(f.Min_Txt->text(), QStringLiteral("-2147483648"));
        Choose(f.ValLen_Box, 0); // the length alone keeps the limits
        EXPECT_EQ(f.Max_Txt->text(), QStringLiteral("2147483647"));
        f.grab().save(QStringLiteral("/tmp/progbarset.png"));

        const std::vector<std::uint8_t> before = RecordOf(bar);
        Retype(f.DevRefTxt, "d100");
        // The length is back at 0 while the maximum still reads 2147483647, so OK refuses it. The
        // minimum is out of range too, but only the first failing limit is named.
        QTest::mouseClick(f.ValStOK, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        // The limits are named by their fields' words.
        const QString fail = u' ' + dlgfix::Msg(5);
        EXPECT_EQ(script.Texts(), QStringList{QStringLiteral("Full at") + fail});
        EXPECT_EQ(f.DevRefTxt->text(), QStringLiteral("D100")); // upper-cased also when refused
        EXPECT_EQ(RecordOf(bar), before);
        Retype(f.Max_Txt, "300");
        // Each limit now fits by itself, but 300 for full lies below 400 for empty. A wrong order
        // concerns both fields, so the message names both.
        Retype(f.Min_Txt, "400");
        QTest::mouseClick(f.ValStOK, Qt::LeftButton);
        EXPECT_EQ(script.Texts().last(), QStringLiteral("Full at / Empty at") + fail);
        EXPECT_EQ(RecordOf(bar), before);
        Retype(f.Min_Txt, "-300");
        Choose(f.Pos_Box, 2);
        QTest::mouseClick(f.ValStOK, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    EXPECT_EQ(ui::ExecModal(*std::make_unique<TProgBarSet>()), ui::mrOk);
    // D100 is stored as the base 0x1000 of the D devices plus the decimal number 100.
    EXPECT_EQ(bar.DevAddr, 0x1000u + 100);
    EXPECT_EQ(bar.ValType, dtSigned);
    // The limit is held in an unsigned 32-bit field, so -300 is compared in its two's complement
    // form, 4294966996.
    EXPECT_EQ(bar.MinVal, std::uint32_t(-300));
    EXPECT_EQ(bar.ProgBarDirect, 2);
}

// Covers the hexadecimal type, where the decimals box has no use, and the divisions check, which
// answers with the same message 56 as the scale dialog.
TEST(MeterSetDialog, DivisionRefusalAndStore)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    auto& meter = dlgfix::NewObj<TCirMeter>(host, otCircularMeter);
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TMeterSet&>(d);
        f.show();
        EXPECT_TRUE(f.StyleGp->isEnabled());
        // Type 2 is hexadecimal. Choosing it rewrites the maximum as FFFF, so the limits typed
        // from here on are read as hex digits.
        Choose(f.ValType_Box, 2);
        EXPECT_FALSE(f.Dec_Box->isEnabled());
        EXPECT_EQ(f.Max_Txt->text(), QStringLiteral("FFFF"));
        f.grab().save(QStringLiteral("/tmp/meterset.png"));
        const std::vector<std::uint8_t> before = RecordOf(meter);
        Retype(f.MainS_Txt, "x");
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_EQ(script.Texts(), QStringList{dlgfix::Msg(56)});
        EXPECT_EQ(RecordOf(meter), before);
        Retype(f.MainS_Txt, "4");
        // Read as hex, FF is stored as 255. A decimal reading would refuse the text.
        Retype(f.Max_Txt, "FF");
        Retype(f.Min_Txt, "0");
        // Clicking the button rather than setting its state also runs whatever is connected to it.
        // Button 1 of the style group is the one expected to set Is360.
        f.StyleIds->button(1)->click();
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    EXPECT_EQ(ui::ExecModal(*std::make_unique<TMeterSet>()), ui::mrOk);
    EXPECT_EQ(meter.ValType, dtHex);
    EXPECT_EQ(meter.MaxVal, 0xFFu);
    EXPECT_EQ(meter.MainDivs, 4);
    EXPECT_TRUE(meter.Is360);
}

// One dialog class serves the curves, so its title is put together from two messages, and the
// controls shown must suit the XY curve.
TEST(CurveSetDialog, LabelMessageAndOwnCaption)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    auto& xy = dlgfix::NewObj<TKaXyCurve>(host, otXYCurve);
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TCurveSet&>(d);
        f.show();
        EXPECT_EQ(f.windowTitle(), dlgfix::Msg(101) + u' ' + dlgfix::Msg(204));
        EXPECT_TRUE(f.HMax_Txt->isEnabled());
        EXPECT_TRUE(f.GroupBox1->isHidden());
        f.grab().save(QStringLiteral("/tmp/curveset.png"));
        const std::vector<std::uint8_t> before = RecordOf(xy);
        // The vertical range is unsigned: -1 is refused, and 65535 is accepted further down as the
        // largest 16-bit value.
        Retype(f.VMin_Txt, "-1");
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        // The expected text is built from the label on the form, so the check holds whatever
        // wording the label has.
        EXPECT_EQ(script.Texts(), QStringList{f.VMin_Lab->text() + u' ' + dlgfix::Msg(5)});
        EXPECT_EQ(RecordOf(xy), before);
        Retype(f.VMin_Txt, "0");
        Retype(f.VMax_Txt, "65535");
        Retype(f.DevRefTxt, "D30");
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    EXPECT_EQ(ui::ExecModal(*std::make_unique<TCurveSet>(nullptr, nullptr)), ui::mrOk);
    EXPECT_EQ(xy.VMax, 65535);
    EXPECT_EQ(xy.DevAddr, 0x1000u + 30);
}

// The clock's source decides which controls count: source 0 offers the write box with an optional
// device, source 1 needs a device to read from. The stored byte combines the source with the
// display type.
TEST(RtcSetDialog, SourcesAndWriteBox)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    // Set before the dialog opens, since the choices on offer are settled while it loads.
    Gorm().HasRtc = true;
    auto& rtc = dlgfix::NewObj<TRtc>(host, otClock);
    rtc.TimeType = 0x00;
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TRtcSet&>(d);
        f.show();
        EXPECT_TRUE(f.CancelSet->isHidden());
        EXPECT_EQ(f.TimeRefIds->button(0)->text(), dlgfix::Msg(105));
        EXPECT_TRUE(f.ChkBox_Writ->isChecked());
        f.grab().save(QStringLiteral("/tmp/rtcset.png"));
        // The box starts checked, so this click clears it. The device field must then be both
        // disabled and emptied, leaving no old device name behind.
        f.ChkBox_Writ->click();
        EXPECT_FALSE(f.DevRefTxt->isEnabled());
        EXPECT_TRUE(f.DevRefTxt->text().isEmpty());
        // Switching the source fills the emptied field with the controller's default word device
        // and hides the write box, which belongs to source 0.
        f.TimeRefIds->button(1)->click();
        EXPECT_EQ(f.DevRefTxt->text(), KaType().DefaultWordText);
        EXPECT_TRUE(f.Dev_Lab->isVisible());
        EXPECT_FALSE(f.ChkBox_Writ->isVisible());
        Retype(f.DevRefTxt, "Q1");
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_EQ(script.Texts().size(), 1);
        // Only the beginning is compared, up to the line break after the fault head; the rest of
        // the message lists the devices the controller takes.
        EXPECT_TRUE(script.Texts().value(0).startsWith(dlgfix::DeviceFaultHead(f.Dev_Lab->text(), "Q1") + u'\n'))
            << script.Texts().value(0).toStdString();
        Retype(f.DevRefTxt, "D2");
        f.TimeTypeIds->button(2)->click();
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    auto dlg = std::make_unique<TRtcSet>();
    // The mode has to be set between construction and ExecModal. A dialog left in its initial mode
    // creates no logic and stores nothing, as the second half of this test shows.
    dlg->EditMode = dlg::TRtcSetLogic::kEditClock;
    EXPECT_EQ(ui::ExecModal(*dlg), ui::mrOk);
    // Source 1 gives the high hex digit and display type 2 the low one, hence 0x12.
    EXPECT_EQ(rtc.TimeType, 0x12);
    EXPECT_EQ(rtc.DevAddr, 0x1000u + 2);

    // Any other edit mode neither loads nor stores.
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TRtcSet&>(d);
        f.show();
        EXPECT_EQ(f.Logic(), nullptr);
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        return f.result();
    });
    // EditMode is left as constructed here. Even a click on OK then ends in mrCancel, so the
    // caller does not take the record for changed.
    EXPECT_EQ(ui::ExecModal(*std::make_unique<TRtcSet>()), ui::mrCancel);
    EXPECT_EQ(rtc.TimeType, 0x12);
}

// Turning a bit lamp into a value lamp changes which devices are valid and restarts the picture
// choice, so both must be reset in the dialog before anything is stored.
TEST(DevStaSetDialog, BitToValAndBack)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    // The switch between bit and value depends on the panel model: model 2 shows it, and model 0
    // at the end of this test hides it.
    Gorm().MmiType = 2;
    auto& lamp = dlgfix::NewObj<TKaAdvDevBmp>(host, otBitLampWithValue);
    // A picture other than 0 is needed, or the later return of the box to index 0 would prove
    // nothing.
    lamp.OnBmp = 3;
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TDevStaSet&>(d);
        f.show();
        EXPECT_TRUE(f.RG_BitVal->isVisible());
        EXPECT_EQ(f.ON_Box->count(), 18);
        EXPECT_EQ(f.ON_Box->currentIndex(), 3);
        f.grab().save(QStringLiteral("/tmp/devstaset.png"));
        f.BitValIds->button(1)->click();
        EXPECT_EQ(f.DevRefTxt->text(), KaType().DefaultWordText);
        EXPECT_EQ(f.ON_Box->currentIndex(), 0);
        // Taken after the switch to value, so it shows that the refused OK stores nothing; it does
        // not cover the click on the switch.
        const std::vector<std::uint8_t> before = RecordOf(lamp);
        Retype(f.DevRefTxt, "M1"); // no word device
        QTest::mouseClick(f.DevStOK, Qt::LeftButton);
        // Named by its field, with the word devices the controller takes.
        EXPECT_EQ(script.Texts().size(), 1);
        EXPECT_TRUE(script.Texts().value(0).startsWith(dlgfix::DeviceFaultHead(QStringLiteral("Device"), "M1") + u'\n' +
                                                 dlgfix::Msg(kMsgValidDevices) + u' '))
            << script.Texts().value(0).toStdString();
        // Looking for the start of a range, such as D0-, keeps the check independent of how many
        // devices the controller has.
        EXPECT_TRUE(script.Texts().value(0).contains(QStringLiteral("D0-"))) << script.Texts().value(0).toStdString();
        EXPECT_FALSE(script.Texts().value(0).contains(QStringLiteral("M0-"))) << "bit devices are no choice";
        EXPECT_EQ(RecordOf(lamp), before);
        Retype(f.DevRefTxt, "D1");
        Choose(f.OFF_Box, 6);
        QTest::mouseClick(f.DevStOK, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    EXPECT_EQ(ui::ExecModal(*std::make_unique<TDevStaSet>()), ui::mrOk);
    // The high hex digit 1 marks the value mode chosen with button 1, and the bit number goes to 0
    // because a whole word is read.
    EXPECT_EQ(lamp.WordMode, 0x10);
    EXPECT_EQ(lamp.BitNo, 0);
    EXPECT_EQ(lamp.OffBmp, 6);
    EXPECT_EQ(lamp.DevAddr, 0x1000u + 1);

    // Model 0 hides the switch.
    Gorm().MmiType = 0;
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TDevStaSet&>(d);
        f.show();
        EXPECT_TRUE(f.RG_BitVal->isHidden());
        QTest::mouseClick(f.DevStCancel, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(ui::ExecModal(*std::make_unique<TDevStaSet>()), ui::mrCancel);
}

TEST(TxtEditDialog, AFaceTheCodePageCannotHoldIsRefused)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_codepage::UseRefusalText();
    testing_ui::PromptScript script;
    dlgfix::Host host;
    auto& text = dlgfix::NewObj<TStTxt>(host, otStaticText);
    // Kept from the object itself, since the final check is about the stored font and not the one
    // the edit field displays.
    const QString face = text.Bmp.canvas().font.Name;
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TTxtEdit&>(d);
        f.show();
        const QString shown = f.TxtEdit->font().family();
        // The font dialog opens inside the click below, while this handler is still running. Its
        // own handler must be queued first, because the click returns only when the font dialog
        // has closed.
        script.Modal([](QDialog& fd) { return testing_codepage::ChooseFace(fd); });
        QTest::mouseClick(f.FontTypeBtn, Qt::LeftButton);
        EXPECT_EQ(f.TxtEdit->font().family(), shown);
        // A refused face does not block the dialog: OK still succeeds and stores the text with its
        // former font.
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(ui::ExecModal(*std::make_unique<TTxtEdit>()), ui::mrOk);
    EXPECT_EQ(script.Texts(), QStringList{testing_codepage::kCyrillicRefusal});
    EXPECT_EQ(text.Bmp.canvas().font.Name, face);
}

// The text is not ASCII on purpose, so that it has to come through the edit field and the split
// into lines unchanged.
TEST(TxtEditDialog, LinesFontAndCancel)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    auto& text = dlgfix::NewObj<TStTxt>(host, otStaticText);
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TTxtEdit&>(d);
        f.show();
        f.TxtEdit->setPlainText(QStringLiteral("溫度\n第二行"));
        script.Modal([](QDialog& fd) {
            auto& fonts = dynamic_cast<QFontDialog&>(fd);
            QFont big = fonts.currentFont();
            big.setPointSize(16);
            fonts.setCurrentFont(big);
            fonts.accept();
            return fonts.result();
        });
        QTest::mouseClick(f.FontTypeBtn, Qt::LeftButton);
        EXPECT_EQ(f.TxtEdit->font().pointSize(), 16);
        f.grab().save(QStringLiteral("/tmp/txtedit.png"));
        Choose(f.TxtHPos_Box, 2);
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    // Cleared before the dialog opens, so that finding it set afterwards can only come from this
    // run.
    Gorm().Modified = false;
    EXPECT_EQ(ui::ExecModal(*std::make_unique<TTxtEdit>()), ui::mrOk);
    // An assertion that ends the test, because the next line reads the second element and would
    // run past a shorter list.
    ASSERT_EQ(text.Lines.size(), 2u);
    EXPECT_EQ(text.Lines[1].text, QStringLiteral("第二行"));
    EXPECT_EQ(text.Bmp.canvas().font.Size, 16);
    EXPECT_EQ(text.TxtHPos, 2);
    EXPECT_TRUE(Gorm().Modified);

    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TTxtEdit&>(d);
        f.show();
        f.TxtEdit->setPlainText(QStringLiteral("other"));
        QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
        return f.result();
    });
    const std::vector<std::uint8_t> before = RecordOf(text);
    EXPECT_EQ(ui::ExecModal(*std::make_unique<TTxtEdit>()), ui::mrCancel);
    EXPECT_EQ(RecordOf(text), before);
}
