// A double-click on a scale, meter, bar graph, curve, clock, bit lamp,
// static text or unit symbol opens its setting dialog through the dialog
// factory, captioned as its kind wants, on that object.
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "dialogs/curveset.h"
#include "dialogs/devstaset.h"
#include "dialogs/meterset.h"
#include "dialogs/metrolset.h"
#include "dialogs/progbarset.h"
#include "dialogs/rtcset.h"
#include "dialogs/scaleset.h"
#include "dialogs/txtedit.h"
#include "dialogs/vrgset.h"
#include "editor/hmpage.h"
#include "mainwin/gorm.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "project/objfactory.h"
#include "project/panelimage.h"
#include "project/projecthost.h"
#include "smallpanel.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds the main window with one empty page on a small panel, to which the test adds objects
// directly. The script runs the dialogs that double-clicks open.
class ObjDblClick : public ::testing::Test {
protected:
    ObjDblClick() : settings_("ObjDblClick")
    {
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
        testing_mw::UseSmallPanel();
        Gorm().PlcType = 3;
        // EXPECT and not ASSERT, because a fatal assertion cannot return from a constructor.
        EXPECT_TRUE(KaType().LoadDeviceTable().Ok);
        // The record must be in the list before the page window is made from index 0 below.
        Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
        gorm_->show();
        prj::CreatePageFromRecord(0);
    }
    ~ObjDblClick() override
    {
        // The window and its page go while the script and the user path they may use are still
        // there.
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }

    // The page owns the object. The reference stays valid when later objects are added, because
    // the list holds pointers and growing it does not move the objects.
    TKaObj& Add(TKaObjType type)
    {
        THmPageData& page = HmPage()->Page;
        page.Objects.push_back(prj::CreateObj(page, type));
        return *page.Objects.back();
    }

    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    std::unique_ptr<mw::TGorm> gorm_;
    testing_ui::PromptScript script_;
};

// The dialog of type T opened on obj with its logic; Cancel closes it.
template <typename T>
std::function<int(QDialog&)> Expect(TKaObj& obj, QPushButton* T::*cancel, QString* caption)
{
    // The handler runs later, inside the double-click, so the object and the caption it refers to
    // must still exist then.
    return [&obj, cancel, caption](QDialog& d) {
        auto* f = dynamic_cast<T*>(&d);
        EXPECT_NE(f, nullptr) << obj.ObjType;
        // A dialog of the wrong type is reported and cancelled, so the test is not left waiting in
        // it. The cast to int gives both returns the one type a lambda needs.
        if (!f)
            return int(ui::mrCancel);
        f->show();
        EXPECT_NE(f->Logic(), nullptr) << obj.ObjType;
        *caption = f->windowTitle();
        // The dialogs name their cancel buttons differently, so the caller passes a pointer to the
        // member and the click goes to that button.
        QTest::mouseClick(f->*cancel, Qt::LeftButton);
        return f->result();
    };
}

} // namespace

TEST_F(ObjDblClick, EachKindOpensItsDialog)
{
    ASSERT_NE(HmPage(), nullptr);
    // The object does not exist yet when the table is built, so Dialog is a function that makes
    // the handler once it is given the object and the caption.
    struct Case {
        TKaObjType Type;
        std::function<std::function<int(QDialog&)>(TKaObj&, QString*)> Dialog;
        const char* Tool; // its hint is the caption; null: the dialog's own
    };
    const Case cases[] = {
        {otScale, [](TKaObj& o, QString* c) { return Expect<TScaleSet>(o, &TScaleSet::CancelBtn, c); }, "TbScale"},
        {otBarGraph, [](TKaObj& o, QString* c) { return Expect<TProgBarSet>(o, &TProgBarSet::ValStCancel, c); },
         "TbProgBar"},
        {otCircularMeter, [](TKaObj& o, QString* c) { return Expect<TMeterSet>(o, &TMeterSet::CancelBtn, c); },
         "TbCirMeter"},
        {otTrendCurve, [](TKaObj& o, QString* c) { return Expect<TCurveSet>(o, &TCurveSet::CancelBtn, c); }, nullptr},
        {otClock, [](TKaObj& o, QString* c) { return Expect<TRtcSet>(o, &TRtcSet::CancelBtn, c); }, "TbRtc"},
        {otBitLamp, [](TKaObj& o, QString* c) { return Expect<TDevStaSet>(o, &TDevStaSet::DevStCancel, c); },
         "TbBit"},
        {otStaticText, [](TKaObj& o, QString* c) { return Expect<TTxtEdit>(o, &TTxtEdit::CancelBtn, c); },
         "TbStTxt"},
        {otUnitSymbol, [](TKaObj& o, QString* c) { return Expect<TMetrolSet>(o, &TMetrolSet::CancelBtn, c); },
         "TbMetrol"},
        {otValueRangePicture, [](TKaObj& o, QString* c) { return Expect<TVrgSet>(o, &TVrgSet::CancelBtn, c); },
         "TbValRange"},
    };
    // The objects pile up on the same page, one more in each round.
    for (const Case& c : cases) {
        TKaObj& obj = Add(c.Type);
        QString caption;
        // Queued first, since the double-click returns only after the dialog has closed; the
        // caption is filled by then.
        script_.Modal(c.Dialog(obj, &caption));
        // Called on the object itself and not through mouse events, so it does not matter where
        // the object lies or what covers it.
        HmPage()->ObjDblClick(obj);
        if (c.Tool)
            EXPECT_EQ(caption, gorm_->ToolHint(c.Tool)) << c.Tool;
        else
            EXPECT_EQ(caption, ui::MessageText(100) + u' ' + ui::MessageText(204));
    }
    EXPECT_TRUE(script_.Messages.empty());
}
