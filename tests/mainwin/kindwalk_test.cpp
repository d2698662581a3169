// Every object code through every registry of the program, as the kind
// rules describe it: the creator, the record writer and the reader behind it,
// the dialog a double-click opens, the inspector's catalogue, filler and
// writer, and the object listing. A kind that one of them misses fails here.
#include "common/tempsettings.h"
#include "editor/dialogfactory.h"
#include "inspector/catalogue.h"
#include "inspector/catalogueschema.h"
#include "inspector/dlgproplogic.h"
#include "mainwin/gorm.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "objects/kindrules.h"
#include "objects/recordwalker.h"
#include "objects/refclass.h"
#include "print/objdevref.h"
#include "project/converterlib.h"
#include "project/objfactory.h"
#include "project/objrecwriters.h"
#include "project/pagestreamreader.h"
#include "project/pagewriter.h"
#include "smallpanel.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class KindWalk : public ::testing::Test {
protected:
    KindWalk() : settings_("KindWalk")
    {
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
        testing_mw::UseSmallPanel();
        Gorm().PlcType = 3;
        Gorm().AppPath = QCoreApplication::applicationDirPath() + u'/';
        EXPECT_TRUE(KaType().LoadDeviceTable().Ok);
    }
    ~KindWalk() override
    {
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }

    std::unique_ptr<TKaObj> Create(TKaObjType code) const { return prj::CreateObj(page_, code); }

    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    std::unique_ptr<mw::TGorm> gorm_;
    THmPageData page_;
};

// The object written alone on a page, the codes of the stream's records,
// and what the converter library reads back from it.
struct TWalkedRecord {
    bool Written = false;
    std::vector<int> Codes;
    std::vector<std::unique_ptr<TKaObj>> Read;
};

TWalkedRecord WriteAndRead(std::unique_ptr<TKaObj> obj, const prj::ConverterTable& converters,
                           const prj::ObjCreator& create)
{
    TWalkedRecord out;
    THmPageData holding;
    holding.Objects.push_back(std::move(obj));
    std::vector<std::uint8_t> stream;
    out.Written = prj::WritePageData(holding, stream, 0, prj::ObjList::Objects).Outcome.Ok;
    ka::RecordWalker walker(stream);
    ka::StreamRecord rec;
    while (walker.Next(rec))
        out.Codes.push_back(rec.Code);
    THmPageData read;
    const prj::PageLoadResult r = prj::ReadPageStream(stream, converters, read, create, out.Read);
    EXPECT_TRUE(r.Read.Ok) << r.Read.Error.toStdString();
    return out;
}

} // namespace

TEST_F(KindWalk, EveryKindReachesEveryRegistryItsRulesName)
{
    prj::ConverterLib lib;
    const ka::Result loaded = lib.Load();
    ASSERT_TRUE(loaded.Ok) << loaded.Error.toStdString();
    const prj::ObjCreator create = [this](TKaObjType code) { return Create(code); };

    for (TKaObjType code = 1; code <= kLastObjCode; ++code) {
        const ka::TKindRule* rule = ka::KindRule(code);
        ASSERT_NE(rule, nullptr) << code;
        ASSERT_EQ(rule->Code, code) << "the kind table is out of order";
        SCOPED_TRACE(std::string(rule->Name));

        // The creator makes the kind.
        std::unique_ptr<TKaObj> obj = Create(code);
        ASSERT_NE(obj, nullptr) << "no creator";
        EXPECT_EQ(obj->ObjType, code);
        obj->SetBounds(8, 4, 24, 16);
        obj->BmpRePaint();

        // Its listing: the references the rules say it carries. The listing
        // reads stored pages, so a kind that leaves no record has no entry.
        const bool single = prn::SingleReferenceOf(*obj).has_value();
        const bool triple = prn::TriReferencesOf(*obj).has_value();
        const bool listed = ka::KindStoresRecord(code);
        EXPECT_EQ(single, listed && rule->DevTexts == ka::KindRefs::One) << "listing";
        EXPECT_EQ(triple, listed && rule->DevTexts == ka::KindRefs::WriteReadNotify) << "listing";
        // The class its references are named in, which the listing, the
        // multiple copy and the rebuild after a load share.
        EXPECT_EQ(ka::RefClassOf(*obj).has_value(), listed && rule->DevTexts != ka::KindRefs::None)
            << "reference class";

        // The inspector: a catalogue table of this kind, loaded from the
        // shipped catalogue, and a filler and a writer of its rows.
        EXPECT_EQ(TDlgPropLogic::KindHasRows(code), !rule->Catalogue.empty()) << "inspector rows";
        if (!rule->Catalogue.empty()) {
            const insp::TCatalogueTable* table = insp::CatalogueTableNamed(rule->Catalogue);
            ASSERT_NE(table, nullptr) << "no catalogue table " << rule->Catalogue;
            EXPECT_EQ(table->ObjType, code);
            TDlgPropLogic logic;
            logic.InspectedObj = obj.get();
            const ka::Result rows = logic.LoadCatalogue();
            ASSERT_TRUE(rows.Ok) << rows.Error.toStdString();
            EXPECT_EQ(logic.Items().Count(), int(insp::RowTypesOf(*table).size()));
            EXPECT_EQ(TDlgPropLogic::RowFunctionsOf(code)->RowCount, logic.Items().Count()) << "named rows";
            logic.ObjToRows();
            EXPECT_TRUE(logic.RowsToObj().isEmpty());
        } else {
            TPropList rows;
            EXPECT_TRUE(insp::LoadCatalogue(code, rows).Ok);
            EXPECT_EQ(rows.Count(), 0);
        }

        // The dialog a double-click opens is registered, and the tool
        // button that creates the kind is on the tool bar.
        if (ka::IsDialogForm(rule->Dialog)) {
            EXPECT_TRUE(ed::DialogRegistered(rule->Dialog)) << "no dialog " << ka::DialogKindName(rule->Dialog);
        }
        if (rule->ToolButton) {
            EXPECT_NE(gorm_->Action(rule->ToolButton), nullptr) << "no tool button " << rule->ToolButton;
        }

        // The writer stores it under its record code, and the reader reads
        // that record back into an object of the kind.
        const bool stores = rule->RecordCode != 0;
        EXPECT_EQ(prj::FindObjRecordWriter(code) != nullptr, stores) << "record writer";
        const TWalkedRecord walked = WriteAndRead(std::move(obj), lib.Converters(), create);
        if (!stores) {
            EXPECT_TRUE(walked.Codes.empty());
            EXPECT_TRUE(walked.Read.empty());
            continue;
        }
        EXPECT_TRUE(walked.Written);
        ASSERT_EQ(walked.Codes.size(), 1u) << "record writer";
        EXPECT_EQ(walked.Codes[0], rule->RecordCode);
        ASSERT_EQ(walked.Read.size(), 1u) << "record reader";
        EXPECT_EQ(walked.Read[0]->ObjType, code);
    }
}
