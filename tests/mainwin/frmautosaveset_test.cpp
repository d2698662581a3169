// The auto-save settings dialog: what it shows from the stored values and
// what OK stores.
#include "common/promptscript.h"
#include "mainwin/frmautosaveset.h"
#include "model/projectmodel.h"
#include "ui/uiprompt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// The two model values as the dialog reads and writes them. Minutes of -1 stands for saving before
// a compile instead of at an interval.
struct Stored {
    bool AutoSave;
    int Minutes;
};

// Opens the dialog on the stored values, lets `edit` work on it, presses OK.
template <typename Edit>
Stored RunOk(Stored before, Edit edit)
{
    // The values are set after the reset and before Run, since the dialog fills its controls from
    // the model.
    ResetGorm();
    Gorm().AutoSave = before.AutoSave;
    Gorm().AutoSaveMinutes = before.Minutes;
    testing_ui::PromptScript script;
    // The script answers the modal dialog in the user's place. The cast holds because Run opens
    // just this dialog, and the returned result ends it as a real close would.
    script.Modal([&](QDialog& d) {
        auto& dlg = static_cast<mw::TFrmAutoSaveSet&>(d);
        dlg.FormShow();
        edit(dlg);
        dlg.BtnOKClick();
        return dlg.result();
    });
    EXPECT_TRUE(mw::TFrmAutoSaveSet::Run(nullptr));
    return {Gorm().AutoSave, Gorm().AutoSaveMinutes};
}

} // namespace

TEST(FrmAutoSaveSet, ShowsTheStoredValues)
{
    // The same dialog is shown three times on changed values, so FormShow must set every control
    // anew and not rely on the first state.
    Gorm().AutoSave = true;
    Gorm().AutoSaveMinutes = 10;
    mw::TFrmAutoSaveSet dlg;
    dlg.FormShow();
    EXPECT_TRUE(dlg.ChkBox_Save->isChecked());
    EXPECT_TRUE(dlg.Rg_SetInterval->isChecked());
    EXPECT_EQ(dlg.EdtTime->text(), QStringLiteral("10"));
    EXPECT_FALSE(dlg.EdtTime->isHidden());
    dlg.CSpinBtnUpClick();
    EXPECT_EQ(dlg.EdtTime->value(), 11);

    // With -1 the choice before a compile is marked, and the minutes field is hidden because it
    // has no meaning there.
    Gorm().AutoSaveMinutes = -1;
    dlg.FormShow();
    EXPECT_TRUE(dlg.Rg_SetBeforeCompile->isChecked());
    EXPECT_TRUE(dlg.EdtTime->isHidden());

    Gorm().AutoSave = false;
    dlg.FormShow();
    EXPECT_FALSE(dlg.Rg_Set->isEnabled());
    EXPECT_TRUE(dlg.EdtTime->isHidden());
}

TEST(FrmAutoSaveSet, OkStoresTheChoice)
{
    auto same = [](mw::TFrmAutoSaveSet&) {};
    Stored s = RunOk({true, 10}, same);
    EXPECT_TRUE(s.AutoSave);
    EXPECT_EQ(s.Minutes, 10);

    // setChecked emits no clicked signal, so the click handler is called by hand. The 10 minutes
    // stored before must not survive switching auto-save off: -1 is stored.
    s = RunOk({true, 10}, [](mw::TFrmAutoSaveSet& d) {
        d.ChkBox_Save->setChecked(false);
        d.ChkBox_SaveClick();
    });
    EXPECT_FALSE(s.AutoSave);
    EXPECT_EQ(s.Minutes, -1);

    s = RunOk({true, 10}, [](mw::TFrmAutoSaveSet& d) {
        d.Rg_SetBeforeCompile->setChecked(true);
        d.Rg_SetClick();
    });
    EXPECT_TRUE(s.AutoSave);
    EXPECT_EQ(s.Minutes, -1);

    // The text goes into the spin box's inner line edit, as typing would, so OK has to pick up a
    // number that was only typed.
    s = RunOk({true, -1}, [](mw::TFrmAutoSaveSet& d) {
        d.Rg_SetInterval->setChecked(true);
        d.Rg_SetClick();
        d.EdtTime->findChild<QLineEdit*>()->setText(QStringLiteral("15"));
    });
    EXPECT_EQ(s.Minutes, 15);

    // The spin buttons stop at the ends of the range.
    s = RunOk({true, 200}, [](mw::TFrmAutoSaveSet& d) { d.CSpinBtnUpClick(); });
    EXPECT_EQ(s.Minutes, 200);
    s = RunOk({true, 1}, [](mw::TFrmAutoSaveSet& d) { d.CSpinBtnDownClick(); });
    EXPECT_EQ(s.Minutes, 1);
}

// OK with an empty field shows one message and leaves the dialog unaccepted and the model
// untouched, even though auto-save was ticked meanwhile.
TEST(FrmAutoSaveSet, AHalfTypedIntervalIsNotStored)
{
    ResetGorm();
    Gorm().AutoSave = false;
    Gorm().AutoSaveMinutes = -1;
    testing_ui::PromptScript script;
    mw::TFrmAutoSaveSet dlg;
    dlg.FormShow();
    dlg.ChkBox_Save->setChecked(true);
    dlg.ChkBox_SaveClick();
    dlg.Rg_SetInterval->setChecked(true);
    dlg.Rg_SetClick();
    dlg.EdtTime->findChild<QLineEdit*>()->setText(QString());
    dlg.BtnOKClick();
    EXPECT_EQ(script.Messages.size(), 1u);
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_FALSE(Gorm().AutoSave);
    EXPECT_EQ(Gorm().AutoSaveMinutes, -1);
}

TEST(FrmAutoSaveSet, StoredValuesOutsideTheRangeShowWithinIt)
{
    // Too large a value is cut to the maximum, while 0 is no interval at all and turns into the
    // choice before a compile, stored as -1.
    const mw::TAutoSaveChoice big = mw::TAutoSaveChoice::FromStored(true, 5000);
    EXPECT_TRUE(big.Interval);
    EXPECT_EQ(big.Minutes, mw::kMaxAutoSaveMinutes);
    const mw::TAutoSaveChoice zero = mw::TAutoSaveChoice::FromStored(true, 0);
    EXPECT_FALSE(zero.Interval);
    EXPECT_EQ(zero.StoredMinutes(), -1);
}
