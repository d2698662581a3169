// What every setting dialog shares: the working copy of a reference and the
// picker over it, the device edit's limit, the checks of OK and the
// write-back of a reference, the value-type list, password and key rules.
#include "common/objcreator.h"
#include "common/promptscript.h"
#include "dialogfixture.h"
#include "dialogs/devref.h"
#include "dialogs/refworkingcopy.h"
#include "model/msgno.h"
#include "objects/kabtn.h"
#include "objects/kaval.h"
#include "project/pagedata.h"
#include "project/projecthost.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using dlg::kPass;
using dlg::TRefKind;

// LimitDevText cuts plain digits to the count the loaded project allows, so 12345 becomes 1234.
// Text starting with $ is an address and passes uncut, even with five digits after the sign.
TEST(SettingFrame, NumberOnlyDeviceEditKeepsItsDigits)
{
    dlgfix::Load(dlgfix::kNumberOnly); // four digits
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"12345", "1234"}, {"1234", "1234"}, {"12", "12"}, {"$12345", "$12345"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(dlg::LimitDevText(QString::fromLatin1(c.typed)), QLatin1String(c.kept)) << c.typed;

    // Where devices carry a letter the limit does not apply, and all five digits stay.
    dlgfix::Load(dlgfix::kGeneral);
    EXPECT_EQ(dlg::LimitDevText(QStringLiteral("D12345")), QStringLiteral("D12345"));
}

// The shown text is worked out from the address, not from the stored DevText. With the address
// unset, a leftover D5 in DevText must not appear.
TEST(SettingFrame, StoredReferenceShowsItsTextAndAnUnsetOneNothing)
{
    dlgfix::Load(dlgfix::kGeneral);
    TKaVal val;
    val.DevAddr = 0x1000 + 12; // D12
    EXPECT_EQ(dlg::DerivedDevText(dlg::RefOf(val), TRefKind::Word, 0), QStringLiteral("D12"));
    val.DevAddr = ka::kNoDevAddr;
    val.DevText = QStringLiteral("D5");
    EXPECT_EQ(dlg::DerivedDevText(dlg::RefOf(val), TRefKind::Word, 0), QString());
}

// The picker's own controls chose what it returns; Cancel changes nothing.
TEST(SettingFrame, PickerCopiesBackOnlyOnOk)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    // A constant copy of the start state lets one comparison cover all fields of the working copy
    // after Cancel.
    const dlg::TRefWorkingCopy before{.RefStation = 3, .RefNamed = true, .RefPanelMem = false, .RefPort = 0};
    dlg::TRefWorkingCopy copy = before;
    QString text = QStringLiteral("D12");

    // The handler has to be queued before PickDevice, which opens the picker and waits for its
    // result. It plays the user, and the cast to a reference throws if another dialog turns up.
    script.Modal([](QDialog& d) {
        auto& p = dynamic_cast<TDevRef&>(d);
        p.show();
        EXPECT_EQ(p.DevKind, 2);
        EXPECT_EQ(p.ValueLen, 1);
        EXPECT_EQ(p.ComAddr_Txt->value(), 3);
        // The number is changed before closing, so that there is an edit for the cancel to throw
        // away.
        p.DevNum_Txt->setText(QStringLiteral("40"));
        QTest::mouseClick(p.CloseBtn, Qt::LeftButton);
        return p.result();
    });
    EXPECT_FALSE(dlg::PickDevice(nullptr, text, copy, TRefKind::Word, 1));
    EXPECT_EQ(text, QStringLiteral("D12"));
    EXPECT_EQ(copy, before);

    script.Modal([](QDialog& d) {
        auto& p = dynamic_cast<TDevRef&>(d);
        p.show();
        EXPECT_EQ(p.DevKind, 1); // a bit asks for a bit device of class 0
        // The caller passes length 1 here as well, but a bit has no 32-bit form, so the picker
        // opens with 0.
        EXPECT_EQ(p.ValueLen, 0);
        p.Dev_Box->setCurrentText(QStringLiteral("M"));
        p.DevNum_Txt->setText(QStringLiteral("7"));
        p.ComAddr_Txt->setValue(9);
        p.ComboBoxHMICom->setCurrentIndex(1);
        QTest::mouseClick(p.OkBtn, Qt::LeftButton);
        return p.result();
    });
    EXPECT_TRUE(dlg::PickDevice(nullptr, text, copy, TRefKind::Bit, 1));
    EXPECT_EQ(text, QStringLiteral("M7"));
    // Station and port come from the picker's controls, 9 and index 1. RefNamed and RefPanelMem
    // were not touched and keep their values.
    EXPECT_EQ(copy, (dlg::TRefWorkingCopy{.RefStation = 9, .RefNamed = true, .RefPanelMem = false, .RefPort = 1}));
    EXPECT_TRUE(script.Messages.empty());

    // Every device-bound kind still builds and frees cleanly beside the picker's fields.
    for (const auto& make : testing_objects::kMakers)
        if (make)
            make().reset();
}

// CheckRefText and CheckRangeLength work as a pair. The second takes only a length and judges it
// against the range found by the CheckRefText call before it, so the order of these lines matters:
// swapping two of them would test a length against another device's range.
TEST(SettingFrame, ChecksOfOkGiveTheirMessage)
{
    dlgfix::Load(dlgfix::kGeneral);
    const dlg::TRefWorkingCopy named{.RefStation = 1};
    // Device text by width and class, then the length against the range.
    EXPECT_EQ(dlg::CheckRefText(QStringLiteral("D12"), TRefKind::Word, 0, named), kPass);
    EXPECT_EQ(dlg::CheckRangeLength(0), kPass);
    EXPECT_EQ(dlg::CheckRefText(QStringLiteral("Q12"), TRefKind::Word, 0, named), kMsgDeviceError);
    EXPECT_EQ(dlg::CheckRefText(QStringLiteral("D12"), TRefKind::Bit, 0, named), kMsgDeviceError);
    // The last argument replaces the usual device message, so that a dialog can name the field at
    // fault.
    EXPECT_EQ(dlg::CheckRefText(QStringLiteral("Q12"), TRefKind::Word, 0, named, kMsgWriteFrameTypeError),
              kMsgWriteFrameTypeError);
    EXPECT_EQ(dlg::CheckRefText(QStringLiteral("C200"), TRefKind::Word, 0, named), kPass); // a 32-bit range
    // Length 0 passed after D12 above, but is refused now because C200 was the last device looked
    // up.
    EXPECT_EQ(dlg::CheckRangeLength(0), kMsgValueLengthError);
    EXPECT_EQ(dlg::CheckRangeLength(1), kPass);
    EXPECT_EQ(dlg::CheckRefText(QStringLiteral("C10"), TRefKind::Word, 1, named), kPass); // 32-bit on class 0
    EXPECT_EQ(dlg::CheckRangeLength(1), kPass);

    const struct {
        const char *max, *min;
        int type, len, decimals, msg;
    } limits[] = {
        {"100", "0", 0, 0, 0, kPass},
        {"65536", "0", 0, 0, 0, kMsgMaxValueError},
        {"100", "-1", 0, 0, 0, kMsgMinValueError},
        {"", "", 0, 0, 0, kMsgMaxValueError},
        {"5", "6", 0, 0, 0, kMsgMaxMinValueError},
        {"5", "5", 1, 0, 0, kPass},
        {"-5", "-6", 1, 0, 0, kPass},
        {"FF", "1A", 2, 0, 0, kPass},
        {"1A", "FF", 2, 0, 0, kMsgMaxMinValueError},
        {"12A4", "0", 3, 0, 0, kMsgMaxValueError},
        {"70000", "0", 7, 1, 0, kPass},
    };
    // The maximum is judged before the minimum, so two empty texts give the maximum's message. The
    // pair is compared by value in the row's type: hex 1A is 26 and lies below FF, 255. Type 7
    // takes 70000 at length 0, although type 0 stops at 65535 there.
    for (const auto& l : limits)
        EXPECT_EQ(dlg::CheckLimitPair(QString::fromLatin1(l.max), QString::fromLatin1(l.min), l.type, l.len,
                                      l.decimals),
                  l.msg)
            << l.max << " " << l.min << " type " << l.type;
}

// RefOf gives access to the object's own fields, so CommitRef changes val directly. The same val
// is used for both commits, which shows that the second overwrites what the first left.
TEST(SettingFrame, CommitWritesTheReferenceThroughTheCodec)
{
    dlgfix::Load(dlgfix::kGeneral);
    TKaVal val;
    dlg::CommitRef(QStringLiteral("D12"), {.RefStation = 7, .RefNamed = true, .RefPanelMem = false, .RefPort = 1},
                   dlg::RefOf(val), TRefKind::Word);
    EXPECT_EQ(val.DevText, QStringLiteral("D12"));
    EXPECT_EQ(val.DevAddr, 0x1000u + 12);
    EXPECT_EQ(val.DevCode, 0);
    EXPECT_EQ(val.Station, 7);
    EXPECT_EQ(val.Port, 1);
    EXPECT_TRUE(val.UseDevName);
    EXPECT_FALSE(val.PanelMem);

    // Text after $ is read as a hex address: $1A gives 0x1A, which is 26, with no device base
    // added.
    dlg::CommitRef(QStringLiteral("$1A"), {.RefStation = 2, .RefNamed = false, .RefPanelMem = false, .RefPort = 0},
                   dlg::RefOf(val), TRefKind::Word);
    EXPECT_EQ(val.DevAddr, 0x1Au);
    EXPECT_FALSE(val.UseDevName);
    // UseDevName is now false, so the same address is shown in the $ form and the text survives
    // the round trip.
    EXPECT_EQ(dlg::DerivedDevText(dlg::RefOf(val), TRefKind::Word, 0), QStringLiteral("$1A"));
}

TEST(SettingFrame, ValueTypeListMapsTheFloatItem)
{
    // The display's list: 0..5 as stored, 6 the float item for type 7.
    EXPECT_EQ(dlg::ValTypeIndex(3, 6, 7), 3);
    EXPECT_EQ(dlg::ValTypeIndex(7, 6, 7), 6);
    // The second argument is the float item's place in the list, and types below it are their own
    // index. Type 6 equals that place but is not the float type, so it must give -1 rather than
    // select the float item.
    EXPECT_EQ(dlg::ValTypeIndex(6, 6, 7), -1); // octal is not listed
    EXPECT_EQ(dlg::ValTypeIndex(200, 6, 7), -1);
    EXPECT_EQ(dlg::ValTypeIndex(4, 4, 5), -1); // the input's list has no ASCII
    // StoredValType is the way back: item 6 becomes type 7, and lower items are stored as they
    // are. With nothing selected, -1, the third argument is returned, here 9.
    EXPECT_EQ(dlg::StoredValType(6, 6, 0), 7);
    EXPECT_EQ(dlg::StoredValType(2, 6, 0), 2);
    EXPECT_EQ(dlg::StoredValType(-1, 6, 9), 9);
}

TEST(SettingFrame, PasswordIsEmptyOrFourDigitsAndLetters)
{
    const struct {
        const char* typed;
        bool ok;
        const char* after;
    } cases[] = {{"", true, ""}, {"ab12", true, "AB12"}, {"12a", false, "12A"}, {"12 4", false, "12 4"},
                 {"12-4", false, "12-4"}, {"12345", false, "12345"}};
    for (const auto& c : cases) {
        // CheckPassword upper-cases its argument in place, so it needs a variable. Refused text is
        // changed too: 12a comes back as 12A.
        QString t = QString::fromLatin1(c.typed);
        EXPECT_EQ(dlg::CheckPassword(t), c.ok) << c.typed;
        EXPECT_EQ(t, QLatin1String(c.after));
    }
    // Four bytes of 255 stand for no password. PasswordText turns them back into an empty text, so
    // both directions agree.
    const std::array<std::uint8_t, 4> none{255, 255, 255, 255};
    EXPECT_EQ(dlg::PasswordBytes(QString()), none);
    EXPECT_EQ(dlg::PasswordBytes(QStringLiteral("AB12")), (std::array<std::uint8_t, 4>{'A', 'B', '1', '2'}));
    EXPECT_EQ(dlg::PasswordText(none), QString());
    EXPECT_EQ(dlg::PasswordText({'A', 'B', '1', '2'}), QStringLiteral("AB12"));
}

// CheckKeyChoice takes the wanted key, the object's present key and the page whose tables mark the
// keys in use. The present key has to be let through although it is marked: key 5 is in
// ObjKeyUsed, yet choosing 5 again passes.
TEST(SettingFrame, KeyChoiceAndItsWriteBack)
{
    dlgfix::Load(dlgfix::kGeneral);
    THmPageData page;
    page.ObjKeyUsed[3] = 1; // another object's key
    page.PgKeyUsed[4] = 1; // a function key of the page
    page.ObjKeyUsed[5] = 1; // the object's own key
    // While EnableUD is false keys 10 and 11 are refused, though neither is marked on the page.
    Gorm().EnableUD = false;
    EXPECT_EQ(dlg::CheckKeyChoice(10, 5, &page), kMsgUpDownNotRedefinable);
    EXPECT_EQ(dlg::CheckKeyChoice(11, 5, &page), kMsgUpDownNotRedefinable);
    EXPECT_EQ(dlg::CheckKeyChoice(3, 5, &page), kMsgKeyUsed);
    EXPECT_EQ(dlg::CheckKeyChoice(4, 5, &page), kMsgKeyUsed);
    EXPECT_EQ(dlg::CheckKeyChoice(5, 5, &page), kPass);
    EXPECT_EQ(dlg::CheckKeyChoice(12, 5, &page), kPass);
    // A caller can pass its own rule for the locked keys. Key 12 passed one line above and is
    // refused once the rule names it.
    EXPECT_EQ(dlg::CheckKeyChoice(12, 5, &page, [](int k) { return k == 12; }), kMsgUpDownNotRedefinable);
    Gorm().EnableUD = true;
    EXPECT_EQ(dlg::CheckKeyChoice(10, 5, &page), kPass);

    // The refusal names what holds the key: an object, else the page's keys.
    auto btn = std::make_unique<TKaBtn>();
    btn->SetObjType(otButton);
    btn->SetBounds(20, 8, 30, 16);
    btn->RefKey = 3;
    // The position is read before the button moves into the page, since btn is empty afterwards.
    // The expected text uses this record geometry, not the bounds set above.
    const TObjRecHead at = btn->RecHeadGeometry();
    page.Objects.push_back(std::move(btn));
    page.PageNo = 2;
    const QString key3 = dlgfix::Msg(14) + u' ' + dlgfix::Msg(kMsgFunctionKeys.First + 3) + u' ' + dlgfix::Msg(kMsgKeyBoundTo);
    EXPECT_EQ(dlg::KeyUsedText(3, &page), key3 + u' ' + prj::ProjectHost().ObjectLabel(otButton) +
                                              QStringLiteral(" [%1,%2].").arg(at.X0).arg(at.Y0));
    // No object on the page has key 4, only PgKeyUsed marks it, so the text names the page's
    // function key menu and page 2 instead of an object and its position.
    EXPECT_EQ(dlg::KeyUsedText(4, &page),
              dlgfix::Msg(14) + u' ' + dlgfix::Msg(kMsgFunctionKeys.First + 4) + u' ' + dlgfix::Msg(kMsgKeyBoundTo) + u' ' +
                  prj::ProjectHost().MenuCaption(QStringLiteral("MmFunKeyEt")) + QStringLiteral(" (") +
                  dlgfix::Msg(kMsgPageNumber) + QStringLiteral(" 2)."));
    EXPECT_EQ(dlg::KeyUsedText(6, &page), dlgfix::Msg(14)) << "nothing found holds it: the bare message";

    std::uint8_t key = 5;
    // The old key is released and the new one marked in the same call, so the page's table keeps
    // in step with the objects: mark 5 is cleared, mark 7 is set.
    dlg::StoreRefKey(key, true, 7, &page);
    EXPECT_EQ(key, 7);
    EXPECT_EQ(page.ObjKeyUsed[5], 0);
    EXPECT_EQ(page.ObjKeyUsed[7], 1);
    // A checked box without a key frees the old one.
    dlg::StoreRefKey(key, true, -1, &page);
    // 255 is the stored form of no key.
    EXPECT_EQ(key, 255);
    EXPECT_EQ(page.ObjKeyUsed[7], 0);
    // A stored key outside the list marks nothing.
    key = 200;
    dlg::StoreRefKey(key, false, -1, &page);
    EXPECT_EQ(key, 255);
    EXPECT_EQ(page.ObjKeyUsed[3], 1);
}
