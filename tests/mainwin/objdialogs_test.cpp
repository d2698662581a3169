// The object setting dialogs open by their kind through the dialog factory
// from the main window, on the active page's current object.
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "dialogs/msgset.h"
#include "dialogs/valstaset.h"
#include "dialogs/valstget.h"
#include "editor/dialogfactory.h"
#include "editor/hmpage.h"
#include "mainwin/gorm.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/msgtxt.h"
#include "objects/recordsink.h"
#include "project/objfactory.h"
#include "project/objrecwriters.h"
#include "project/panelimage.h"
#include "project/projecthost.h"
#include "smallpanel.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sets up the main window with one empty page and a loaded device table, so a dialog can be
// requested by kind or opened by a double-click. script_ plays the user inside each dialog.
class ObjDialogs : public ::testing::Test {
protected:
    ObjDialogs() : settings_("ObjDialogs")
    {
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
        testing_mw::UseSmallPanel();
        Gorm().PlcType = 3;
        // The PLC type is set first, so the table is loaded with the project already on that type.
        EXPECT_TRUE(KaType().LoadDeviceTable().Ok);
        Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
        gorm_->show();
        prj::CreatePageFromRecord(0);
    }
    ~ObjDialogs() override
    {
        // The page and its objects go with the window, before the user path is taken back.
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }

    // A new object of type, current on the active page.
    template <typename T>
    T& Current(TKaObjType type)
    {
        THmPageData& page = HmPage()->Page;
        std::unique_ptr<TKaObj> obj = prj::CreateObj(page, type);
        // The typed pointer is taken before the move empties obj; the object itself stays where it
        // is. T must be the class the factory makes for this type, as the result is used without a
        // check.
        auto* typed = dynamic_cast<T*>(obj.get());
        page.Objects.push_back(std::move(obj));
        page.CurObj = typed;
        return *typed;
    }

    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    std::unique_ptr<mw::TGorm> gorm_;
    testing_ui::PromptScript script_;
};

} // namespace

TEST_F(ObjDialogs, NumericDisplayAndInputOpenByTheirKind)
{
    ASSERT_NE(HmPage(), nullptr);
    // The window is its own dialog host. The cast to the base class makes the two addresses
    // comparable.
    EXPECT_EQ(&dlg::DialogHost(), static_cast<dlg::TDialogHost*>(gorm_.get()));
    EXPECT_TRUE(ed::DialogRegistered(ed::DialogKind::ValStaSet));
    EXPECT_TRUE(ed::DialogRegistered(ed::DialogKind::ValStGet));

    auto& val = Current<TKaVal>(otNumericDisplay);
    // A valid address gives the dialog a device reference to show, which the handler expects not
    // to be empty.
    val.DevAddr = KaType().DefaultWordAddr;
    script_.Modal([](QDialog& d) {
        auto& f = dynamic_cast<TValStaSet&>(d);
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Readout"));
        EXPECT_FALSE(f.DevRefTxt->text().isEmpty());
        f.grab().save(QStringLiteral("/tmp/valstaset_main.png"));
        QTest::mouseClick(f.ValStOK, Qt::LeftButton);
        return f.result();
    });
    // Cleared after the object was set up, so that the flag found later comes from the dialog's
    // OK.
    Gorm().Modified = false;
    // No object is named in this first request, so the dialog works on the page's current object,
    // which Current has just set to val.
    ed::DialogRequest request;
    request.Kind = ed::DialogKind::ValStaSet;
    request.Caption = QStringLiteral("Readout");
    request.Owner = HmPage();
    EXPECT_EQ(ed::OpenDialog(request), ui::mrOk);
    EXPECT_TRUE(Gorm().Modified);
    // OK without an edit writes back the same address: reading it into the text and back loses
    // nothing.
    EXPECT_EQ(val.DevAddr, KaType().DefaultWordAddr);

    // The request's object is the one edited; Cancel leaves it.
    auto& input = Current<TKaGetVal>(otNumericInput);
    const std::uint32_t max = input.MaxVal;
    script_.Modal([](QDialog& d) {
        auto& f = dynamic_cast<TValStGet&>(d);
        f.show();
        EXPECT_NE(f.Logic(), nullptr);
        // The text is changed and then cancelled, so the 12 must not reach MaxVal.
        f.Max_Txt->setText(QStringLiteral("12"));
        QTest::mouseClick(f.ValStCancel, Qt::LeftButton);
        return f.result();
    });
    request.Kind = ed::DialogKind::ValStGet;
    request.Obj = &input;
    // The current object is now val while the request names input, so the two sources differ and
    // the request has to decide.
    HmPage()->Page.CurObj = &val;
    EXPECT_EQ(ed::OpenDialog(request), ui::mrCancel);
    EXPECT_EQ(input.MaxVal, max);
    EXPECT_TRUE(script_.Messages.empty());
}

TEST_F(ObjDialogs, ADoubleClickedMessageTextTakesTheDialogsOkAndOneUndoTakesItBack)
{
    THmPage& page = *HmPage();
    // The object is placed and given its text before it is attached, so this setup comes before
    // the double-click's change. AttachObj takes ownership, and msg still refers to the same
    // object after the move.
    std::unique_ptr<TKaObj> made = page.CreateObj(otMessageText);
    auto& msg = dynamic_cast<TMsgTxt&>(*made);
    msg.SetBounds(16, 16, msg.Width(), msg.Height());
    msg.StateTexts[0] = TTextItem(QStringLiteral("Off"));
    page.AttachObj(std::move(made));
    // Writes the object as a record with the writer for its kind. Comparing these bytes compares
    // all that the record holds, not just the fields checked by name.
    const auto record = [](const TKaObj& obj) {
        std::vector<std::uint8_t> bytes;
        ka::MemoryRecordSink sink(bytes);
        prj::FindObjRecordWriter(obj.ObjType)(obj, sink, 0);
        return bytes;
    };
    const std::vector<std::uint8_t> before = record(msg);

    script_.Modal([](QDialog& d) {
        auto& f = dynamic_cast<TMsgSet&>(d);
        f.show();
        EXPECT_TRUE(f.Bit_Rdo->isChecked());
        EXPECT_EQ(f.Msg_Txt->text(), QStringLiteral("Off"));
        // Selects the old text, so the typed keys replace "Off" instead of being added to it.
        f.Msg_Txt->selectAll();
        QTest::keyClicks(f.Msg_Txt, QStringLiteral("Pump stopped"));
        f.RunLight_Rdo->click();
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        return f.result();
    });
    // As the window system sends a double-click: press, release, double-click, release.
    const QPoint at(msg.Left() + 2, msg.Top() + 2);
    const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(page.mapToGlobal(at)), Qt::LeftButton, held, {});
        QApplication::sendEvent(&page, &e);
    };
    // No event loop runs between these sends and the checks, so the dialog has to open and close
    // inside one of them. The point lies two pixels inside the object's corner, so the events hit
    // it.
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_TRUE(script_.Messages.empty());
    ASSERT_EQ(page.Page.Objects.size(), 1u);
    // Fetched from the page again, since the edit may have put another object in the place of msg.
    auto& changed = dynamic_cast<TMsgTxt&>(*page.Page.Objects.front());
    EXPECT_EQ(changed.StateTexts[0].text, QStringLiteral("Pump stopped"));
    // Only the upper four bits are compared; the lower four may hold something else.
    EXPECT_EQ(changed.Effect & 0xF0, TMsgTxt::kEffectRun);

    // One step must take back text and effect together: the record has to match the bytes taken
    // before the double-click.
    page.Undo();
    ASSERT_EQ(page.Page.Objects.size(), 1u);
    EXPECT_EQ(record(*page.Page.Objects.front()), before);
}
