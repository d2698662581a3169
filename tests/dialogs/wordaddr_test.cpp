// The write-back address and parameter block dialogs driven offscreen over
// one word address: loading, the picker, OK with its checks, the
// cancel-setting button, Close; the block's question and the removal of the
// project's page-change conditions.
#include "common/bytes.h"
#include "common/keepgrab.h"
#include "common/promptscript.h"
#include "dialogfixture.h"
#include "dialogs/devref.h"
#include "dialogs/frmparaset.h"
#include "dialogs/frmplcvaladdrset.h"
#include "dialogs/recorddialogs.h"
#include "editor/dialogfactory.h"
#include "model/msgno.h"
#include "project/pagerecords.h"
#include "project/projecthost.h"
#include "project/projectrecords.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_bytes::Hex;
using testing_bytes::ToHex;

// Menu captions as the main window's menu items carry them.
class MenuHost : public prj::TProjectHost {
public:
    // SetProjectHost returns the host it replaces, and the destructor hands that one back, so the
    // captions answered here end with the fixture that holds this object.
    MenuHost() { previous_ = prj::SetProjectHost(this); }
    ~MenuHost() override { prj::SetProjectHost(previous_); }
    QString MenuCaption(const QString& name) const override
    {
        // A name other than MmClock gets the page caption, so the window title a test sees tells
        // which menu item the dialog asked for.
        return name == QLatin1String("MmClock") ? QStringLiteral("Clock") : QStringLiteral("Page number write");
    }

private:
    prj::TProjectHost* previous_ = nullptr;
};

// Replaces the text through key events instead of setText, so the edit handles them as typing. The
// Delete matters for an empty text: keyClicks sends nothing for "", and the selection alone would
// leave the old text in place.
void Retype(QLineEdit* edit, const char* text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Queues the play first, because OpenDialog shows the form and returns only after it has been
// answered. The cast is to a reference, so a request that brings up another form class throws
// instead of playing on the wrong one. The script gets the form's own result(), so play has to end
// with the click whose result the test expects.
template <typename Form>
int Open(testing_ui::PromptScript& script, ed::DialogRequest request, std::function<void(Form&)> play)
{
    script.Modal([play](QDialog& d) {
        auto& f = dynamic_cast<Form&>(d);
        f.show();
        play(f);
        return f.result();
    });
    return ed::OpenDialog(request);
}

// The record code picks the record the dialog edits: in these tests 1004 reaches the project's
// ClockRec and 1006 the PageWriteRec of the active page.
int OpenAddr(testing_ui::PromptScript& script, int recCode, std::function<void(TFrmPLCValAddrSet&)> play)
{
    ed::DialogRequest request;
    request.Kind = ed::DialogKind::FrmPLCValAddrSet;
    request.RecCode = recCode;
    return Open<TFrmPLCValAddrSet>(script, request, play);
}

int OpenPara(testing_ui::PromptScript& script, std::function<void(TFrmParaSet&)> play)
{
    ed::DialogRequest request;
    request.Kind = ed::DialogKind::FrmParaSet;
    return Open<TFrmParaSet>(script, request, play);
}

// Members are destroyed in reverse order, so menus gives the project host back before host and
// script go. All three exist before SetUp loads the device data, registers the dialogs and resets
// the project records.
class WordAddrDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        dlgfix::Load(dlgfix::kGeneral);
        dlg::RegisterRecordDialogs();
        prj::ResetProjectRecords(prj::ResetMoment::FormCreated);
    }
    testing_ui::PromptScript script;
    dlgfix::Host host;
    MenuHost menus;
};

} // namespace

TEST_F(WordAddrDialogs, WriteBackAddressLoadsStoresAndRefuses)
{
    TPLCValSetRec& clock = Gorm().ClockRec;
    // An address of -1 means that none is set. The later checks compare against this start value,
    // so the test stops here if it differs.
    ASSERT_EQ(clock.Addr, -1);
    // With an empty default the text check below would also pass for an edit that nothing had
    // filled.
    ASSERT_FALSE(KaType().DefaultWordText.isEmpty());

    // Unset: the default word device; Close leaves it unset.
    EXPECT_EQ(OpenAddr(script, 1004,
                       [](TFrmPLCValAddrSet& f) {
                           EXPECT_EQ(f.windowTitle(), QStringLiteral("Clock"));
                           EXPECT_EQ(f.DevRefTxt->text(), KaType().DefaultWordText);
                           testing_ui::KeepGrab(f, "plcvaladdrset.png");
                           // D12 is a device that OK accepts further down, so the address still at
                           // -1 after Close shows that the typed text was dropped and not refused.
                           Retype(f.DevRefTxt, "D12");
                           f.BtnClose->click();
                       }),
              ui::mrCancel);
    EXPECT_EQ(clock.Addr, -1);
    EXPECT_FALSE(Gorm().Modified);

    // Refusals keep the dialog open and the record as it was.
    const struct {
        // Q12 and the empty text fail as word devices. C200 is a known device whose value length
        // does not fit here; the parameter block test below stores the same C200.
        const char* text;
        int msg;
    } refused[] = {{"Q12", kMsgDeviceError}, {"", kMsgDeviceError}, {"C200", kMsgValueLengthError}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        // The script belongs to the fixture and collects over all rounds, so it is emptied to let
        // the count of one stand for this round alone.
        script.Messages.clear();
        OpenAddr(script, 1004, [&](TFrmPLCValAddrSet& f) {
            Retype(f.DevRefTxt, r.text);
            f.BtnOK->click();
            EXPECT_TRUE(f.isVisible());
            // A refused OK leaves the dialog open, so the play has to close it itself.
            f.BtnClose->click();
        });
        ASSERT_EQ(script.Messages.size(), 1u);
        // The device message names the field and repeats the typed text in its first line. That
        // head is compared up to its line break, while the length message is compared whole.
        if (r.msg == kMsgDeviceError)
            EXPECT_TRUE(script.Messages[0].Text.startsWith(
                dlgfix::DeviceFaultHead(QStringLiteral("Word device"), QString::fromLatin1(r.text)) + u'\n'))
                << script.Messages[0].Text.toStdString();
        else
            EXPECT_EQ(script.Messages[0].Text, dlgfix::Msg(r.msg));
        EXPECT_EQ(clock.Addr, -1);
    }

    // Station and port get values other than zero, and Compiled is set, so the checks after OK can
    // tell a kept field from a reset one and see the flag drop.
    clock.Station = 5;
    clock.Port = 1;
    Gorm().Compiled = true;
    EXPECT_EQ(OpenAddr(script, 1004,
                       [](TFrmPLCValAddrSet& f) {
                           Retype(f.DevRefTxt, "D12");
                           f.BtnOK->click();
                       }),
              ui::mrOk);
    // The stored address is the base of the D devices plus the number: 0x1000 + 12 = 0x100C.
    EXPECT_EQ(clock.Addr, 0x1000 + 12);
    EXPECT_EQ(clock.UseDevName, 1);
    EXPECT_EQ(clock.PanelMem, 0);
    EXPECT_EQ(clock.Station, 5);
    EXPECT_EQ(clock.Port, 1);
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);

    // Reopened it shows the stored device; cancel-setting clears only the address.
    Gorm().Modified = false;
    OpenAddr(script, 1004, [](TFrmPLCValAddrSet& f) {
        EXPECT_EQ(f.DevRefTxt->text(), QStringLiteral("D12"));
        f.BtnCancel->click();
    });
    EXPECT_EQ(clock.Addr, -1);
    EXPECT_EQ(clock.Station, 5);
    EXPECT_EQ(clock.Port, 1);
    EXPECT_EQ(clock.UseDevName, 1);
    // Modified was put back to false before the dialog was reopened, so the flag comes from the
    // cancel-setting button and not from the OK before it.
    EXPECT_TRUE(Gorm().Modified);
}

TEST_F(WordAddrDialogs, PageNumberAddressOfTheActivePageOnly)
{
    TPLCValSetRec& rec = host.Page.PageWriteRec;
    prj::ResetValSetRec(rec);
    // A panel-memory device passes once the picker chose the port the panel serves.
    Gorm().Com2Slave = true;
    EXPECT_EQ(OpenAddr(script, 1006,
                       [this](TFrmPLCValAddrSet& f) {
                           EXPECT_EQ(f.windowTitle(), QStringLiteral("Page number write"));
                           // The picker opens inside the click on RefBtn, while the address dialog
                           // is still running, so its play has to be queued from within the outer
                           // play and before that click.
                           script.Modal([](QDialog& d) {
                               auto& p = dynamic_cast<TDevRef&>(d);
                               p.show();
                               EXPECT_EQ(p.DevKind, 2);
                               p.ComboBoxHMICom->setCurrentIndex(1);
                               // setCurrentIndex does not emit activated, which Qt keeps for a
                               // choice made by the user, so the test emits it to let the picker
                               // react to the port.
                               Q_EMIT p.ComboBoxHMICom->activated(1);
                               p.DevNum_Txt->setText(QStringLiteral("7"));
                               QTest::mouseClick(p.OkBtn, Qt::LeftButton);
                               return p.result();
                           });
                           f.RefBtn->click();
                           // The picker's text arrives with a leading '@', and OK turns it into
                           // PanelMem 1 with port 1, the index chosen in the combo box.
                           EXPECT_TRUE(f.DevRefTxt->text().startsWith(u'@')) << f.DevRefTxt->text().toStdString();
                           f.BtnOK->click();
                       }),
              ui::mrOk);
    EXPECT_TRUE(script.Messages.empty());
    EXPECT_NE(rec.Addr, -1);
    EXPECT_EQ(rec.PanelMem, 1);
    EXPECT_EQ(rec.Port, 1);
    // The clock record is still unset, so record code 1006 wrote to the page's record alone.
    EXPECT_EQ(Gorm().ClockRec.Addr, -1);

    // Without an active page nothing changes.
    Gorm().Modified = false;
    dlg::TDialogHost none;
    // The fixture's host is swapped for a bare one that offers no page. The previous host has to
    // be put back before none goes out of scope, or the dialogs would be left with a dangling
    // pointer.
    dlg::TDialogHost* previous = dlg::SetDialogHost(&none);
    OpenAddr(script, 1006, [](TFrmPLCValAddrSet& f) {
        Retype(f.DevRefTxt, "D3");
        f.BtnOK->click();
    });
    // Cancel-setting writes a record as well as OK does, so it is tried without a page too.
    OpenAddr(script, 1006, [](TFrmPLCValAddrSet& f) { f.BtnCancel->click(); });
    dlg::SetDialogHost(previous);
    EXPECT_FALSE(Gorm().Modified);
    EXPECT_EQ(Gorm().ClockRec.Addr, -1);
}

TEST_F(WordAddrDialogs, ParameterBlockAsksThenStoresAndStripsPageChanges)
{
    TProjectModel& g = Gorm();
    TParaDataSetRec& para = g.ParaRec;
    ASSERT_EQ(para.Addr, -1);

    // One condition for the project and one for the page, so both lists can be seen to stay at one
    // entry or to become empty.
    prj::AddSysPgJump();
    host.Page.AddPgJump();
    std::vector<std::uint8_t> stream;
    const std::vector<std::uint8_t> object = Hex("00 11 00 06 AB CD");
    stream.insert(stream.end(), object.begin(), object.end());
    prj::AppendPgJmpRecord(stream, TPgJmpRec{});
    // The page-change record now lies between two copies of the same object record. Removing it
    // has to cut the middle out and join the bytes on both sides.
    stream.insert(stream.end(), object.begin(), object.end());
    g.PageRecs.push_back(std::make_unique<PgDataStr>());
    g.PageRecs.back()->Data = stream;
    const std::vector<std::uint8_t> damaged = Hex("03 E8 00 12 00 00");
    g.PageRecs.push_back(std::make_unique<PgDataStr>());
    g.PageRecs.back()->Data = damaged;

    // Run after each refused or cancelled attempt. The local stream keeps the original bytes, so a
    // page record that was rewritten in part would show up as well.
    auto untouched = [&] {
        EXPECT_EQ(para.Addr, -1);
        EXPECT_EQ(g.SysPgJumps.size(), 1u);
        EXPECT_EQ(host.Page.PgJumps.size(), 1u);
        EXPECT_EQ(g.PageRecs[0]->Data, stream);
        EXPECT_FALSE(g.Modified);
    };

    // No closes; Cancel stays; a bad device after Yes gives 17.
    script.Answer(ui::mrNo);
    EXPECT_EQ(OpenPara(script,
                       [](TFrmParaSet& f) {
                           EXPECT_EQ(f.DevRefTxt->text(), KaType().DefaultWordText);
                           EXPECT_EQ(f.EditStateRange->value(), 2);
                           EXPECT_FALSE(f.EditStateRange->isEnabled());
                           testing_ui::KeepGrab(f, "paraset.png");
                           Retype(f.DevRefTxt, "D20");
                           f.BtnOK->click();
                           EXPECT_FALSE(f.isVisible());
                       }),
              ui::mrCancel);
    untouched();
    script.Messages.clear();
    // The answers are used in order: the first OK, with D20, gets Cancel, and the second, with
    // Q20, gets Yes. The question comes before the device check, so three texts follow: the
    // question twice, then the device fault.
    script.Answer(ui::mrCancel);
    script.Answer(ui::mrYes);
    OpenPara(script, [](TFrmParaSet& f) {
        Retype(f.DevRefTxt, "D20");
        f.BtnOK->click();
        EXPECT_TRUE(f.isVisible());
        Retype(f.DevRefTxt, "Q20");
        f.BtnOK->click();
        EXPECT_TRUE(f.isVisible());
        f.BtnClose->click();
    });
    ASSERT_EQ(script.Texts().size(), 3);
    EXPECT_EQ(script.Texts().mid(0, 2), (QStringList{dlgfix::Msg(kMsgParameterBlockClearsJumps),
                                                     dlgfix::Msg(kMsgParameterBlockClearsJumps)}));
    EXPECT_TRUE(script.Texts()[2].startsWith(dlgfix::DeviceFaultHead(QStringLiteral("First word"), "Q20")));
    untouched();

    // Yes with a device of a 32-bit range: stored, and the page changes go.
    script.Messages.clear();
    script.Answer(ui::mrYes);
    EXPECT_EQ(OpenPara(script,
                       [](TFrmParaSet& f) {
                           // The blanks around the device are dropped on the way in: the reopened
                           // dialog at the end shows C200 without them.
                           Retype(f.DevRefTxt, " C200 ");
                           f.BtnOK->click();
                       }),
              ui::mrOk);
    EXPECT_NE(para.Addr, -1);
    EXPECT_EQ(para.Length, 2u);
    EXPECT_TRUE(g.SysPgJumps.empty());
    EXPECT_TRUE(host.Page.PgJumps.empty());
    // What is left is the two object records back to back, 6 + 6 = 12 bytes.
    EXPECT_EQ(ToHex(g.PageRecs[0]->Data), ToHex(Hex("00 11 00 06 AB CD 00 11 00 06 AB CD")));
    // A record that cannot be read through keeps its bytes as they are, and it stops neither the
    // cleaning of the other page nor the storing of the block.
    EXPECT_EQ(g.PageRecs[1]->Data, damaged);
    // The first message is the question answered with Yes, the second the notice about the damaged
    // page.
    ASSERT_EQ(script.Messages.size(), 2u);
    EXPECT_EQ(script.Messages[1].Text, dlgfix::Msg(kMsgDamagedPagesKeepJumps) + QStringLiteral(" 1"));
    EXPECT_TRUE(g.Modified);

    OpenPara(script, [](TFrmParaSet& f) {
        EXPECT_EQ(f.DevRefTxt->text(), QStringLiteral("C200"));
        f.BtnClose->click();
    });
}

TEST_F(WordAddrDialogs, ParameterBlockCancelSettingWithoutABlock)
{
    TParaDataSetRec& para = Gorm().ParaRec;
    // Length and station start at values of their own to show what the button touches: the length
    // goes back to 2, the station stays 4.
    para.Length = 7;
    para.Station = 4;
    OpenPara(script, [](TFrmParaSet& f) { f.BtnCancel->click(); });
    EXPECT_EQ(para.Addr, -1);
    EXPECT_EQ(para.Length, 2u);
    EXPECT_EQ(para.Station, 4);
    // The project counts as changed even though the address was -1 before and after. No question
    // is asked, so no answer is queued.
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);
    EXPECT_TRUE(script.Messages.empty());
}
