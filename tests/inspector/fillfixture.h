#pragma once
// A project with the default controller's device table, the shipped English
// catalogue and a message list whose message n reads "m<n>", so every choice
// row's text names its message. Rows are described as compact strings: the
// row class, its value and limits, its text, and '+' or '-' for visible.
#include "inspector/dlgproplogic.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "objects/recordsink.h"
#include "project/objfactory.h"
#include "project/objrecwriters.h"
#include "project/pagedata.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_fill {

inline std::string Describe(TPropBase* row)
{
    if (!row)
        return "missing";
    QString d;
    const auto q = [](const QString& s) { return u'\'' + s + u'\''; };
    if (auto* r = dynamic_cast<TPropComboTxt*>(row))
        d = QStringLiteral("c%1/%2=%3 %4").arg(r->MsgBase).arg(r->ChoiceCount).arg(r->ItemIndex).arg(q(r->Text));
    else if (auto* r = dynamic_cast<TPropVal*>(row))
        d = QStringLiteral("n%1 [%2,%3]").arg(r->Value).arg(r->Min).arg(r->Max);
    else if (auto* r = dynamic_cast<TPropTextVal*>(row))
        d = QStringLiteral("v%1 [%2,%3] t%4w%5 %6")
                .arg(r->Value)
                .arg(r->Min)
                .arg(r->Max)
                .arg(r->DispType)
                .arg(r->ValLen)
                .arg(q(r->Text));
    else if (auto* r = dynamic_cast<TPropComboVal*>(row))
        d = QStringLiteral("p%1 of %2+%3").arg(r->ChoiceIndex).arg(r->BaseValue).arg(r->ChoiceCount);
    else if (auto* r = dynamic_cast<TPropComboBmp*>(row))
        d = QStringLiteral("pic%1 of %2 %3")
                .arg(r->PictureIndex)
                .arg(r->PictureCount)
                .arg(r->Images ? QStringLiteral("lamps") : r->ResPrefix);
    else if (auto* r = dynamic_cast<TPropText*>(row))
        d = u't' + q(r->Text);
    else if (auto* r = dynamic_cast<TPropBmpDlg*>(row))
        d = u'f' + q(r->FileName) + u' ' + q(r->Text);
    else if (auto* r = dynamic_cast<TPropFontDlg*>(row))
        d = QStringLiteral("font ") + q(r->Text);
    else
        d = QStringLiteral("other ") + q(row->Text);
    return ((row->IsVisible() ? u'+' : u'-') + d).toStdString();
}

// The record the page data writer stores for obj; empty for kinds without one.
inline std::vector<std::uint8_t> RecordOf(TKaObj& obj)
{
    std::vector<std::uint8_t> bytes;
    ka::MemoryRecordSink sink(bytes);
    if (prj::ObjRecordWriter writer = prj::FindObjRecordWriter(obj.ObjType))
        writer(obj, sink, 0);
    return bytes;
}

// A black w x h picture file at path; false when it could not be written.
inline bool SaveBlackPicture(const QString& path, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image.save(path);
}

// Rows by index and their description.
using RowTable = std::vector<std::pair<int, std::string>>;

class FillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGorm();
        ResetKaType();
        Gorm().AppPath = mdl::ComputeAppPath();
        Gorm().LangIndex = 2;
        for (int i = 0; i < 400; ++i)
            Gorm().MsgList << QStringLiteral("m%1").arg(i);
        Gorm().PlcType = 87;
        ASSERT_TRUE(KaType().LoadDeviceTable().Ok);
        page = std::make_unique<THmPageData>();
        logic = std::make_unique<TDlgPropLogic>();
    }

    std::unique_ptr<TKaObj> Make(TKaObjType type) { return prj::CreateObj(*page, type); }

    // The catalogue rows of obj's kind, filled from it.
    void Fill(TKaObj& obj)
    {
        logic->Items().SetPropType(0);
        logic->InspectedObj = &obj;
        const ka::Result loaded = logic->LoadCatalogue();
        ASSERT_TRUE(loaded.Ok) << loaded.Error.toStdString();
        logic->ObjToRows();
    }

    std::string RowAt(int index) const { return Describe(logic->Items().At(index)); }

    // The row at index as class T; fails the test when it is not.
    template <class T>
    T& RowOf(int index) const
    {
        T* row = logic->Items().RowAs<T>(index);
        EXPECT_NE(row, nullptr) << "row " << index;
        static T missing;
        return row ? *row : missing;
    }
    // What an editor leaves in a row when the user commits an edit.
    void Choose(int index, int choice) { RowOf<TPropComboTxt>(index).ItemIndex = choice; }
    void ChooseIndex(int index, int choice) { RowOf<TPropComboVal>(index).ChoiceIndex = choice; }
    void Enter(int index, int value) { RowOf<TPropVal>(index).SetValue(value); }
    void EnterValue(int index, std::uint32_t value) { RowOf<TPropTextVal>(index).Value = value; }
    void Type(int index, const QString& text) { RowOf<TPropText>(index).SetText(text); }
    void PickFile(int index, const QString& file) { RowOf<TPropBmpDlg>(index).FileName = file; }
    void PickPicture(int index, int picture) { RowOf<TPropComboBmp>(index).PictureIndex = picture; }

    // Writes the rows back into the inspected object; the texts refused.
    QStringList Apply() { return logic->RowsToObj(); }

    void ExpectRows(const RowTable& table) const
    {
        for (const auto& [index, expected] : table)
            EXPECT_EQ(RowAt(index), expected) << "row " << index;
    }

    std::unique_ptr<THmPageData> page;
    std::unique_ptr<TDlgPropLogic> logic;
};

} // namespace testing_fill
