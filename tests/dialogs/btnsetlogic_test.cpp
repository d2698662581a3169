// The button dialog's logic: kinds chosen, state counts, texts, pictures,
// keys, the order of OK's checks and the write-back.
#include "dialogfixture.h"
#include "dialogs/btnsetlogic.h"
#include "model/msgno.h"
#include "objects/kabtn.h"
#include "objects/recdevref.h"
#include "objects/valuetext.h"
#include "project/projecthost.h"
#include "ui/uiprompt.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dlg;

namespace {

// Loads the project and puts one button without a kind on a page. The host owns the button and the
// pointer only refers to it, so a test can look at the stored record beside the logic's working
// values.
struct Fix {
    Fix()
    {
        dlgfix::Load(dlgfix::kGeneral);
        KaType().DefaultBitText = QStringLiteral("M0");
        KaType().DefaultWordText = QStringLiteral("D1000");
        btn = &host.Put(std::make_unique<TKaBtn>());
        btn->SetLeft(8); // an object at 0 would be refused by the record check
        btn->SetTop(8);
        btn->WriteAddr = ka::kNoDevAddr; // no device stored: the defaults apply
    }
    // Each call reads the button as it is stored at that moment, so opening again after Store
    // shows what was really written.
    TBtnSetLogic Open()
    {
        TBtnSetLogic l(*btn, &host.Page);
        l.FormShow();
        return l;
    }
    dlgfix::Host host;
    TKaBtn* btn = nullptr;
};

} // namespace

TEST(BtnSetLogic, NewButtonHasNoKindAndOkRefuses)
{
    Fix f;
    TBtnSetLogic l = f.Open();
    // The stored "none" kind appears as -1, the index of a list with nothing chosen.
    EXPECT_EQ(l.C.Kind, -1);
    EXPECT_EQ(l.Check(), kMsgButtonKindNotSet);
}

TEST(BtnSetLogic, KindsSetStatesTargetsAndDevices)
{
    Fix f;
    TBtnSetLogic l = f.Open();
    l.C.Kind = 3;
    l.BtnType_BoxChange();
    EXPECT_EQ(l.StateCount, 2);
    EXPECT_EQ(l.C.WriteTxt, QStringLiteral("M0"));
    l.C.Kind = 9;
    l.BtnType_BoxChange();
    EXPECT_EQ(l.StateCount, 1);
    EXPECT_EQ(l.C.WriteTxt, QStringLiteral("D1000"));
    EXPECT_EQ(l.C.AddVal, QStringLiteral("1"));
    EXPECT_EQ(l.C.Bound, QStringLiteral("65535")); // increment: the upper limit

    // Multi-state: Bit, two states, no lists, even from a value target.
    l.C.Kind = 6;
    l.BtnType_BoxChange();
    // The value target is needed for seven states, as the bit target stops at two. Running the
    // kind's handler again below must undo both, even though the kind itself has not changed.
    l.Val_RdoClick();
    l.C.StaNum = QStringLiteral("7");
    l.ApplyStateCountText();
    EXPECT_EQ(l.StateCount, 7);
    l.BtnType_BoxChange();
    EXPECT_EQ(l.C.Target, btBit);
    EXPECT_EQ(l.StateCount, 2);
    EXPECT_EQ(l.C.ValType, -1);
    EXPECT_EQ(l.C.WriteTxt, QStringLiteral("M0"));

    l.Lsb_RdoClick();
    // The arrows wrap within the LSB range of 1 to 16, so 17 gives 1 and 0 gives 16. A typed 0
    // gives 1 instead.
    l.StaNum_UDClick(17);
    EXPECT_EQ(l.StateCount, 1);
    l.StaNum_UDClick(0);
    EXPECT_EQ(l.StateCount, 16);
    l.C.StaNum = QStringLiteral("0");
    l.ApplyStateCountText();
    EXPECT_EQ(l.C.StaNum, QStringLiteral("1"));
    EXPECT_EQ(l.StateCount, 1);
    // The list of pictures shrinks with the state count, so no picture is left for a state that is
    // gone.
    EXPECT_EQ(l.StatePics.size(), 1u);

    // Change page and password keep no references.
    l.C.ReadChk = true;
    l.C.CallChk = true;
    l.C.Kind = 11;
    l.BtnType_BoxChange();
    EXPECT_TRUE(l.C.WriteTxt.isEmpty());
    EXPECT_FALSE(l.C.ReadChk || l.C.CallChk);
}

TEST(BtnSetLogic, StateTextsMoveAndStore)
{
    Fix f;
    TBtnSetLogic l = f.Open();
    l.C.Kind = 6;
    l.BtnType_BoxChange();
    l.Val_RdoClick();
    l.C.StaNum = QStringLiteral("3");
    l.ApplyStateCountText();
    l.C.BtnTxt = QStringLiteral("zero");
    // The text goes into the state shown now, so it must be stored before moving on: MoveState
    // loads the next state's text into the same field. Passing false moves forward and true moves
    // back.
    EXPECT_EQ(l.StoreStateText(), kPass);
    l.MoveState(false);
    l.C.BtnTxt = QStringLiteral("one");
    l.StoreStateText();
    l.MoveState(false);
    l.MoveState(false); // stays on the last
    EXPECT_EQ(l.C.State, 2);
    l.MoveState(true);
    EXPECT_EQ(l.C.BtnTxt, QStringLiteral("one"));
    // With no state chosen there is nowhere to put the text. Both calls refuse, and the texts
    // already stored stay as they were.
    l.C.State = -1;
    EXPECT_EQ(l.StoreStateText(), kMsgStateUnused);
    EXPECT_EQ(l.State_BoxChange(), kMsgStateUnused);
    EXPECT_EQ(l.StateTexts[0].text, QStringLiteral("zero"));
    EXPECT_EQ(l.StateTexts[1].length, 3);
}

TEST(BtnSetLogic, PicturesAreMonoCutAndClearable)
{
    Fix f;
    QTemporaryDir dir;
    QImage img(40, 20, QImage::Format_RGB32);
    // The fill is a light colour and the single pixel a dark red, although 0x800000 is the larger
    // number. White and black must therefore follow brightness, not the plain value.
    img.fill(0x7FFFFF);
    img.setPixel(0, 0, 0x800000);
    const QString small = dir.filePath(QStringLiteral("a.bmp"));
    ASSERT_TRUE(img.save(small));
    // The picture is 30 pixels wider than the screen, and loading cuts it to the screen's width
    // instead of refusing it.
    QImage wide(KaType().ScreenWidth + 30, 10, QImage::Format_RGB32);
    wide.fill(Qt::black);
    const QString big = dir.filePath(QStringLiteral("b.bmp"));
    ASSERT_TRUE(wide.save(big));

    TBtnSetLogic l = f.Open();
    l.C.Kind = 0;
    l.BtnType_BoxChange();
    ASSERT_TRUE(l.LoadPicture(small));
    const gfx::Bitmap p = l.ShownPicture();
    EXPECT_EQ(p.Width(), 40);
    EXPECT_EQ(p.Height(), 20);
    EXPECT_FALSE(p.IsBlack(1, 1));
    EXPECT_TRUE(p.IsBlack(0, 0));
    const QString missing = dir.filePath(QStringLiteral("missing.bmp"));
    // A failed load names the file in its error and leaves the picture loaded before in place.
    const ka::Result refused = l.LoadPicture(missing);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.Error.contains(missing));
    EXPECT_EQ(l.ShownPicture().Width(), 40);
    ASSERT_TRUE(l.LoadPicture(big));
    EXPECT_EQ(l.ShownPicture().Width(), KaType().ScreenWidth);
    l.ClearPicture();
    EXPECT_EQ(l.ShownPicture().Width(), 0);
    l.C.State = -1;
    EXPECT_EQ(l.LoadPicture(small).Error, ui::MessageText(kMsgStateUnused));
}

TEST(BtnSetLogic, KeyChoicesAndStorage)
{
    Fix f;
    Gorm().EnableUD = false;
    // Key 1 belongs to this button and is marked as used by an object, while key 3 is taken by the
    // page. The first must stay open to this button and the second must be refused.
    f.btn->RefKey = 1;
    f.host.Page.ObjKeyUsed[1] = 1;
    f.host.Page.PgKeyUsed[3] = 1;
    TBtnSetLogic l = f.Open();
    EXPECT_TRUE(l.C.KeyChk);
    l.C.Key = 10;
    EXPECT_EQ(l.RefKey_BoxChange(), kMsgUpDownNotRedefinable);
    // A refused choice falls back to the key the button had before.
    EXPECT_EQ(l.C.Key, 1);
    l.C.Key = 3;
    EXPECT_EQ(l.RefKey_BoxChange(), kMsgKeyUsed);
    l.C.Key = 1;
    EXPECT_EQ(l.RefKey_BoxChange(), kPass);
    l.C.Key = 12;
    l.C.Kind = 5;
    EXPECT_EQ(l.RefKey_BoxChange(), kMsgUpDownNotRedefinable);
    // The key is set again because the refusal above took it away, and the change of kind needs an
    // arrow key to drop.
    l.C.Key = 12;
    l.BtnType_BoxChange(); // the maintained kind drops an arrow key
    EXPECT_FALSE(l.C.KeyChk);
    EXPECT_FALSE(l.C.LevelEnabled);

    l.C.KeyChk = true;
    l.C.Key = 2;
    l.C.WriteTxt = QStringLiteral("M3");
    ASSERT_EQ(l.Check(), kPass);
    ASSERT_TRUE(l.Store(QStringLiteral("Maintained")));
    EXPECT_EQ(f.btn->RefKey, 2);
    // Storing a new key frees the old one's mark on the page before other objects can look at it.
    // With key 2 chosen, mark 1 goes to 0 and mark 2 to 1.
    EXPECT_EQ(f.host.Page.ObjKeyUsed[1], 0);
    EXPECT_EQ(f.host.Page.ObjKeyUsed[2], 1);

    TBtnSetLogic again = f.Open();
    again.C.KeyChk = false;
    again.RefKey_ChkClick();
    ASSERT_EQ(again.Check(), kPass);
    again.Store(QStringLiteral("Maintained"));
    // 255 stands for no key, and the page's mark for key 2 is released with it.
    EXPECT_EQ(f.btn->RefKey, 255);
    EXPECT_EQ(f.host.Page.ObjKeyUsed[2], 0);
}

TEST(BtnSetLogic, OkChecksInOrderAndRefusalsLeaveTheButton)
{
    Fix f;
    for (TPasswordRec& p : Gorm().Passwords)
        p.Level = 0;
    Gorm().EnableUD = false;
    // Several faults are set at once, and each Check reports only the first: password, then key,
    // then references, then user level. Mending one brings up the next.
    TBtnSetLogic l = f.Open();
    l.C.Kind = 0;
    l.BtnType_BoxChange();
    l.C.Pass = QStringLiteral("abc");
    l.C.KeyChk = true;
    l.C.Key = 10;
    l.C.Level = 3;
    l.C.WriteTxt.clear();
    EXPECT_EQ(l.Check(), kMsgPasswordError);
    // The refused password is cleared, so the second Check gets past it without any other change.
    EXPECT_TRUE(l.C.Pass.isEmpty());
    EXPECT_EQ(l.Check(), kMsgUpDownNotRedefinable);
    l.C.Key = 2;
    EXPECT_EQ(l.Check(), kMsgAssociationEmpty);
    l.C.WriteTxt = QStringLiteral("M3");
    EXPECT_EQ(l.Check(), kMsgUserLevelError);
    l.C.Level = 0;
    l.C.Pass = QStringLiteral("ab12");
    EXPECT_EQ(l.Check(), kPass);
    // Check itself turns the password into capitals in the controls; the button's own password
    // stays untouched until Store.
    EXPECT_EQ(l.C.Pass, QStringLiteral("AB12"));
    EXPECT_EQ(f.btn->BtnKind, bkNone); // nothing stored by the checks
    EXPECT_EQ(f.btn->Password[0], 255);

    // The input kind's limits.
    l.C.Kind = 7;
    l.BtnType_BoxChange();
    // Index 2 of the integer digits means three, while the decimals are their own count, so 3 + 2
    // = 5 digits fit 16 bits and the point in the limit is what gets refused.
    l.C.Int = 2;
    l.C.Dec = 2;
    l.C.Max = QStringLiteral("123.45");
    EXPECT_EQ(l.Check(), kMsgLimitTypeError);
}

TEST(BtnSetLogic, StoreWritesEverythingAndSquaresARoundButton)
{
    Fix f;
    Gorm().Modified = false;
    TBtnSetLogic l = f.Open();
    l.C.Kind = 7;
    l.BtnType_BoxChange();
    l.C.Int = 2;
    l.C.Dec = 1;
    l.C.Max = QStringLiteral("500");
    l.C.Min = QStringLiteral("5");
    l.C.WriteTxt = QStringLiteral("D12");
    l.C.ReadChk = true;
    // Ticking the read box copies the write device into the empty read field, which is why both
    // addresses are equal after Store.
    l.DevRd_ChkClick();
    EXPECT_EQ(l.C.ReadTxt, QStringLiteral("D12"));
    EXPECT_FALSE(l.C.TextPicEnabled);
    l.C.Pass = QStringLiteral("ab12");
    // Surface 3 is the round shape; Store makes width and height equal for it.
    l.C.Surface = 3;
    l.C.Font = 1;
    l.C.BtnTxt = QStringLiteral("Go");
    l.StoreStateText();
    ASSERT_EQ(l.Check(), kPass);
    ASSERT_TRUE(l.Store(QStringLiteral("Input")));
    TKaBtn& b = *f.btn;
    EXPECT_EQ(b.BtnKind, bkInputValue);
    EXPECT_EQ(b.StateTarget, btValue);
    EXPECT_EQ(b.IntDigits, 3);
    EXPECT_EQ(b.DecDigits, 1);
    // The first value holds the maximum and the second the minimum, as whole numbers without the
    // decimal place.
    EXPECT_EQ(b.KindVal1, 500u);
    EXPECT_EQ(b.KindVal2, 5u);
    EXPECT_EQ(b.WriteText, QStringLiteral("D12"));
    EXPECT_EQ(b.WriteAddr, KaType().DevTextToAddr(u"D12", {.Kind = 1}));
    EXPECT_TRUE(b.ReadUsed);
    EXPECT_EQ(b.ReadAddr, b.WriteAddr);
    EXPECT_FALSE(b.CallUsed);
    EXPECT_EQ(b.CallAddr, ka::kNoDevAddr);
    EXPECT_EQ(b.Password, (std::array<std::uint8_t, 4>{'A', 'B', '1', '2'}));
    EXPECT_EQ(b.TotalState, 1);
    EXPECT_EQ(b.StateTexts.at(0).text, QStringLiteral("Go"));
    EXPECT_EQ(b.fontsize, 1);
    EXPECT_EQ(b.Surface, 3);
    EXPECT_EQ(b.NoteText, prj::ProjectHost().ObjectLabel(otButton) + QStringLiteral("[Input]"));
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_EQ(b.Width(), b.Height()); // round: square

    // Change page: no references at all.
    TBtnSetLogic p = f.Open();
    p.C.Kind = 11;
    p.BtnType_BoxChange();
    // A page has to be chosen first, and index 0 is a valid page, so it must not be taken for
    // "none".
    EXPECT_EQ(p.Check(), kMsgTargetPageError);
    p.C.Page = 0;
    ASSERT_EQ(p.Check(), kPass);
    p.Store(QStringLiteral("Page"));
    // The button still held D12 from the input kind. Storing a kind without references wipes the
    // old addresses but keeps the password, which this dialog did not change.
    EXPECT_EQ(b.WriteAddr, ka::kNoDevAddr);
    EXPECT_EQ(b.ReadAddr, ka::kNoDevAddr);
    EXPECT_EQ(b.CallAddr, ka::kNoDevAddr);
    EXPECT_EQ(b.Password, (std::array<std::uint8_t, 4>{'A', 'B', '1', '2'}));
}
