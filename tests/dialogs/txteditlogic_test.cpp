// The static text dialog's logic: lines, font and positions through the
// dialog, choices outside the lists kept, and what the host is told.
#include "dialogfixture.h"
#include "dialogs/txteditlogic.h"
#include "objects/sttxt.h"

#include <gtest/gtest.h>

using dlg::TTxtEditLogic;

namespace {

// Records each refresh the logic asks of its host and for which object. The lists also show a call
// made twice. The pointers do not own the objects.
class TextHost : public dlgfix::Host {
public:
    std::vector<TKaObj*> States, Texts;
    void ShowObjStates(TKaObj& obj) override { States.push_back(&obj); }
    void ShowObjText(TKaObj& obj) override { Texts.push_back(&obj); }
};

} // namespace

TEST(TxtEditLogic, CjkLinesRoundTripAndUnchangedOkMarksModified)
{
    dlgfix::Load(dlgfix::kGeneral);
    TextHost host;
    // The host takes ownership of the object, so the reference and the dialog logic built on it
    // must not outlive the host.
    TStTxt& text = host.Put(std::make_unique<TStTxt>());
    const QStringList lines{QStringLiteral("溫度設定"), QStringLiteral("第二行 abc"), QStringLiteral("三")};
    gfx::Font font;
    font.Name = QStringLiteral("MS Sans Serif");
    font.Size = 12;
    text.SetStatic_Txt(lines, font);
    text.SetDirect(1);
    text.SetHPos(2);

    TTxtEditLogic l(text);
    l.FormShow();
    EXPECT_EQ(l.C.Lines, lines);
    EXPECT_EQ(l.C.TxtDir, 1);
    EXPECT_EQ(l.C.TxtHPos, 2);
    // Cleared so that the store of unchanged input is seen to set it. ViewMode decides which of
    // the two host calls Store makes.
    Gorm().Modified = false;
    Gorm().ViewMode = 3;
    l.Store();
    ASSERT_EQ(text.Lines.size(), 3u);
    EXPECT_EQ(text.Lines[0].text, lines[0]);
    EXPECT_EQ(text.Lines[2].text, lines[2]);
    EXPECT_EQ(text.Bmp.canvas().font, font); // an untouched font keeps its face name
    EXPECT_EQ(text.TxtDir, 1);
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);
    EXPECT_EQ(host.States, std::vector<TKaObj*>{&text});
    EXPECT_TRUE(host.Texts.empty());

    // On the start screen the text box follows instead.
    Gorm().ViewMode = 1;
    // Texts was still empty after the first store, so its single entry comes from this one.
    l.Store();
    EXPECT_EQ(host.Texts, std::vector<TKaObj*>{&text});
}

TEST(TxtEditLogic, ChoicesOutsideTheListsStayAsStored)
{
    dlgfix::Load(dlgfix::kGeneral);
    TextHost host;
    TStTxt& text = host.Put(std::make_unique<TStTxt>());
    // Frame 9 and direction 7 have no entry in the dialog's lists. They load as -1, and Store
    // takes -1 as leave the object's value alone.
    text.SetObjFrame(9);
    text.SetDirect(7);
    TTxtEditLogic l(text);
    l.FormShow();
    EXPECT_EQ(l.C.Frame, -1);
    EXPECT_EQ(l.C.TxtDir, -1);
    l.C.Lines = QStringList{QStringLiteral("new")};
    // A real choice in the same store still goes through, so the skipping works field by field.
    l.C.TxtVPos = 2;
    l.Store();
    EXPECT_EQ(text.ObjFrame, 9);
    EXPECT_EQ(text.TxtDir, 7);
    EXPECT_EQ(text.TxtVPos, 2);
    ASSERT_EQ(text.Lines.size(), 1u); // the text is not dropped
    EXPECT_EQ(text.Lines[0].text, QStringLiteral("new"));
}

TEST(TxtEditLogic, ChosenFontAndMemoLines)
{
    dlgfix::Load(dlgfix::kGeneral);
    TextHost host;
    TStTxt& text = host.Put(std::make_unique<TStTxt>());
    TTxtEditLogic l(text);
    l.FormShow();
    const QString stored = l.C.Font.Name;
    // The stored font is converted and changed in size and weight alone. TakeFont must then keep
    // the stored face name, not the one the converted font reports.
    QFont same = gfx::ToQFont(l.C.Font);
    same.setPointSize(14);
    same.setBold(true);
    l.TakeFont(same);
    EXPECT_EQ(l.C.Font.Name, stored);
    EXPECT_EQ(l.C.Font.Size, 14);
    EXPECT_EQ(l.C.Font.Style, gfx::fsBold);
    QFont other(QStringLiteral("Some Other Face"), 9);
    other.setItalic(true);
    // The style is replaced, not added to: the bold taken before is gone and italic alone remains.
    l.TakeFont(other);
    EXPECT_EQ(l.C.Font.Name, other.family());
    EXPECT_EQ(l.C.Font.Style, gfx::fsItalic);

    // Empty text gives no lines rather than one empty line, and a line break at the end adds none.
    // An empty line in the middle is kept.
    EXPECT_EQ(TTxtEditLogic::SplitLines(QString()), QStringList());
    EXPECT_EQ(TTxtEditLogic::SplitLines(QStringLiteral("a\nb\n")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(TTxtEditLogic::SplitLines(QStringLiteral("a\n\nb")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
}
